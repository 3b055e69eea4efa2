#!/usr/bin/env bash
# The Windows step of ./test.sh, also run on its own: builds the Windows core and tarvo-cli
# (scripts/build-windows.sh), runs every Windows test binary under Wine, headless and in its own prefix,
# and checks that tarvo-cli.exe prints byte for byte what the Linux build's tarvo-cli prints (standard
# output, standard error and exit status) on the example guild. The Linux tool is LINUX_CLI (default:
# build/src/cli/tarvo-cli). Ends with "windows: N passed": the tests and the comparisons.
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
scripts/build-windows.sh "$build_dir"

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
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

for binary in "$build_dir"/tests/*/*.exe; do
  run_wine_tests "$binary"
done
compare_cli check check
compare_cli json group --seed 1 --format json
compare_cli padded group --seed 1 --format padded
compare_cli csv group --seed 1 --format csv
compare_cli import import --no-save ../../../../examples/logs/who.txt
echo "windows: ${passed} passed"
