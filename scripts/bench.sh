#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench/) and runs every one of them; each prints the
# usual Google Benchmark lines and then a table of its figures against their baselines and
# goals. The figures of docs/performance.md come from this command.
#
#   scripts/bench.sh [repetitions]        (default 5; the minimum of the repetitions is reported)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
reps=${1:-5}
build=${SAPOREL_BENCH_DIR:-build-bench}
# -O2: the level the figures in docs/performance.md were taken at.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
      -DSAPOREL_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target saporel bench_core bench_gui bench_builder bench_memory bench_lookup bench_import

echo "cores: $(nproc); $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
export QT_QPA_PLATFORM=offscreen
for b in bench_core bench_gui bench_builder bench_lookup bench_import; do
  echo "== $b --benchmark_repetitions=$reps"
  "$build/$b" --benchmark_repetitions="$reps"
done
echo "== bench_memory"
"$build/bench_memory"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
