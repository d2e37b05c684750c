#!/usr/bin/env python3
"""The table maker behind scripts/bench.sh (standard library only).

  bench_table.py plan NATIVE.json [--budget SECONDS]
      One line per benchmark that ran without error: name, the iteration count N for cachegrind
      (runs of N and 2N follow) and the regex that selects exactly that benchmark.
  bench_table.py table --runs RUNS.tsv [--plain PLAIN.tsv] [--header TEXT] [--out FILE]
      The table. RUNS.tsv: program, kind ("native" or "cachegrind"), Google Benchmark JSON file and,
      for cachegrind runs, the cachegrind output file. PLAIN.tsv: program, wall seconds, exit code and
      the last line it printed, for programs that are not Google Benchmark executables.

Instructions per operation come from two cachegrind runs of one benchmark with different iteration
counts: (Ir(long) - Ir(short)) / (iterations(long) - iterations(short)), the iterations read from the
runs' own JSON. Process start-up and the benchmark's set-up appear in both runs and cancel out.

Baselines: a benchmark labelled "baseline=<name>" (state.SetLabel) is compared with <name> from the
same program; otherwise a benchmark "<prefix>/<variant>" is compared with a sibling "<prefix>/brute"
or "<prefix>/baseline" when the program has one. See bench/README.md.
"""

import argparse
import csv
import json
import re
import sys

# Cachegrind runs code about this many times slower than natively.
CACHEGRIND_SLOWDOWN = 50
MIN_ITERATIONS = 2
MAX_ITERATIONS = 100000
BASELINE_VARIANTS = ("brute", "baseline")

# Keys Google Benchmark writes for every run; any other number in a run is a user counter.
STANDARD_KEYS = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "label",
    "error_occurred", "error_message", "aggregate_name", "aggregate_unit", "big_o", "rms",
    "complexity_n", "bytes_per_second", "items_per_second", "skipped", "skip_message",
}
SECONDS_PER_UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


class BenchError(Exception):
    pass


def read_benchmark_json(path):
    """The runs of one Google Benchmark JSON file, aggregates left out, in the order they ran."""
    try:
        with open(path, encoding="utf-8") as f:
            document = json.load(f)
    except (OSError, ValueError) as e:
        raise BenchError(f"{path}: not a benchmark JSON file ({e})")
    if not isinstance(document, dict) or not isinstance(document.get("benchmarks"), list):
        raise BenchError(f"{path}: no \"benchmarks\" list")
    runs = []
    for entry in document["benchmarks"]:
        if entry.get("run_type", "iteration") != "iteration":
            continue
        if "name" not in entry:
            raise BenchError(f"{path}: a run without a name")
        error = entry.get("error_message") if entry.get("error_occurred") else None
        if error is None and entry.get("skipped") not in (None, False, 0):
            error = entry.get("skip_message", "skipped")
        if error is None:
            for key in ("iterations", "real_time", "time_unit"):
                if key not in entry:
                    raise BenchError(f"{path}: {entry['name']}: no \"{key}\"")
            if entry["time_unit"] not in SECONDS_PER_UNIT:
                raise BenchError(f"{path}: {entry['name']}: unknown time unit {entry['time_unit']!r}")
        counters = {k: v for k, v in entry.items()
                    if k not in STANDARD_KEYS and isinstance(v, (int, float)) and not isinstance(v, bool)}
        runs.append({
            "name": entry["name"],
            "iterations": entry.get("iterations", 0),
            "real_time": entry.get("real_time"),
            "time_unit": entry.get("time_unit", "ns"),
            "label": entry.get("label", ""),
            "error": error,
            "counters": counters,
        })
    return runs


