#!/usr/bin/env bash
# Plays a stage's solution in a window under a virtual X server and prints the frame statistics.
# Usage: bench/stage_window/run.sh [BUILD_DIR] [--stage C:L] [--frames N]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build-bench"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then build="$1"; shift; fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bench_stage_window brushtrail_data
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/stage_window/bench_stage_window" "$@"
