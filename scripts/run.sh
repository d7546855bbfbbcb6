#!/usr/bin/env bash
# Sets up the machine, builds, and starts Norv on the embedded SQLite database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${ZELMOR_BUILD_DIR:-$root/build}
exec "$build/bin/Norv" "$@"
