#!/usr/bin/env bash
# Runs a test program that scans from SANE's test backend; one that has not ended after
# <seconds> is killed and run once more. The backend cancels its reader thread
# asynchronously in sane_cancel: a cancel that lands while the thread is inside malloc
# leaves the allocator's lock taken, the thread then hangs in its own exit and sane_cancel
# waits on it for ever (a few runs in a thousand, under load). A second hang fails the test.
set -u
limit=$1
shift
for attempt in 1 2; do
    timeout --kill-after=5 "$limit" "$@"
    rc=$?
    [ "$rc" -ne 124 ] && [ "$rc" -ne 137 ] && exit "$rc"
    echo "--- $(basename "$1") did not end within $limit s (attempt $attempt)" >&2
done
exit "$rc"
