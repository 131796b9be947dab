#!/usr/bin/env bash
# Sets up, builds and starts TGX. Extra arguments go to the program (for example pack archives).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec build/bin/tgx "$@"
