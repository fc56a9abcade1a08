#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# The game and its data only; ./test.sh builds the rest in the same folder.
if grep -q "add_executable(brushtrail " game/CMakeLists.txt && [ -f game/app/main.cpp ]; then
  BUILD_TARGETS="brushtrail brushtrail_data" scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
else
  BUILD_TARGETS="brushtrail-demo" scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
fi
if [ -x build/game/brushtrail ]; then
  exec build/game/brushtrail "$@"
fi
# Until the game has its scenes, the engine's headless demo shows the core at work.
exec build/tools/demo/brushtrail-demo "$@"
