#!/usr/bin/env bash
# Runs every benchmark and prints one table: wall time per iteration, instructions per operation and
# the ratio to a baseline measured in the same run. Usage: scripts/bench.sh [--out FILE] [filter]
#
# Wall times on these shared 2-core machines move by a factor of two between machines and runs, so
# budgets are kept in instructions (cachegrind's Ir), which do not depend on the load, or in ratios.
#
# - Builds the release preset, then runs every executable under build/release/bench/ (whatever is
#   there: new benchmarks need no change here), pinned to cores 0 and 1 (taskset -c 0,1).
# - Google Benchmark programs run once natively with JSON output: the wall time column and counters.
# - Each of their benchmarks then runs twice under valgrind --tool=cachegrind, for N and for 2N
#   iterations exactly (HOLDOUT_BENCH_ITERATIONS, see bench/FixedIterations.h: the installed Google
#   Benchmark 1.7 has no "--benchmark_min_time=<n>x"). Instructions per operation are the difference
#   of the two totals divided by the difference of the iterations the runs' JSON reports, so process
#   start-up and the benchmark's own set-up (a warmed-up battle, a filled world) are not counted.
#   N is picked from the native time so that a short run spends about CACHEGRIND_BUDGET seconds in
#   its loop under cachegrind (about 50 times slower than native): the whole script stays near ten
#   minutes.
# - Programs in NO_CACHEGRIND (the software-GL renderer: its drawing threads crawl under valgrind)
#   report wall time and their counters (fps, draws, instances) only.
# - Programs that are not Google Benchmark executables (autoplay_bench, store_bench) run once; the
#   table shows their wall time and the last line they print.
# - Baselines: see bench/README.md. The table also goes to build/release/bench/bench-table.md or to
#   the file given by --out. The filter is a Google Benchmark regex; programs that are not Google
#   Benchmark executables run when their name matches it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out=""
filter=""
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    --out=*) out="${1#--out=}"; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) filter="$1"; shift ;;
  esac
done

NO_CACHEGRIND=(render_bench)
unset HOLDOUT_BENCH_ITERATIONS # set only for the cachegrind runs
CACHEGRIND_BUDGET="${CACHEGRIND_BUDGET:-3}"
PLAIN_TIMEOUT="${PLAIN_TIMEOUT:-300}"

"$root/scripts/install-deps.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/holdout-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

cd "$root"
if ! { cmake --preset release && cmake --build build/release -j2; } >"$work/build.log" 2>&1; then
  tail -n 40 "$work/build.log" >&2
  echo "the release build failed" >&2
  exit 1
fi
benchdir="$root/build/release/bench"
[ -n "$out" ] || out="$benchdir/bench-table.md"
runs="$work/runs.tsv"
plain="$work/plain.tsv"
: >"$runs"
: >"$plain"

commit="$(git -C "$root" log -1 --format='%h %s' 2>/dev/null || echo unknown)"
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  commit="$commit (with local changes)"
fi
load="$(uptime)"
echo "commit: $commit"
echo "load:   $load"

pinned=(taskset -c 0,1)
skipped() {
  local p
  for p in "${NO_CACHEGRIND[@]}"; do [ "$p" = "$1" ] && return 0; done
  return 1
}

mapfile -t programs < <(find "$benchdir" -maxdepth 1 -type f -perm -u+x | sort)
if [ ${#programs[@]} -eq 0 ]; then
  echo "no benchmark executables under $benchdir" >&2
  exit 1
fi

skip_args=()
for exe in "${programs[@]}"; do
  name="$(basename "$exe")"
  # A Google Benchmark program calls the library's runner; the others have a main of their own.
  if ! grep -q -a "RunSpecifiedBenchmarks" "$exe"; then
    if [ -n "$filter" ] && ! [[ "$name" =~ $filter ]]; then continue; fi
    echo "== $name (whole program)"
    start=$(date +%s%N)
    code=0
    last="$(cd "$work" && timeout "$PLAIN_TIMEOUT" "${pinned[@]}" "$exe" 2>&1 | tail -n 1)" || code=$?
    seconds=$(awk -v s="$start" -v e="$(date +%s%N)" 'BEGIN { printf "%.3f", (e - s) / 1e9 }')
    printf '%s\t%s\t%s\t%s\n' "$name" "$seconds" "$code" "${last//$'\t'/ }" >>"$plain"
    continue
  fi
  echo "== $name"
  json="$work/$name.native.json"
  args=(--benchmark_out="$json" --benchmark_out_format=json)
  [ -n "$filter" ] && args+=(--benchmark_filter="$filter")
  "${pinned[@]}" "$exe" "${args[@]}" >/dev/null 2>"$work/$name.native.log" ||
    echo "$name exited with $?: $(tail -n 1 "$work/$name.native.log")" >&2
  [ -s "$json" ] || { echo "$name wrote no JSON (no benchmark matches the filter?)" >&2; continue; }
  printf '%s\tnative\t%s\n' "$name" "$json" >>"$runs"
  if skipped "$name"; then
    skip_args+=(--skip "$name")
    continue
  fi
  i=0
  while IFS=$'\t' read -r bench n regex; do
    [ -n "$bench" ] || continue
    i=$((i + 1))
    for count in "$n" $((2 * n)); do
      base="$work/$name.$i.$count"
      echo "   cachegrind $bench x$count"
      HOLDOUT_BENCH_ITERATIONS="$count" "${pinned[@]}" valgrind --tool=cachegrind --cache-sim=no \
        --branch-sim=no --cachegrind-out-file="$base.cg" "$exe" --benchmark_filter="$regex" \
        --benchmark_out="$base.json" --benchmark_out_format=json >/dev/null 2>"$base.log" ||
        echo "   cachegrind failed for $bench: $(grep -v '^==' "$base.log" | tail -n 1)" >&2
      printf '%s\tcachegrind\t%s\t%s\t%s\n' "$name" "$base.json" "$bench" "$base.cg" >>"$runs"
    done
  done < <(python3 "$root/scripts/bench_table.py" plan "$json" --budget "$CACHEGRIND_BUDGET")
done

mkdir -p "$(dirname "$out")"
echo
python3 "$root/scripts/bench_table.py" table --runs "$runs" --plain "$plain" "${skip_args[@]}" \
  --header "Benchmarks at $commit, $(date -u '+%Y-%m-%d %H:%M UTC'), pinned to cores 0,1.
Load: $load" --out "$out"
echo
echo "table written to $out"
