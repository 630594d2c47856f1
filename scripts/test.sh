#!/usr/bin/env bash
# Builds everything and runs every test: the core tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the window tests once more under both sanitizers, a short run of
# every fuzzer (scripts/fuzz.sh), then every core and window test of the normal build, whose
# CTest summary ends the output. A failing step does not stop the later ones; the exit status
# is non-zero when any step failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
"$root/scripts/setup.sh"
jobs=$(nproc)
failed=()

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSAPOREL_CORE_ONLY=ON -DSAPOREL_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs") || failed+=("core tests under sanitizers")

cmake -S . -B build-asan-gui -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSAPOREL_SANITIZE=ON -DSAPOREL_BENCH=OFF >/dev/null
cmake --build build-asan-gui -j "$jobs"
(cd build-asan-gui && ctest --output-on-failure -j "$jobs" -L gui) || failed+=("window tests under sanitizers")

"$root/scripts/fuzz.sh" 10 || failed+=("fuzzing")

[ ${#failed[@]} -eq 0 ] || echo "FAILED so far: ${failed[*]}" >&2

cd build
ctest --output-on-failure -j "$jobs" || failed+=("tests")
[ ${#failed[@]} -eq 0 ]
