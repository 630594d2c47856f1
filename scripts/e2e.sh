#!/usr/bin/env bash
# End to end: builds the program and tst_e2e, then runs it: the real saporel binary on a
# virtual X screen (Xvfb) in an empty directory, splash, main window, the four work windows
# switched by mouse clicks on the toolbar (xdotool), Quit, exit status 0 and two empty files.
# The same test runs in the README's test command as the CTest entry tst_e2e.
#
#   scripts/e2e.sh [build directory]      (default: ${SAPOREL_BUILD_DIR:-build}, as setup.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -gt 0 ]; then build=$1; else build=$(cd "$root" && realpath -m "${SAPOREL_BUILD_DIR:-build}"); fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target saporel tst_e2e
cd "$build"
ctest -R '^tst_e2e$' --no-tests=error --output-on-failure
