#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRUSHTRAIL_TESTS=OFF -DBRUSHTRAIL_BENCH=OFF
exec build/game/brushtrail "$@"
