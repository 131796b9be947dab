#!/usr/bin/env bash
# Sets up, builds and starts TGX. Extra arguments go to the program (for example pack archives).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# Without a game folder, TGX starts on a demo game folder that it draws itself (never replacing a real one).
build/bin/tgx-make-demo --if-no-game
exec build/bin/tgx "$@"
