#!/usr/bin/env bash
# Two builds of the benchmarks side by side in one run (printed, never asserted): each
# benchmark the filter selects runs in both executables, in turns, so that both meet the same
# load on the machine; the table gives the medians of the repetitions, wall-clock and CPU time
# (on a busy machine the CPU time is the steadier figure), and after / before of each.
#
#   bench/compare.sh <before zembrix_bench> <after zembrix_bench> [filter] [repetitions]
#   (default filter: the catalogue's load, build, show and look-up benchmarks; 5 repetitions)
set -euo pipefail
before="$1"
after="$2"
filter="${3:-BM_(ColumnsFloor|LoadCatalogue|TeardownCatalogue|BuildProductList|TeardownProductList|LoadAndShowResultList|ScanPartNos|LookupsByPartNo)/}"
repetitions="${4:-5}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One benchmark at a time, before then after, so that neither build gets the quieter minutes.
"$after" --benchmark_list_tests --benchmark_filter="$filter" >"$work/names"
i=0
while IFS= read -r name; do
  i=$((i + 1))
  exact="^$(printf '%s' "$name" | sed 's/[][().*+?^$|\\]/\\&/g')\$"
  for side in before after; do
    program="$before"
    [ "$side" = after ] && program="$after"
    QT_QPA_PLATFORM=offscreen "$program" --benchmark_filter="$exact" \
      --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
      --benchmark_format=json >"$work/$side.$i.json" 2>/dev/null || echo "{}" >"$work/$side.$i.json"
  done
done <"$work/names"

/usr/bin/python3 - "$work" "$i" <<'EOF'
import json, sys
work, count = sys.argv[1], int(sys.argv[2])

def medians(path):
    try:
        data = json.load(open(path))
    except ValueError:
        return {}
    result = {}
    for b in data.get("benchmarks", []):
        # One repetition reports its run alone; several report their median.
        if b.get("aggregate_name") == "median" or b.get("run_type") == "iteration":
            result[b["run_name"]] = (b["real_time"], b["cpu_time"], b["time_unit"])
    return result

rows = []
for i in range(1, count + 1):
    before, after = medians(f"{work}/before.{i}.json"), medians(f"{work}/after.{i}.json")
    for name in sorted(set(before) | set(after)):
        rows.append((name, before.get(name), after.get(name)))

width = max([len(r[0]) for r in rows] + [9])
print(f"{'benchmark':<{width}}  {'wall before':>14}  {'wall after':>14}  {'ratio':>6}"
      f"  {'CPU before':>14}  {'CPU after':>14}  {'ratio':>6}")
for name, b, a in rows:
    line = f"{name:<{width}}"
    for k in (0, 1):
        cell = lambda v: f"{v[k]:>11.3f} {v[2]:>2}" if v else f"{'-':>14}"
        ratio = f"{a[k] / b[k]:>6.2f}" if a and b and b[k] > 0 and a[2] == b[2] else f"{'-':>6}"
        line += f"  {cell(b)}  {cell(a)}  {ratio}"
    print(line)
EOF
