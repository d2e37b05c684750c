#!/usr/bin/env python3
"""scripts/bench_table.py on fixture runs (tests/fixtures/bench): no benchmark or valgrind runs here."""

import contextlib
import io
import os
import re
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "bench")
sys.path.insert(0, os.path.join(ROOT, "scripts"))

import bench_table  # noqa: E402


def fixture(name):
    return os.path.join(FIXTURES, name)


class CachegrindOutput(unittest.TestCase):
    def test_reads_ir_from_the_summary(self):
        for name, expected in [("index.20.cg", 4020000), ("brute.10.cg", 4063000), ("cachesim.cg", 4010000)]:
            with self.subTest(name):
                self.assertEqual(bench_table.read_cachegrind_ir(fixture(name)), expected)

    def test_an_unfinished_or_missing_file_is_an_error(self):
        for name in ["unfinished.cg", "no-such-file.cg"]:
            with self.subTest(name), self.assertRaises(bench_table.BenchError):
                bench_table.read_cachegrind_ir(fixture(name))


class BenchmarkJson(unittest.TestCase):
    def test_runs_leave_out_aggregates_and_keep_errors_and_counters(self):
        runs = {r["name"]: r for r in bench_table.read_benchmark_json(fixture("native.json"))}
        self.assertEqual(sorted(runs), ["BM_Find/brute", "BM_Find/index", "BM_Step"])
        self.assertEqual(runs["BM_Find/index"]["iterations"], 7000000)
        self.assertEqual(runs["BM_Find/index"]["counters"], {"found_per_query": 7.5})
        self.assertEqual(runs["BM_Step"]["error"], "the survivor died during the benchmark")
        self.assertIsNone(runs["BM_Find/brute"]["error"])
        render = {r["name"]: r for r in bench_table.read_benchmark_json(fixture("render.json"))}
        self.assertEqual(render["BM_Frame/merged:1/min_time:3.000/real_time"]["counters"], {"draws": 12, "fps": 100.0, "instances": 300})

    def test_a_file_that_is_not_benchmark_output_is_an_error(self):
        with self.assertRaises(bench_table.BenchError):
            bench_table.read_benchmark_json(fixture("index.20.cg"))


class Measurement(unittest.TestCase):
    def test_set_up_cancels_out_in_either_order(self):
        for runs in [[(10, 4010000), (20, 4020000)], [(20, 4020000), (10, 4010000)]]:
            with self.subTest(runs):
                self.assertEqual(bench_table.instructions_per_op(runs), 1000)

    def test_one_run_or_equal_counts_cannot_give_a_figure(self):
        for runs in [[(10, 4010000)], [(10, 4010000), (10, 4010100)]]:
            with self.subTest(runs), self.assertRaises(bench_table.BenchError):
                bench_table.instructions_per_op(runs)

    def test_iteration_counts_fit_the_budget_within_bounds(self):
        cases = [  # real time, unit, budget seconds, iterations
            (100, "ns", 2.0, bench_table.MAX_ITERATIONS),
            (200, "us", 2.0, 200),
            (4, "ms", 2.0, 10),
            (3, "s", 2.0, bench_table.MIN_ITERATIONS),
        ]
        for real_time, unit, budget, expected in cases:
            with self.subTest(real_time=real_time, unit=unit):
                self.assertEqual(bench_table.cachegrind_iterations(real_time, unit, budget), expected)

    def test_the_filter_selects_exactly_one_name(self):
        names = ["BM_Frame/merged:0", "BM_Frame/merged:0/iterations:20", "BM_Frame/merged:0/extra",
                 "BM_Decimal.Add(1)", "BM_DecimalXAdd(1)", "BM_Decimal.Add(1)/iterations:x"]
        cases = [
            ("BM_Frame/merged:0", ["BM_Frame/merged:0", "BM_Frame/merged:0/iterations:20"]),
            ("BM_Decimal.Add(1)", ["BM_Decimal.Add(1)"]),
        ]
        for name, expected in cases:
            with self.subTest(name):
                pattern = re.compile(bench_table.filter_regex(name))
                self.assertEqual([n for n in names if pattern.search(n)], expected)

    def test_plan_lists_the_benchmarks_that_ran(self):
        lines = bench_table.plan(fixture("native.json"), 2.0)
        self.assertEqual([line.split("\t")[0] for line in lines], ["BM_Find/brute", "BM_Find/index"])


class Baselines(unittest.TestCase):
    def runs(self, *names_and_labels):
        return [{"name": n, "label": label} for n, label in names_and_labels]

    def test_baseline_by_name_or_label(self):
        cases = [  # runs, the run asked about, its baseline
            ([("Find/brute", ""), ("Find/index", "")], "Find/index", "Find/brute"),
            ([("Find/baseline", ""), ("Find/grid", "")], "Find/grid", "Find/baseline"),
            ([("Find/brute", ""), ("Find/index", "")], "Find/brute", None),
            ([("Other/brute", ""), ("Find/index", "")], "Find/index", None),
            ([("Draw/merged:0", ""), ("Draw/merged:1", "baseline=Draw/merged:0")], "Draw/merged:1", "Draw/merged:0"),
            ([("Plain", "")], "Plain", None),
            ([("Draw/merged:0/real_time", ""), ("Draw/merged:1/real_time", "baseline=Draw/merged:0")],
             "Draw/merged:1/real_time", "Draw/merged:0/real_time"),
        ]
        for names, asked, expected in cases:
            with self.subTest(asked=asked, runs=names):
                runs = self.runs(*names)
                run = next(r for r in runs if r["name"] == asked)
                self.assertEqual(bench_table.find_baseline(run, runs), expected)

    def test_a_label_naming_no_single_benchmark_is_an_error(self):
        for label in ["baseline=Draw/merged:9", "baseline=Draw"]:
            runs = self.runs(("Draw/merged:1", label), ("Draw/merged:2", ""))
            with self.subTest(label), self.assertRaises(bench_table.BenchError):
                bench_table.find_baseline(runs[0], runs)


