#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Arguments go to the game,
# for example: ./run.sh --stage 1:1   or   ./run.sh --window 1280x720
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# The game and its data only; ./test.sh builds the rest in the same folder.
BUILD_TARGETS="brushtrail brushtrail_data" scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
exec build/game/brushtrail "$@"
