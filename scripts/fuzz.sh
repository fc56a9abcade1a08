#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
# The stage-and-field fuzzer lays stages out with the pictures the normal build generated.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" -DBRUSHTRAIL_FUZZ=ON -DBRUSHTRAIL_TESTS=ON \
  -DBRUSHTRAIL_BENCH=OFF -DBRUSHTRAIL_DESKTOP=OFF -DBRUSHTRAIL_ASSETS=OFF \
  -DBRUSHTRAIL_DATA_DIR="$PWD/build/data" >/dev/null
shopt -s nullglob
# Only the fuzzers: the rest of the tree is built and tested by the other two builds.
targets=()
for src in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}"
# Runs one fuzzer; a crash, a sanitizer report or a leak stops it and leaves the input in its
# crashes folder. What it says goes to its log; the last lines are shown when all have run.
run_fuzzer() {
  local fuzzer=$1 name corpus work crashes
  name=$(basename "$fuzzer")
  corpus=tests/fuzz/corpus/${name#fuzz_}
  work=build-fuzz/corpus/${name#fuzz_}
  crashes=build-fuzz/crashes/${name#fuzz_}
  mkdir -p "$work" "$crashes"
  rm -f "$work.failed"
  if ! "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -artifact_prefix="$crashes/" \
      "$work" $( [ -d "$corpus" ] && echo "$corpus" ) > "$work.log" 2>&1; then
    touch "$work.failed"
  fi
}
# The fuzzers are single-threaded: as many run at once as there are cores.
jobs=$(nproc 2>/dev/null || echo 2)
fuzzers=()
for fuzzer in build-fuzz/tests/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  fuzzers+=("$fuzzer")
  echo "-- $(basename "$fuzzer") for ${seconds}s"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_fuzzer "$fuzzer" &
done
wait
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  work=build-fuzz/corpus/${name#fuzz_}
  echo "-- $name"
  if [ -e "$work.failed" ]; then
    tail -n 40 "$work.log"
    echo "$name failed; keep the input as a regression: cp build-fuzz/crashes/${name#fuzz_}/* tests/fuzz/regressions/${name#fuzz_}/" >&2
    failed=1
  else
    tail -n 2 "$work.log"
  fi
done
exit "${failed:-0}"
