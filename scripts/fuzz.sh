#!/usr/bin/env bash
# Builds the libFuzzer targets in tests/fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) against the core sources and runs each one for a bounded time.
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
jobs=$(nproc)

flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined
       -fno-sanitize-recover=undefined -ffp-contract=off -I"$root/src")

mkdir -p "$out/obj" "$out/artifacts"

# The core: src/common, src/store, src/nutrition without the panel widget (as in CMakeLists.txt),
# and the recipe reader of src/import.
mapfile -t core < <(ls "$root"/src/common/*.cpp "$root"/src/store/*.cpp "$root"/src/nutrition/*.cpp \
                      "$root"/src/import/IngredientReader.cpp 2>/dev/null \
                      | grep -v NutritionPanel)
objects=()
stale=()
for src in "${core[@]}"; do
  obj="$out/obj/$(basename "${src%.cpp}").o"
  objects+=("$obj")
  # Rebuilt when the source or any core header is newer than the object.
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || \
     [ -n "$(find "$root"/src/common "$root"/src/store "$root"/src/nutrition "$root"/src/import -maxdepth 1 -name '*.h' -newer "$obj")" ]; then
    stale+=("$src")
  fi
done
if [ ${#stale[@]} -gt 0 ]; then
  echo "== compiling ${#stale[@]} core sources"
  printf '%s\n' "${stale[@]}" | xargs -P "$jobs" -I{} sh -c \
    'src="$1"; out="$2"; shift 2; exec "$@" -fsanitize=fuzzer-no-link -c "$src" -o "$out/obj/$(basename "${src%.cpp}").o"' \
    _ {} "$out" "$cxx" "${flags[@]}"
fi

if [ $# -gt 0 ]; then targets=("$@"); else
  mapfile -t targets < <(ls "$root"/tests/fuzz/fuzz_*.cpp | xargs -n1 basename | sed 's/\.cpp$//')
fi

failed=()
for t in "${targets[@]}"; do
  echo "== $t: building"
  "$cxx" "${flags[@]}" -fsanitize=fuzzer "$root/tests/fuzz/$t.cpp" "${objects[@]}" -o "$out/$t"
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
