#!/usr/bin/env bash
# Soak run of the monkey: many seeded random scripts on every stage of data/stage/, on the
# sanitizer build by default. A failure names the stage and seed and keeps the script to replay.
#   bench/soak/monkey.sh [SEEDS] [FIRST_SEED] [COMMANDS] [BUILD_DIR]
# (defaults: 200 seeds from a random first seed, 200 commands a script, build-asan).
set -euo pipefail
seeds=${1:-200}
first=${2:-$(( (RANDOM << 15 | RANDOM) % 1000000 + 1 ))}
commands=${3:-200}
build=${4:-build-asan}
echo "monkey: $seeds seeds from $first, $commands commands each, in $build"
export BRUSHTRAIL_MONKEY_SEEDS=$seeds BRUSHTRAIL_MONKEY_FIRST_SEED=$first BRUSHTRAIL_MONKEY_COMMANDS=$commands
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
exec ctest --test-dir "$build" -R '^monkey\.' -j "$(nproc 2>/dev/null || echo 2)" --output-on-failure
