#!/usr/bin/env bash
# Builds and runs the sprite benchmark against SFML under a virtual X server (Mesa llvmpipe).
# Usage: bench/sprites/run.sh [BUILD_DIR]   (default: build-bench, an optimised build of its own)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bench_sprites_vs_sfml
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/sprites/bench_sprites_vs_sfml"
