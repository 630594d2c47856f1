#!/usr/bin/env bash
# Builds the libFuzzer targets in tests/fuzz/ with CMake (option SAPOREL_FUZZ: clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, against the core library's own source list)
# and runs each one for a bounded time.
#
#   scripts/fuzz.sh [seconds per target] [target...]
#
# Default 10 s per target (the short run of scripts/test.sh); a longer run, e.g.
# `scripts/fuzz.sh 600`, is described in docs/performance.md. The corpus grows in
# build-fuzz/corpus/<target>; a crashing input is kept as build-fuzz/artifacts/<target>-crash-*
# and replayed with `build-fuzz/<target> <file>`. Exits non-zero when any target found a fault.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=${1:-10}
shift || true
out="${SAPOREL_FUZZ_DIR:-$root/build-fuzz}"
cxx=${CXX_FUZZ:-clang++}

mkdir -p "$out/artifacts"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE= -DSAPOREL_FUZZ=ON \
  -DSAPOREL_CORE_ONLY=ON -DSAPOREL_TESTS=OFF -DSAPOREL_BENCH=OFF -DSAPOREL_INSTALL=OFF >/dev/null

if [ $# -gt 0 ]; then targets=("$@"); else
  mapfile -t targets < <(ls "$root"/tests/fuzz/fuzz_*.cpp | xargs -n1 basename | sed 's/\.cpp$//')
fi
echo "== building ${targets[*]}"
cmake --build "$out" --target "${targets[@]}"

failed=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  seeds=()
  [ -d "$root/tests/fuzz/seeds/$t" ] && seeds=("$root/tests/fuzz/seeds/$t")
  echo "== $t: fuzzing for ${seconds} s"
  if ! "$out/$t" "$out/corpus/$t" "${seeds[@]}" -dict="$root/tests/fuzz/recipe.dict" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
        -print_final_stats=1 -artifact_prefix="$out/artifacts/$t-" >"$out/$t.log" 2>&1; then
    failed+=("$t")
    echo "!! $t found a fault; log $out/$t.log:"
    grep -E "ERROR|runtime error|property violated|Test unit written|SUMMARY" "$out/$t.log" | head -20
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$out/$t.log" | tr '\n' ' '
    echo
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzzing: no fault in ${#targets[@]} targets (${seconds} s each)"
