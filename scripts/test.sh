#!/usr/bin/env bash
# Sets up the machine, builds, starts a throw-away PostgreSQL server, runs every test
# with CTest and stops the server again, whatever the tests did.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${ZELMOR_BUILD_DIR:-$root/build}

pgdir=$(mktemp -d /tmp/zelmor-pg.XXXXXX)
trap '"$root/scripts/pg-test-server.sh" stop "$pgdir" || true; rm -rf "$pgdir"' EXIT
# shellcheck disable=SC1090
source <("$root/scripts/pg-test-server.sh" start "$pgdir")

cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
