#!/usr/bin/env bash
# Sets up, builds and runs every test. Widget tests use Qt's offscreen platform; the whole run
# sits under Xvfb so that the OpenGL tests have a display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
cd build
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" --timeout 300
