#!/usr/bin/env bash
# Builds TGX and every test with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs every test there (the whole run under Xvfb, as scripts/test.sh does, so
# that the OpenGL tests have a display). A memory error or undefined behaviour stops the test
# program with its stack and fails that test. Takes a while; not part of CI.
#   bash scripts/sanitize.sh [ctest arguments, e.g. -R PackWindow]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTGX_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
  >/dev/null
cmake --build build-sanitize -j "$jobs"

# Leak checking is off: the system's D-Bus and OpenGL libraries leave blocks behind in the OpenGL
# test programs. ASAN_OPTIONS=detect_leaks=1 turns it on for a run (the other programs pass it).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
cd build-sanitize
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" --timeout 900 "$@"
