#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRUSHTRAIL_TESTS=OFF -DBRUSHTRAIL_BENCH=OFF
if [ -x build/game/brushtrail ]; then
  exec build/game/brushtrail "$@"
fi
# Until the game has its scenes, the engine's headless demo shows the core at work.
exec build/tools/demo/brushtrail-demo "$@"
