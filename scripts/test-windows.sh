#!/usr/bin/env bash
# The Windows step of ./test.sh, also run on its own: builds the Windows program, tarvo-cli.exe and the
# tests against the static Qt for Windows and packs the zip (scripts/package-windows.sh; the Qt is made
# first when missing, from TARVO_QT_WINDOWS_ARCHIVE when that names a prebuilt, else from Debian's
# source). Then, under Wine in its own prefix: every test binary (the window tests on Qt's offscreen
# platform); tarvo-cli.exe against the Linux build's tarvo-cli, byte for byte (standard output,
# standard error and exit status) on the example guild; and tarvo.exe unpacked from the zip end to end
# on a private X display. The Linux tool is LINUX_CLI (default: build/src/cli/tarvo-cli).
# Ends with "windows: N passed": the tests, the comparisons and the end-to-end cases.
# Skips, saying so, when mingw-w64 and Wine cannot be installed at all.
set -euo pipefail
cd "$(dirname "$0")/.."
linux_cli=${LINUX_CLI:-build/src/cli/tarvo-cli}
build_dir=build-windows

if ! scripts/install-deps.sh --windows; then
  echo "test-windows: skipped: mingw-w64 and Wine cannot be installed on this machine"
  echo "windows: 0 passed"
  exit 0
fi
scripts/package-windows.sh "$build_dir"

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX="$PWD/$build_dir/wine-prefix" WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
[[ -f "$WINEPREFIX/system.reg" ]] || "$wine" wineboot -i >/dev/null 2>&1
passed=0

# Runs one test binary; its failures are shown and end the script.
run_wine_tests() {
  local log
  log=$(mktemp)
  if ! "$wine" "$1" >"$log" 2>&1; then
    grep -v '^\[       OK \]\|^\[ RUN      \]' "$log" >&2
    echo "test-windows: $1 failed under Wine" >&2
    return 1
  fi
  local count
  count=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' "$log")
  echo "$1: ${count:-0} passed"
  passed=$((passed + ${count:-0}))
  rm -f "$log"
}

# Runs the same command with both tools, each in its own copy of the example guild, and compares
# what they print. tarvo-cli.exe writes its output in binary mode, so nothing is normalised here.
compare_cli() {
  local name=$1
  shift
  local work="$build_dir/compare/$name"
  rm -rf "$work"
  mkdir -p "$work"
  cp -r examples/guild "$work/linux"
  cp -r examples/guild "$work/windows"
  local status=0
  (cd "$work/linux" && "$OLDPWD/$linux_cli" "$@" >../linux.out 2>../linux.err) || status=$?
  echo "$status" >"$work/linux.status"
  status=0
  (cd "$work/windows" && "$wine" "$OLDPWD/$build_dir/src/cli/tarvo-cli.exe" "$@" >../windows.out 2>../windows.err) ||
    status=$?
  echo "$status" >"$work/windows.status"
  local part
  for part in out err status; do
    if ! cmp "$work/linux.$part" "$work/windows.$part"; then
      echo "test-windows: tarvo-cli $* differs on Windows ($work/{linux,windows}.$part)" >&2
      return 1
    fi
  done
  echo "tarvo-cli $*: same bytes ($(wc -c <"$work/linux.out") on standard output)"
  passed=$((passed + 1))
}

# The program from the zip under Wine on a private X display, driven from outside as the Linux
# program is (tests/e2e/windows_program_test.py); its screenshots go to BUILD_DIR/screenshots/e2e.
run_wine_end_to_end() {
  source scripts/private-display.sh
  LOG_DIR="$build_dir" start_private_display
  local log status=0
  log=$(mktemp)
  DISPLAY=":$display_number" TARVO_WINDOWS_ZIP="$PWD/$build_dir/tarvo-windows-x64.zip" TARVO_WINE="$wine" \
    TARVO_EXAMPLES_DIR="$PWD/examples" TARVO_RESOURCES_DIR="$PWD/resources" \
    TARVO_SCREENSHOT_DIR="$PWD/$build_dir/screenshots/e2e" \
    python3 tests/e2e/windows_program_test.py -v >"$log" 2>&1 || status=$?
  stop_private_display
  "$wineserver" -k 2>/dev/null || true
  cat "$log"
  if ((status != 0)); then
    echo "test-windows: tarvo.exe failed end to end under Wine" >&2
    return 1
  fi
  local count
  count=$(sed -n 's/^Ran \([0-9]*\) tests\{0,1\} in .*/\1/p' "$log")
  passed=$((passed + ${count:-0}))
  rm -f "$log"
}

for binary in "$build_dir"/tests/*/*.exe; do
  run_wine_tests "$binary"
done
compare_cli check check
compare_cli json group --seed 1 --format json
compare_cli padded group --seed 1 --format padded
compare_cli csv group --seed 1 --format csv
compare_cli import import --no-save ../../../../examples/logs/who.txt
run_wine_end_to_end
echo "windows: ${passed} passed"
