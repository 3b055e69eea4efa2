#!/usr/bin/env bash
# Builds TARVO and runs every test twice: a normal build and one with AddressSanitizer and
# UndefinedBehaviorSanitizer; then runs every fuzzer for a few seconds. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
jobs=$(nproc)
passed=0

# Runs ctest on one build tree and adds its tests to the count (ctest fails the script on a failure).
run_tests() {
  local log
  log=$(mktemp)
  "$@" 2>&1 | tee "$log"
  local count
  count=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
  passed=$((passed + ${count:-0}))
  rm -f "$log"
}

# The normal build is the release build (-O3), so that a warning only the optimiser sees is caught here.
echo "== release build"
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
run_tests ctest --test-dir build --output-on-failure -j "$jobs"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DTARVO_SANITIZE=ON -DTARVO_BUILD_BENCH=OFF
run_tests env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzzing every reader for 10 seconds each"
scripts/fuzz.sh 10

echo "tests: ${passed} passed, 0 failed"
