#!/usr/bin/env bash
# Runs every libFuzzer harness for SECONDS each (default 60) and fails on any finding:
#   scripts/fuzz.sh [SECONDS]
# Each harness starts from its committed seeds in fuzz/corpus/<harness>; what it learns goes to a
# scratch corpus under the build folder, and a finding is saved there as crash-*, leak-* or timeout-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
CC=clang CXX=clang++ TARVO_TARGETS=fuzz_all scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTARVO_FUZZ=ON -DTARVO_BUILD_TESTS=OFF \
  -DTARVO_BUILD_BENCH=OFF

failed=()
for harness in "$build"/fuzz/fuzz_*; do
  [[ -x "$harness" ]] || continue
  name=$(basename "$harness")
  seeds=fuzz/corpus/${name#fuzz_}
  work=$build/corpus/$name
  findings=$build/findings/$name
  mkdir -p "$seeds" "$work" "$findings"
  echo "== $name for ${seconds}s"
  if ! (cd "$findings" && ASAN_OPTIONS=detect_leaks=1 "$OLDPWD/$harness" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 "$OLDPWD/$work" "$OLDPWD/$seeds" \
        2>"$OLDPWD/$build/$name.log"); then
    failed+=("$name")
    tail -40 "$build/$name.log"
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build/$name.log" | tr '\n' ' '
  echo
done

if ((${#failed[@]})); then
  echo "fuzz: findings in ${failed[*]} (inputs under $build/findings)" >&2
  exit 1
fi
echo "fuzz: every harness ran clean"