class Table(unittest.TestCase):
    def make_table(self, cachegrind_file=fixture):
        with tempfile.TemporaryDirectory() as folder:
            runs = os.path.join(folder, "runs.tsv")
            plain = os.path.join(folder, "plain.tsv")
            out = os.path.join(folder, "table.md")
            with open(runs, "w", encoding="utf-8") as f:
                f.write(f"find_bench\tnative\t{fixture('native.json')}\n")
                for variant in ["brute", "index"]:
                    for n in [10, 20]:
                        f.write(f"find_bench\tcachegrind\t{fixture(f'{variant}.{n}.json')}\tBM_Find/{variant}\t"
                                f"{cachegrind_file(f'{variant}.{n}.cg')}\n")
                f.write(f"render_bench\tnative\t{fixture('render.json')}\n")
            with open(plain, "w", encoding="utf-8") as f:
                f.write("store_bench\t12.5\t0\tall 100000 writes | max 1.9 ms\n")
                f.write("autoplay_bench\t30.0\t1\tautoplay: 50 waves, 900x real time\n")
            printed = io.StringIO()
            with contextlib.redirect_stdout(printed), contextlib.redirect_stderr(io.StringIO()):
                code = bench_table.main(["table", "--runs", runs, "--plain", plain, "--skip", "render_bench",
                                         "--header", "load: 1.00", "--out", out])
            with open(out, encoding="utf-8") as f:
                written = f.read()
        self.assertEqual(code, 0)
        self.assertEqual(written, printed.getvalue())
        return written

    def row(self, table, program, benchmark):
        for line in table.splitlines():
            cells = [c.strip() for c in line.strip("|").split("|")]
            if cells[:2] == [program, benchmark]:
                return cells
        self.fail(f"no row for {program} {benchmark} in\n{table}")

    def test_rows_carry_time_instructions_counters_and_ratios(self):
        table = self.make_table()
        self.assertTrue(table.startswith("load: 1.00\n"))
        cases = [  # program, benchmark, wall, instructions, counters, ratio
            ("find_bench", "BM_Find/brute", "580 ns", "6,300", "found_per_query=7.5", "baseline"),
            ("find_bench", "BM_Find/index", "100 ns", "1,000", "found_per_query=7.5",
             "vs brute: 6.3× fewer instructions, 5.8× faster"),
            ("find_bench", "BM_Step", "—", "—", "error: the survivor died during the benchmark", ""),
            ("render_bench", "BM_Frame/merged:0/min_time:3.000/real_time", "25 ms", "not measured", "draws=480 fps=40 instances=300",
             "baseline"),
            ("render_bench", "BM_Frame/merged:1/min_time:3.000/real_time", "10 ms", "not measured", "draws=12 fps=100 instances=300",
             "vs merged:0: 2.5× faster"),
            ("store_bench", "(whole program)", "12.50 s", "not measured", "all 100000 writes / max 1.9 ms", ""),
            ("autoplay_bench", "(whole program)", "30.00 s", "not measured",
             "exit 1: autoplay: 50 waves, 900x real time", ""),
        ]
        for program, benchmark, *expected in cases:
            with self.subTest(benchmark=benchmark):
                self.assertEqual(self.row(table, program, benchmark)[2:], expected)

    def test_wall_times_take_the_largest_fitting_unit(self):
        cases = [(25518, "ns", "25.5 us"), (580, "ns", "580 ns"), (0.4, "ns", "0.4 ns"), (1500, "ms", "1.5 s"),
                 (40.3, "ms", "40.3 ms"), (0.25, "ms", "250 us"), (4000, "s", "4000 s"), (999.9, "ns", "1 us")]
        for value, unit, expected in cases:
            with self.subTest(value=value, unit=unit):
                self.assertEqual(bench_table.format_wall(value, unit), expected)

    def test_a_failed_cachegrind_run_leaves_the_time_ratio(self):
        table = self.make_table(lambda name: fixture("unfinished.cg" if name == "index.20.cg" else name))
        self.assertEqual(self.row(table, "find_bench", "BM_Find/index")[3:], ["failed", "found_per_query=7.5",
                                                                             "vs brute: 5.8× faster"])
        self.assertEqual(self.row(table, "find_bench", "BM_Find/brute")[3], "6,300")

    def test_ratios_read_as_faster_or_slower(self):
        for ratio, expected in [(0.5, "2.0× slower"), (0.96, "1.04× slower"), (1.0, "1.00× faster"), (6.3, "6.3× faster")]:
            with self.subTest(ratio):
                self.assertEqual(bench_table.format_ratio(ratio, "faster", "slower"), expected)

    def test_the_baseline_is_named_by_what_differs(self):
        cases = [
            ("Find/brute", "Find/index", "brute"),
            ("Draw/merged:0/min_time:3.000/real_time", "Draw/merged:1/min_time:3.000/real_time", "merged:0"),
            ("BM_Brute", "BM_Grid", "BM_Brute"),
        ]
        for base, row, expected in cases:
            with self.subTest(base):
                self.assertEqual(bench_table.short_name(base, row), expected)


if __name__ == "__main__":
    unittest.main()
