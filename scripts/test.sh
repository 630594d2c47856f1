#!/usr/bin/env bash
# Builds everything and runs every test: the core tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the window tests once more under both sanitizers, a short run of
# every fuzzer (scripts/fuzz.sh), the core built in Release (-O3, warnings as errors) with GCC
# and with Clang and its tests, then every core and window test of the normal build (the build
# directory of scripts/setup.sh, ${SAPOREL_BUILD_DIR:-build}) with its CTest summary, and last
# the list of every skipped test: a skip not in tests/allowed-skips.txt fails the run
# (scripts/check-skips.sh). A CTest call that selects no test is an error. A failing step does
# not stop the later ones; the exit status is non-zero when any step failed.
#
#   scripts/test.sh [--allow-skips]
#
# --allow-skips reports the unlisted skips without failing (a machine without a printer server,
# say); CI (CI=true) ignores it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
for arg in "$@"; do
  case $arg in
  --allow-skips) export SAPOREL_ALLOW_SKIPS=1 ;;
  *)
    echo "usage: scripts/test.sh [--allow-skips]" >&2
    exit 2
    ;;
  esac
done
"$root/scripts/setup.sh"
jobs=$(nproc)
build_dir=${SAPOREL_BUILD_DIR:-build}
failed=()
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT

# ctest in one build directory; each test's whole output goes into a JUnit report, where
# check-skips.sh finds the skips.
run_ctest() {
  local dir=$1 name=$2
  shift 2
  ctest --test-dir "$dir" --no-tests=error --output-on-failure -j "$jobs" \
    --test-output-size-passed 10000000 --output-junit "$reports/$name.xml" "$@"
}

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSAPOREL_CORE_ONLY=ON -DSAPOREL_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
run_ctest build-asan core-sanitized || failed+=("core tests under sanitizers")

cmake -S . -B build-asan-gui -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSAPOREL_SANITIZE=ON -DSAPOREL_BENCH=OFF >/dev/null
cmake --build build-asan-gui -j "$jobs"
run_ctest build-asan-gui gui-sanitized -L gui || failed+=("window tests under sanitizers")

"$root/scripts/fuzz.sh" 10 || failed+=("fuzzing")

# The core in Release with each compiler: -O3 lets GCC see warnings that -O2 does not.
for compiler in g++ clang++; do
  dir=build-release-${compiler%++}
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSAPOREL_CORE_ONLY=ON -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
  { cmake --build "$dir" -j "$jobs" && run_ctest "$dir" "core-release-${compiler%++}"; } ||
    failed+=("core in Release with $compiler")
done

[ ${#failed[@]} -eq 0 ] || echo "FAILED so far: ${failed[*]}" >&2

run_ctest "$build_dir" all || failed+=("tests")
"$root/scripts/check-skips.sh" "$reports"/*.xml || failed+=("skipped tests")
[ ${#failed[@]} -eq 0 ] || echo "FAILED: ${failed[*]}" >&2
[ ${#failed[@]} -eq 0 ]