def read_cachegrind_ir(path):
    """The total instructions executed (Ir) of one cachegrind output file."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise BenchError(f"{path}: cannot read ({e})")
    events = None
    for line in lines:
        if line.startswith("events:"):
            events = line.split()[1:]
        elif line.startswith("summary:"):
            if events is None or "Ir" not in events:
                raise BenchError(f"{path}: no Ir among the events")
            values = line.split()[1:]
            index = events.index("Ir")
            if index >= len(values) or not values[index].isdigit():
                raise BenchError(f"{path}: bad summary line {line!r}")
            return int(values[index])
    raise BenchError(f"{path}: no summary line (did cachegrind finish?)")


def cachegrind_iterations(real_time, time_unit, budget_seconds):
    """Iterations for the short cachegrind run, so that its loop takes about budget_seconds."""
    seconds = real_time * SECONDS_PER_UNIT[time_unit] * CACHEGRIND_SLOWDOWN
    if seconds <= 0:
        return MAX_ITERATIONS
    return max(MIN_ITERATIONS, min(MAX_ITERATIONS, int(budget_seconds / seconds)))


# A fixed iteration count shows in the name of the run.
FIXED_SUFFIX = re.compile(r"/iterations:[0-9]+$")


def filter_regex(name):
    """A Google Benchmark filter that matches this name, with a fixed count or without, and no other."""
    special = set(".^$*+?()[]{}|\\")
    return "^" + "".join("\\" + c if c in special else c for c in name) + "(/iterations:[0-9]+)?$"


def plan(native_json, budget_seconds):
    lines = []
    for run in read_benchmark_json(native_json):
        if run["error"] is None:
            n = cachegrind_iterations(run["real_time"], run["time_unit"], budget_seconds)
            lines.append(f"{run['name']}\t{n}\t{filter_regex(run['name'])}")
    return lines


def instructions_per_op(measurements):
    """From [(iterations, Ir), ...] of one benchmark: the instructions one more iteration costs."""
    if len(measurements) < 2:
        raise BenchError("needs two cachegrind runs with different iteration counts")
    (n1, ir1), (n2, ir2) = sorted(measurements)[0], sorted(measurements)[-1]
    if n1 == n2:
        raise BenchError("both cachegrind runs had the same iteration count")
    return (ir2 - ir1) / (n2 - n1)


def format_wall(real_time, unit):
    """Three figures in the largest unit that keeps the number at 1 or more: "25.5 us", not "25518 ns"."""
    seconds = float(f"{real_time * SECONDS_PER_UNIT[unit]:.3g}")  # 999.9 ns is "1 us", not "1e+03 ns"
    for name in ("s", "ms", "us", "ns"):
        if seconds >= SECONDS_PER_UNIT[name] or name == "ns":
            value = seconds / SECONDS_PER_UNIT[name]
            text = f"{value:.3g}" if value < 1000 else f"{value:.0f}"
            return f"{text} {name}"


def format_count(value):
    if isinstance(value, int) or (isinstance(value, float) and value.is_integer() and abs(value) < 1e15):
        return f"{int(value):,}"
    return f"{value:.3g}"


def format_ratio(ratio, fewer, more):
    word = fewer if ratio >= 1 else more
    factor = ratio if ratio >= 1 else 1 / ratio
    # Near 1 a second decimal still tells a few per cent from nothing.
    return f"{factor:.2f}× {word}" if factor < 1.995 else f"{factor:.1f}× {word}"


def short_name(base, row):
    """The baseline's name without the parts it shares with the row's, front and back."""
    b, r = base.split("/"), row.split("/")
    while len(b) > 1 and len(r) > 1 and b[0] == r[0]:
        b, r = b[1:], r[1:]
    while len(b) > 1 and len(r) > 1 and b[-1] == r[-1]:
        b, r = b[:-1], r[:-1]
    return "/".join(b)


def find_baseline(run, program_runs):
    """The name of the run this one is compared with, or None."""
    names = {r["name"] for r in program_runs}
    for part in run["label"].split():
        if part.startswith("baseline="):
            target = part[len("baseline="):]
            # Google Benchmark appends settings to a name ("/min_time:3.000/real_time").
            matches = [target] if target in names else sorted(n for n in names if n.startswith(target + "/"))
            if len(matches) != 1:
                raise BenchError(f"{run['name']}: its baseline {target!r} matches {len(matches)} runs")
            return matches[0] if matches[0] != run["name"] else None
    prefix, slash, variant = run["name"].rpartition("/")
    if not slash or variant in BASELINE_VARIANTS:
        return None
    for candidate in BASELINE_VARIANTS:
        if f"{prefix}/{candidate}" in names:
            return f"{prefix}/{candidate}"
    return None


def is_baseline(run, program_runs):
    return any(r is not run and find_baseline(r, program_runs) == run["name"] for r in program_runs)


def compare(row, base):
    """The ratio column for a row measured against its baseline row."""
    parts = []
    if row.get("ir") is not None and base.get("ir") is not None and row["ir"] > 0:
        parts.append(format_ratio(base["ir"] / row["ir"], "fewer instructions", "more instructions"))
    if row["error"] is None and base["error"] is None and row["real_time"] > 0:
        mine = row["real_time"] * SECONDS_PER_UNIT[row["time_unit"]]
        theirs = base["real_time"] * SECONDS_PER_UNIT[base["time_unit"]]
        parts.append(format_ratio(theirs / mine, "faster", "slower"))
    if not parts:
        return ""
    return f"vs {short_name(base['name'], row['name'])}: " + ", ".join(parts)


def read_runs(runs_tsv):
    """native runs per program, and cachegrind measurements per (program, benchmark)."""
    native = {}
    measured = {}
    failed = {}
    with open(runs_tsv, encoding="utf-8") as f:
        for fields in csv.reader(f, delimiter="\t"):
            if not fields:
                continue
            if len(fields) < 3:
                raise BenchError(f"{runs_tsv}: short line {fields!r}")
            program, kind, json_path = fields[0], fields[1], fields[2]
            if kind == "native":
                native.setdefault(program, []).extend(read_benchmark_json(json_path))
            elif kind == "cachegrind":
                if len(fields) < 5:
                    raise BenchError(f"{runs_tsv}: a cachegrind line needs the benchmark and its output")
                name, out = fields[3], fields[4]
                try:
                    runs = [r for r in read_benchmark_json(json_path) if FIXED_SUFFIX.sub("", r["name"]) == name]
                    if len(runs) != 1 or runs[0]["error"] is not None:
                        raise BenchError(f"{json_path}: {name} did not run once without error")
                    measured.setdefault((program, name), []).append((runs[0]["iterations"], read_cachegrind_ir(out)))
                except BenchError as e:
                    failed[(program, name)] = str(e)
            else:
                raise BenchError(f"{runs_tsv}: unknown run kind {kind!r}")
    return native, measured, failed


def build_rows(native, measured, failed, skipped_programs):
    rows = []
    for program, runs in native.items():
        program_rows = []
        for run in runs:
            row = dict(run, program=program, ir=None, ir_note="")
            key = (program, run["name"])
            if run["error"] is not None:
                row["ir_note"] = "—"
            elif program in skipped_programs:
                row["ir_note"] = "not measured"
            elif key in failed:
                row["ir_note"] = "failed"
                print(f"cachegrind: {program} {run['name']}: {failed[key]}", file=sys.stderr)
            elif key in measured:
                try:
                    row["ir"] = instructions_per_op(measured[key])
                except BenchError as e:
                    row["ir_note"] = "failed"
                    print(f"cachegrind: {program} {run['name']}: {e}", file=sys.stderr)
            else:
                row["ir_note"] = "not measured"
            program_rows.append(row)
        by_name = {r["name"]: r for r in program_rows}
        for row in program_rows:
            target = find_baseline(row, runs)
            row["ratio"] = compare(row, by_name[target]) if target else ""
            if not row["ratio"] and is_baseline(row, runs):
                row["ratio"] = "baseline"
        rows.extend(program_rows)
    return rows


def render(rows, plain):
    lines = ["| Program | Benchmark | Wall time / iter | Instructions / op | Counters | vs baseline |",
             "|---|---|---:|---:|---|---|"]
    for row in rows:
        if row["error"] is not None:
            wall, counters = "—", f"error: {row['error']}"
        else:
            wall = format_wall(row["real_time"], row["time_unit"])
            counters = " ".join(f"{k}={format_count(v)}" for k, v in sorted(row["counters"].items()))
        ir = format_count(round(row["ir"])) if row["ir"] is not None else row["ir_note"]
        lines.append(f"| {row['program']} | {row['name']} | {wall} | {ir} | {counters} | {row['ratio']} |")
    for program, seconds, code, last in plain:
        note = last.replace("|", "/")
        if code != "0":
            note = f"exit {code}: {note}"
        lines.append(f"| {program} | (whole program) | {float(seconds):.2f} s | not measured | {note} | |")
    return lines


def read_plain(path):
    if path is None:
        return []
    with open(path, encoding="utf-8") as f:
        plain = [fields for fields in csv.reader(f, delimiter="\t") if fields]
    for fields in plain:
        if len(fields) != 4:
            raise BenchError(f"{path}: expected program, seconds, exit code, last line: {fields!r}")
    return plain


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("plan")
    p.add_argument("native_json")
    p.add_argument("--budget", type=float, default=2.0, help="seconds of cachegrind time per short run")
    t = sub.add_parser("table")
    t.add_argument("--runs", required=True)
    t.add_argument("--plain")
    t.add_argument("--skip", action="append", default=[], help="a program not run under cachegrind")
    t.add_argument("--header", default="")
    t.add_argument("--out")
    args = parser.parse_args(argv)
    try:
        if args.command == "plan":
            print("\n".join(plan(args.native_json, args.budget)))
            return 0
        native, measured, failed = read_runs(args.runs)
        lines = render(build_rows(native, measured, failed, set(args.skip)), read_plain(args.plain))
        text = (args.header + "\n\n" if args.header else "") + "\n".join(lines) + "\n"
        sys.stdout.write(text)
        if args.out:
            with open(args.out, "w", encoding="utf-8") as f:
                f.write(text)
        return 0
    except BenchError as e:
        print(f"bench_table: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
