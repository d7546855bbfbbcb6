#!/usr/bin/env bash
# pg-test-server.sh start DIR : starts a PostgreSQL 15 cluster in DIR and prints the
#                               export lines that tell the tests where it is.
# pg-test-server.sh stop DIR  : stops it.
# The cluster runs as an unprivileged user (postgres when started by root), listens on
# a socket in DIR only (no TCP port), and trusts local connections.
set -euo pipefail
cmd=$1 dir=$2
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$cmd" in
start)
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  as_owner "$bindir/initdb" -D "$dir/data" -U zelmor_test -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
  port=5432   # names the socket file only: the server listens on no TCP port
  as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-k $dir -p $port -c listen_addresses='' -c fsync=off -c full_page_writes=off -c max_connections=300" start >&2
  echo "export ZELMOR_PG_SOCKET=$dir"
  echo "export ZELMOR_PG_PORT=$port"
  echo "export ZELMOR_PG_USER=zelmor_test"
  ;;
stop)
  [ -d "$dir/data" ] && as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >&2 || true
  ;;
esac
