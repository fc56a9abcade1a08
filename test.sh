#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test: the normal build, the
# sanitizer build (ASan + UBSan) and a short run of each fuzzer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "== build"
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build"
# It reads the pictures and sounds that the normal build generated.
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DBRUSHTRAIL_SANITIZE=ON -DBRUSHTRAIL_BENCH=OFF -DBRUSHTRAIL_ASSETS=OFF \
  -DBRUSHTRAIL_DATA_DIR="$PWD/build/data"
echo "== sanitizer tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzzers"
scripts/fuzz.sh
echo "All tests passed."
