#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh DIR [cmake options...]
# BUILD_TARGETS="a b" builds only those targets.
set -euo pipefail
dir=$1; shift
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$(dirname "$0")/.." -B "$dir" -G Ninja "$@" >/dev/null
if [ -n "${BUILD_TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build "$dir" -j "$jobs" --target $BUILD_TARGETS
else
  cmake --build "$dir" -j "$jobs"
fi
