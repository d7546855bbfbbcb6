#!/usr/bin/env bash
# Configures and builds everything into build/ (or $ZELMOR_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELMOR_BUILD_DIR:-$root/build}
export CCACHE_BASEDIR=$root
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# A check-out in another folder hits the same cache entries: the working folder is left out of
# the hash and the compiler writes source paths relative to the check-out (see CMakeLists.txt).
export CCACHE_NOHASHDIR=true
# Compiles that reuse the precompiled Qt headers (cmake/Zelmor.cmake) are cached only with these:
# the cache then keys them on the precompiled header's content, not on its fresh file times.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-12G}
# Every compile names the precompiled header, some hundred megabytes: its hash is kept by file
# identity instead of being worked out again by each compile.
export CCACHE_INODECACHE=${CCACHE_INODECACHE:-true}
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "${ZELMOR_JOBS:-$(nproc)}"
