#!/usr/bin/env bash
# Sets up the machine, builds, starts a throw-away PostgreSQL server, runs every test
# with CTest and stops the server again, whatever the tests did. At the end it prints
# how long each of the three steps took.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELMOR_BUILD_DIR:-$root/build}

declare -A took=()
step() {
    local name=$1 start=$SECONDS
    shift
    "$@"
    took[$name]=$((SECONDS - start))
}
times() {
    local rc=$?
    echo "--- time: set-up ${took[setup]:--} s, build ${took[build]:--} s, tests ${took[tests]:--} s"
    return $rc
}

pgdir=$(mktemp -d /tmp/zelmor-pg.XXXXXX)
trap 'times; "$root/scripts/pg-test-server.sh" stop "$pgdir" || true; rm -rf "$pgdir"' EXIT

step setup "$root/scripts/setup.sh"
step build "$root/scripts/build.sh"
# shellcheck disable=SC1090
source <("$root/scripts/pg-test-server.sh" start "$pgdir")

run_tests() {
    cd "$build"
    ctest --output-on-failure --parallel "$(nproc)" "$@"
}
step tests run_tests "$@"
