#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into a folder of its
# own (build-sanitize in the checkout, or $ZELMOR_SANITIZE_DIR), starts a throw-away
# PostgreSQL server, runs every test on both engines and lists at the end each test whose
# output holds a sanitizer report. Exits non-zero when a test reports or fails.
# Arguments go to ctest (sanitize.sh -R tst_banche). Slow: not part of the regular check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Inside the checkout, like build/: the compiler cache then hits across check-outs.
build=${ZELMOR_SANITIZE_DIR:-$root/build-sanitize}

# Line tables are all a report needs to name its file and line, and build much faster than
# full debug information.
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  "-DCMAKE_EXE_LINKER_FLAGS=$flags" "-DCMAKE_SHARED_LINKER_FLAGS=$flags" \
  "-DCMAKE_MODULE_LINKER_FLAGS=$flags" >/dev/null
ZELMOR_BUILD_DIR=$build "$root/scripts/build.sh"

pgdir=$(mktemp -d /tmp/zelmor-pg.XXXXXX)
trap '"$root/scripts/pg-test-server.sh" stop "$pgdir" || true; rm -rf "$pgdir"' EXIT
# shellcheck disable=SC1090
source <("$root/scripts/pg-test-server.sh" start "$pgdir")

# The first report ends the program, so it fails its test and is the last thing in its
# output. Qt's programs write UBSan's reports to standard error whatever log_path says, so
# both sanitizers are left on standard error, where ctest keeps them with the test.
# Leak detection stays on: what Qt, fontconfig and the ODBC driver manager keep until exit is
# still reachable and not reported, so a leak report names memory the suite lost (a window
# nobody closes or deletes).
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:print_summary=1
# Only what a third-party driver keeps to itself is left out of the leak reports.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:report_error_type=1:print_summary=1

cd "$build"
status=0
ctest --output-on-failure --parallel "${ZELMOR_JOBS:-$(nproc)}" \
  --test-output-size-passed 1000000 --test-output-size-failed 10000000 "$@" || status=$?

# LastTest.log holds every test's whole output, one test after the other. Each report is
# listed with the first frame of its stack that lies in the checkout.
reports=$(awk -v checkout="/$(basename "$root")/" '
  /^[0-9]+\/[0-9]+ Test: / { test = $3; frame = 0 }
  /runtime error:|ERROR: (Address|Leak)Sanitizer|^SUMMARY: [A-Za-z]+Sanitizer/ {
    if (!seen[test, $0]++) { print test ": " $0; frame = 1 }
  }
  frame && /^ *#[0-9]+ 0x[0-9a-f]+ in / && index($0, checkout) {
    sub(/^ *#[0-9]+ 0x[0-9a-f]+ in /, ""); print "    at " $0; frame = 0
  }' Testing/Temporary/LastTest.log)
echo
if [ -n "$reports" ]; then
  echo "Sanitizer reports:"
  echo "$reports"
  exit 1
fi
echo "No sanitizer reports."
exit "$status"
