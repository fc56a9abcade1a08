#!/usr/bin/env bash
# Soak run of the store's kill test: a child process writing progress is killed with SIGKILL at
# random moments RUNS times (default 5000; CI runs 200); every key must keep its old or new value.
#   bench/soak/store-kill.sh [RUNS] [BUILD_DIR]
set -euo pipefail
runs=${1:-5000}
build=${2:-build}
BRUSHTRAIL_KILL_RUNS=$runs exec "$build/tests/test_engine_store" \
  --gtest_filter='StoreRecovery.KilledWhileWritingEveryKeyHoldsItsOldOrNewValue'
