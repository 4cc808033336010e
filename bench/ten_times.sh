#!/usr/bin/env bash
# The catalogue benchmarks on the demo and on the catalogue ten times its size, side by side
# (printed, never asserted): the median of the repetitions of each, and the ten-times one as a
# multiple of the demo's. Needs a release build with the large catalogue (its benchmarks are
# named ".../demo..." and ".../demo_x10...").
#
#   bench/ten_times.sh [zembrix_bench] [filter] [repetitions of a build whose benchmarks fix none]
set -euo pipefail
cd "$(dirname "$0")/.."
bench="${1:-build/release/bin/zembrix_bench}"
filter="${2:-BM_(LoadCatalogue|BuildProductList|LoadAndShowResultList)/demo}"
repetitions="${3:-5}"
json="$(mktemp)"
trap 'rm -f "$json"' EXIT
QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter="$filter" --benchmark_repetitions="$repetitions" \
  --benchmark_format=json >"$json" 2>/dev/null
/usr/bin/python3 - "$json" <<'PY'
import json, statistics, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
times, cpu, iterations = {}, {}, {}
for run in runs:
    if run.get("run_type") != "iteration":
        continue
    name = run["run_name"]
    times.setdefault(name, []).append(run["real_time"])
    cpu.setdefault(name, []).append(run["cpu_time"])
    iterations.setdefault(name, []).append(run["iterations"])
# The ratio of the processor times beside that of the wall-clock times: on a machine shared with
# other work the wall clock also counts the time the benchmark waited for a processor.
print(f"{'benchmark (demo)':<48} {'demo ms':>9} {'iter':>5} {'x10 ms':>9} {'iter':>5} {'ratio':>6} {'cpu ratio':>9}")
for name in sorted(times):
    if "/demo_x10" in name:
        continue
    large = name.replace("/demo", "/demo_x10", 1)
    if large not in times:
        continue
    small_ms, large_ms = statistics.median(times[name]), statistics.median(times[large])
    cpu_ratio = statistics.median(cpu[large]) / statistics.median(cpu[name])
    print(f"{name:<48} {small_ms:9.1f} {min(iterations[name]):5d} {large_ms:9.1f} "
          f"{min(iterations[large]):5d} {large_ms / small_ms:6.1f} {cpu_ratio:9.1f}")
PY
