#!/usr/bin/env bash
# Builds TARVO and runs every test twice: a normal build and one with AddressSanitizer and
# UndefinedBehaviorSanitizer; the release program also end to end on a private X display; then runs every
# fuzzer for a few seconds. Exits non-zero on any failure.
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

# start_private_display and stop_private_display.
source scripts/private-display.sh

# The in-process window tests run offscreen whatever display this shell has; the end-to-end cases run
# only on the private display.
offscreen_ctest() { env -u DISPLAY -u WAYLAND_DISPLAY ctest --label-exclude e2e "$@"; }

echo "== formatting"
scripts/check-format.sh

# The normal build is the release build (-O3), so that a warning only the optimiser sees is caught here.
echo "== release build"
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
run_tests offscreen_ctest --test-dir build --output-on-failure -j "$jobs"

echo "== end to end on a private X display"
start_private_display
run_tests env DISPLAY=":$display_number" ctest --test-dir build --label-regex e2e --output-on-failure
stop_private_display

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DTARVO_SANITIZE=ON -DTARVO_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests offscreen_ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzzing every reader for 10 seconds each"
scripts/fuzz.sh 10

# The Windows build of the core and tarvo-cli under Wine, compared with this release build's tarvo-cli.
echo "== Windows: the core's tests and tarvo-cli under Wine"
windows_log=$(mktemp)
LINUX_CLI=build/src/cli/tarvo-cli scripts/test-windows.sh 2>&1 | tee "$windows_log"
windows_count=$(sed -n 's/^windows: \([0-9]*\) passed$/\1/p' "$windows_log" | tail -1)
passed=$((passed + ${windows_count:-0}))
rm -f "$windows_log"

echo "tests: ${passed} passed, 0 failed"
