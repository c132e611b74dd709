#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole-process timings of kestova-cli against glpsol on the same linear programs.

For each size it writes a portfolio (goal Moderate Growth, funds with random returns and splits,
minimums on a fifth of the funds, those that hold no cash; a fixed seed) with `kestova-cli
create`, and the same linear program as a CPLEX LP file for `glpsol --lp FILE --simplex -o OUT`, with the
minimums as bounds. It checks once that both find the same optimum, then runs the two programs
interleaved, pair after pair, and prints the medians, their ratio and kestova-cli's peak memory
(its maximum resident set, from a run under /usr/bin/time: a child spawned by this script would
count the script's own memory, which it shares until its exec), for `analyze --json` and for the
text output, and whether `analyze --json` meets its targets (JSON_TARGETS; a missed one makes the
exit status 1); and `report --pdf` against `analyze` of the same file. Then `explain` on portfolios
with a minimum on every fund, nearly all binding, against `analyze` of the same file and against
`glpsol --ranges` (the sensitivity report of the same program), with the growth from one size to
the next as an exponent (1 is linear), and whether it meets its targets (EXPLAIN_TARGETS, as
above). Then `analyze --json` and `explain` with both caps set (a risk score on every fund, at
most 7 % in one fund, an average risk of at most 3.5) against the same funds without caps, and
whether they meet their target (CAPS_TARGETS, as above). Then `analyze --json` on funds that all hold the goal's split (60/40/0, returns of 1 to
12 %, a $100 minimum each, $9,999,999 in all), whose stocks and bonds rows tie in the ratio test of
nearly every exchange, against glpsol, with its growth as an exponent, and `explain` on the same
funds as above (every minimum but one binds, and the optimum's basis holds one cap's slack a
rounding below 0). Then the window program
(offscreen, with a probe loaded into it: bench/WindowProbe.cpp): how long after its start the main
window is first painted, without a file and with portfolios of 1,000 and 10,000 funds (and 10,000
funds that all receive money, a minimum on each), and how long after a click on the analyze button
the results window is (also for 10,000 funds on the goal's split, above). `--sizes '' --report-sizes ''` times the window program alone. Not run by
CTest.

    bench/whole-process.py [--build DIR] [--sizes 10,100,1000,10000] [--pairs 11]
                           [--explain-sizes 1000,2000,5000,10000]
                           [--goal-split-sizes 2000,5000,10000] [--caps-sizes 10000]
                           [--no-window]

The build folder is DIR, else $KESTOVA_BUILD, else build/ beside bench/.
"""

import argparse
import json
import math
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

GOAL = {"name": "Moderate Growth", "stocks": 60, "bonds": 40, "cash": 0}
# Targets of analyze --json, by number of funds: at most this ratio to glpsol's time, at most this
# peak memory in MB. A small run is mostly the start of the process, which glpsol, a C program,
# makes with less to load.
JSON_TARGETS = {10: (1.05, 20), 100: (1.05, 20), 1000: (1.0, 30), 10000: (1.0, 64)}
# Targets of explain with every minimum binding, by number of funds: at most these ratios to
# analyze of the same file and to glpsol --ranges of the same program.
EXPLAIN_TARGETS = {10000: (3.0, 1.5)}
# The target of both caps set, by number of funds: analyze and explain each at most this ratio to
# the same command on the same funds without caps.
CAPS_TARGETS = {10000: 1.5}
SEED = 13
TO_INVEST = 5_000_000


def random_split(rng, with_cash):
    """Whole percentages of stocks, bonds and cash that add up to 100."""
    if with_cash:
        a, b = sorted(rng.sample(range(0, 101), 2))
        return a, b - a, 100 - b
    stocks = rng.randint(0, 100)
    return stocks, 100 - stocks, 0


def portfolio(count, seed):
    rng = random.Random(seed * 100_003 + count)
    funds = []
    for i in range(count):
        has_minimum = i % 5 == 4  # a fifth of the funds, and those hold no cash
        stocks, bonds, cash = random_split(rng, with_cash=not has_minimum)
        funds.append({
            "name": f"Fund {i + 1:05d}",
            "return": rng.randint(-200, 1500) / 100,
            "selected": True,
            "hasMinimum": has_minimum,
            "minimum": rng.randint(1, 10) * 100 if has_minimum else 0,
            "allocation": {"name": "Custom", "stocks": stocks, "bonds": bonds, "cash": cash},
        })
    return {"invested": 0, "toInvest": TO_INVEST, "goal": dict(GOAL), "funds": funds}


def binding_minimums(count, seed):
    """Funds with a small minimum each and returns of 1 to 15 %: the optimum holds nearly every one
    at its minimum, so explain relaxes each of them."""
    rng = random.Random(seed * 100_019 + count)
    funds = []
    for i in range(count):
        stocks, bonds, cash = random_split(rng, with_cash=True)
        funds.append({
            "name": f"Fund {i + 1:05d}",
            "return": rng.randint(100, 1500) / 100,
            "selected": True,
            "hasMinimum": True,
            "minimum": rng.randint(1, 10) * 10,
            "allocation": {"name": "Custom", "stocks": stocks, "bonds": bonds, "cash": cash},
        })
    goal = {"name": "Custom", "stocks": 60, "bonds": 30, "cash": 10}
    return {"invested": 0, "toInvest": TO_INVEST, "goal": goal, "funds": funds}


def goal_split_funds(count, seed):
    """Funds that all hold the goal's split, with returns of 1 to 12 % and a $100 minimum each: the
    stocks and bonds rows tie in the ratio test of nearly every exchange."""
    rng = random.Random(seed * 100_043 + count)
    funds = [{
        "name": f"Fund {i + 1:05d}",
        "return": rng.randint(100, 1200) / 100,
        "selected": True,
        "hasMinimum": True,
        "minimum": 100,
        "allocation": {"name": "Custom", "stocks": GOAL["stocks"], "bonds": GOAL["bonds"], "cash": GOAL["cash"]},
    } for i in range(count)]
    return {"invested": 0, "toInvest": 9_999_999, "goal": dict(GOAL), "funds": funds}


def capped_portfolio(count, seed):
    """portfolio() with a risk score on every fund, at most 7 % in one fund and an average risk of
    at most 3.5: the fund cap binds, and the optimum's mean score (3.24) stays below the risk cap.
    (A cap that divides the goal's 60 % or 40 % puts the last fund of a class exactly on the cap,
    a degenerate optimum that many relaxations must analyse afresh.)"""
    document = portfolio(count, seed)
    rng = random.Random(seed * 100_057 + count)
    for fund in document["funds"]:
        fund["riskScore"] = rng.randint(1, 7)
    document["maxFundShare"] = 7
    document["maxAverageRisk"] = 3.5
    return document


def without_caps(document):
    """The same funds and scores without either cap."""
    uncapped = dict(document)
    del uncapped["maxFundShare"]
    del uncapped["maxAverageRisk"]
    return uncapped


def number(value):
    return repr(float(value))


def term(coefficient, variable):
    return f" {'-' if coefficient < 0 else '+'} {number(abs(coefficient))} {variable}"


def linear_program(document):
    """The optimizer's program: the largest return with each asset class at most its goal's share
    of the total, each fund at least its minimum, and with caps each fund at most the cap on one
    fund's share of the total and the amounts' mean risk score at most the cap on it."""
    total = document["invested"] + document["toInvest"]
    funds = document["funds"]
    lines = ["Maximize", " obj:"]
    lines += [term(f["return"] / 100, f"x{i}") for i, f in enumerate(funds)]
    lines.append("Subject To")
    for key in ("stocks", "bonds", "cash"):
        lines.append(f" {key}:")
        lines += [term(f["allocation"][key] / 100, f"x{i}") for i, f in enumerate(funds)]
        lines.append(f" <= {number(document['goal'][key] / 100 * total)}")
    if document.get("maxAverageRisk"):
        # The mean score at most the cap: the sum of (score - cap) times each amount at most 0.
        lines.append(" risk:")
        lines += [term(f["riskScore"] - document["maxAverageRisk"], f"x{i}") for i, f in enumerate(funds)]
        lines.append(" <= 0")
    lines.append("Bounds")
    cap = document.get("maxFundShare", 0) / 100 * total
    for i, f in enumerate(funds):
        lower = number(f["minimum"]) if f["hasMinimum"] else "0"
        if cap:
            lines.append(f" {lower} <= x{i} <= {number(cap)}")
        elif f["hasMinimum"]:
            lines.append(f" x{i} >= {lower}")
    lines.append("End")
    return "\n".join(lines) + "\n"


def run(command, stdin=None):
    """Runs command to its end; returns (seconds, exit status)."""
    devnull = os.open(os.devnull, os.O_WRONLY)
    source = os.open(stdin, os.O_RDONLY) if stdin else os.open(os.devnull, os.O_RDONLY)
    try:
        actions = [(os.POSIX_SPAWN_DUP2, source, 0), (os.POSIX_SPAWN_DUP2, devnull, 1),
                   (os.POSIX_SPAWN_DUP2, devnull, 2)]
        start = time.perf_counter()
        pid = os.posix_spawn(command[0], command, os.environ, file_actions=actions)
        _, status = os.waitpid(pid, 0)
        elapsed = time.perf_counter() - start
    finally:
        os.close(devnull)
        os.close(source)
    return elapsed, os.waitstatus_to_exitcode(status)


def peak_memory(command, work):
    """command's maximum resident set in MB."""
    report = os.path.join(work, "peak.txt")
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + command, check=True, capture_output=True)
    with open(report, encoding="utf-8") as text:
        return int(text.read().split()[-1]) / 1024


def create(cli, json_file, prt):
    with open(json_file, "rb") as document:
        return subprocess.run([cli, "create", prt], stdin=document, capture_output=True, text=True)


def glpsol_optimum(glpsol, lp_file, work):
    # glpsol unlinks its output file before writing it: give it one of its own, never /dev/null.
    solution = os.path.join(work, "glpsol-solution.txt")
    subprocess.run([glpsol, "--lp", lp_file, "--simplex", "-o", solution], check=True, capture_output=True)
    with open(solution, encoding="utf-8") as text:
        match = re.search(r"Objective:\s+\S+\s+=\s+(\S+)", text.read())
    return float(match.group(1))


def kestova_optimum(cli, portfolio_file):
    done = subprocess.run([cli, "analyze", portfolio_file, "--json"], capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"analyze exits with {done.returncode}: {done.stderr.strip()}")
    return json.loads(done.stdout)["objective"]


def write_portfolio(cli, glpsol, document, name, work):
    """Writes document as NAME.prt with kestova-cli create and its program as NAME.lp. Returns the
    two paths, create's refusal (None when it wrote the file) and whether both programs find the
    same optimum (a difference is also printed)."""
    json_file = os.path.join(work, f"{name}.json")
    prt = os.path.join(work, f"{name}.prt")
    lp = os.path.join(work, f"{name}.lp")
    with open(json_file, "w", encoding="utf-8") as out:
        json.dump(document, out)
    with open(lp, "w", encoding="utf-8") as out:
        out.write(linear_program(document))
    created = create(cli, json_file, prt)
    if created.returncode != 0:
        return prt, lp, created.stderr.strip(), True
    ours, theirs = kestova_optimum(cli, prt), glpsol_optimum(glpsol, lp, work)
    agrees = abs(ours - theirs) <= 1e-6 * max(1.0, abs(theirs))
    if not agrees:
        print(f"{name}: kestova-cli's optimum {ours} is not glpsol's {theirs}", file=sys.stderr)
    return prt, lp, None, agrees


def written_portfolios(cli, glpsol, sizes, document_of, name, work, rows, empty_cells):
    """For each size, document_of(size, SEED) written by write_portfolio as NAME-SIZE: yields
    (size, .prt, .lp, whether the optimums agree); a size whose portfolio create refuses gets a row
    in rows instead, its refusal followed by empty_cells empty cells."""
    for count in sizes:
        prt, lp, refusal, agrees = write_portfolio(cli, glpsol, document_of(count, SEED), f"{name}-{count}", work)
        if refusal:
            rows.append(f"| {count:,} | refused: {refusal} |" + " |" * empty_cells)
            continue
        yield count, prt, lp, agrees


def milliseconds(seconds):
    return f"{seconds * 1000:.2f} ms"


def glpsol_solving(glpsol, lp_file, work):
    """glpsol solving the program and writing its solution, as analyze writes its result (into a
    file of the work folder: glpsol unlinks its output file before writing it)."""
    return [glpsol, "--lp", lp_file, "--simplex", "-o", os.path.join(work, "glpsol-output.txt")]


def interleaved(first, second, pairs):
    """Medians of first and second, run alternately (each leads every other pair)."""
    times = ([], [])
    run(first)
    run(second)  # warm the caches
    for i in range(pairs):
        order = (0, 1) if i % 2 == 0 else (1, 0)
        for which in order:
            seconds, status = run((first, second)[which])
            if status != 0:
                raise RuntimeError(f"{(first, second)[which]} exits with {status}")
            times[which].append(seconds)
    return statistics.median(times[0]), statistics.median(times[1])


def probed_window(gui, probe, mode, arguments, work):
    """Runs the window program with the probe; returns the milliseconds to the main window's first
    paint after the start and the others the probe printed: for mode analyze and limits from the
    click to the results window's, for limits also from the Limits click to its window's."""
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", KESTOVA_PROBE=mode, LD_PRELOAD=probe,
                       XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_RUNTIME_DIR=runtime)
    read, write = os.pipe()
    devnull = os.open(os.devnull, os.O_RDWR)
    actions = [(os.POSIX_SPAWN_DUP2, devnull, 0), (os.POSIX_SPAWN_DUP2, write, 1),
               (os.POSIX_SPAWN_DUP2, devnull, 2)]
    started = time.monotonic_ns()
    pid = os.posix_spawn(gui, [gui] + arguments, environment, file_actions=actions)
    os.close(write)
    os.close(devnull)
    with os.fdopen(read, encoding="utf-8") as probe_output:
        lines = dict(line.split() for line in probe_output if line.strip())
    _, status = os.waitpid(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0 or "main" not in lines:
        raise RuntimeError(f"the window program under the probe ({mode}) ends with status {status}")
    shown = (int(lines["main"]) - started) / 1e6
    return shown, {name: float(value) for name, value in lines.items() if name != "main"}


def placed_portfolio(count, seed):
    """The bench portfolio of count funds with every fund placed: a minimum of $100 on each, under
    a goal that holds some of every class, and money enough for all the minimums."""
    document = portfolio(count, seed)
    for fund in document["funds"]:
        fund.update(selected=True, hasMinimum=True, minimum=100)
    document.update(invested=200 * count, toInvest=0,
                    goal={"name": "Conservative Growth", "stocks": 40, "bonds": 40, "cash": 20})
    return document


def window_rows(build, files, analyzed, runs, work):
    """files: (what, .prt) pairs; the main window's start with each, the results window after the
    analyze click and the limits window after the Limits click. analyzed: the same pairs, for the
    results and limits windows alone."""
    gui = os.path.abspath(os.path.join(build, "app", "gui", "kestova"))
    probe = os.path.abspath(os.path.join(build, "bench", "libkestova_window_probe.so"))
    if not (os.access(gui, os.X_OK) and os.path.exists(probe)):
        return ["| (no window program or probe in the build: configure with -DKESTOVA_BENCH=ON) | |"]
    empty = [probed_window(gui, probe, "startup", [], work)[0] for _ in range(runs)]
    rows = [f"| main window shown after the start, no file | {statistics.median(empty):.1f} ms |"]
    for what, prt in files:
        opened = [probed_window(gui, probe, "startup", [prt], work)[0] for _ in range(runs)]
        results = [probed_window(gui, probe, "analyze", [prt], work)[1]["results"] for _ in range(runs)]
        limits = [probed_window(gui, probe, "limits", [prt], work)[1]["limits"] for _ in range(runs)]
        rows += [f"| main window shown after the start, {what} | {statistics.median(opened):.1f} ms |",
                 f"| results window shown after the analyze click, {what} | {statistics.median(results):.1f} ms |",
                 f"| What Limits the Return shown after the Limits click, {what} | {statistics.median(limits):.1f} ms |"]
    for what, prt in analyzed:
        results = [probed_window(gui, probe, "analyze", [prt], work)[1]["results"] for _ in range(runs)]
        limits = [probed_window(gui, probe, "limits", [prt], work)[1]["limits"] for _ in range(runs)]
        rows += [f"| results window shown after the analyze click, {what} | {statistics.median(results):.1f} ms |",
                 f"| What Limits the Return shown after the Limits click, {what} | {statistics.median(limits):.1f} ms |"]
    # With a minimum on every fund, nearly all of them binding: a relaxation for each.
    binding = os.path.join(build, "tests", "app", "written", "binding-minimums.prt")
    if os.path.exists(binding):
        limits = [probed_window(gui, probe, "limits", [binding], work)[1]["limits"] for _ in range(runs)]
        rows.append(f"| What Limits the Return shown after the Limits click, 1,000 funds, minimums binding "
                    f"({binding}) | {statistics.median(limits):.1f} ms |")
    return rows


def growth_exponent(previous, current):
    """The exponent of the growth of a time from previous to current, (size, seconds) pairs, as
    text; empty without a previous one. 1 is linear."""
    if previous is None:
        return ""
    return f"{math.log(current[1] / previous[1]) / math.log(current[0] / previous[0]):.2f}"


def explain_table(cli, glpsol, sizes, pairs, work, document_of=binding_minimums, name="binding"):
    """Rows of explain against analyze and glpsol --ranges on the portfolios document_of writes; the
    growth is the exponent of explain's time from the size before. Returns the rows, whether an
    optimum disagreed and whether a target was missed."""
    rows = []
    failed = False
    missed = False
    previous = None
    for count, prt, lp, agrees in written_portfolios(cli, glpsol, sizes, document_of, name, work, rows, 7):
        failed = failed or not agrees
        explained = subprocess.run([cli, "explain", prt, "--json"], capture_output=True, text=True, check=True)
        binding = sum(1 for limit in json.loads(explained.stdout)["limits"]
                      if limit["kind"] == "minimum" and limit["binds"])
        explain = [cli, "explain", prt]
        # glpsol writes its ranges report to a file of its own (as -o, never /dev/null).
        ranges = [glpsol, "--lp", lp, "--simplex", "--ranges", os.path.join(work, f"ranges-{count}.txt")]
        explain_time, analyze_time = interleaved(explain, [cli, "analyze", prt], pairs)
        _, ranges_time = interleaved(explain, ranges, pairs)
        growth = growth_exponent(previous, (count, explain_time))
        previous = (count, explain_time)
        verdict = ""
        if count in EXPLAIN_TARGETS:
            to_analyze, to_ranges = EXPLAIN_TARGETS[count]
            met = explain_time / analyze_time <= to_analyze and explain_time / ranges_time <= to_ranges
            verdict = f"{'met' if met else 'MISSED'} ({to_analyze}, {to_ranges})"
            missed = missed or not met
        rows.append(f"| {count:,} | {binding:,} | {milliseconds(explain_time)} | {milliseconds(analyze_time)} | "
                    f"{explain_time / analyze_time:.2f} | {milliseconds(ranges_time)} | "
                    f"{explain_time / ranges_time:.2f} | {growth} | {verdict} |")
    return rows, failed, missed


def caps_table(cli, glpsol, sizes, pairs, work):
    """Rows of analyze --json and explain with both caps set against the same without them.
    Returns the rows, whether an optimum disagreed and whether a target was missed."""
    rows = []
    failed = False
    missed = False
    for count, capped, _, agrees in written_portfolios(cli, glpsol, sizes, capped_portfolio, "capped", work, rows, 6):
        failed = failed or not agrees
        _, _, refusal, plain_agrees = write_portfolio(cli, glpsol, without_caps(capped_portfolio(count, SEED)),
                                                      f"uncapped-{count}", work)
        if refusal:
            rows.append(f"| {count:,} | refused: {refusal} |" + " |" * 6)
            continue
        failed = failed or not plain_agrees
        plain = os.path.join(work, f"uncapped-{count}.prt")
        verdicts = []
        cells = []
        for command in (["analyze", "--json"], ["explain"]):
            with_caps, without = interleaved([cli, command[0], capped] + command[1:],
                                             [cli, command[0], plain] + command[1:], pairs)
            ratio = with_caps / without
            cells += [milliseconds(with_caps), milliseconds(without), f"{ratio:.2f}"]
            if count in CAPS_TARGETS:
                met = ratio <= CAPS_TARGETS[count]
                missed = missed or not met
                verdicts.append("met" if met else "MISSED")
        verdict = f"{'/'.join(verdicts)} ({CAPS_TARGETS[count]})" if verdicts else ""
        rows.append(f"| {count:,} | " + " | ".join(cells) + f" | {verdict} |")
    return rows, failed, missed


def goal_split_table(cli, glpsol, sizes, pairs, work):
    """Rows of analyze --json against glpsol on funds that all hold the goal's split; the growth is
    the exponent of analyze's time from the size before. Returns the rows and whether an optimum
    disagreed."""
    rows = []
    failed = False
    previous = None
    for count, prt, lp, agrees in written_portfolios(cli, glpsol, sizes, goal_split_funds, "split", work, rows, 3):
        failed = failed or not agrees
        mine, reference = interleaved([cli, "analyze", prt, "--json"], glpsol_solving(glpsol, lp, work), pairs)
        growth = growth_exponent(previous, (count, mine))
        previous = (count, mine)
        rows.append(f"| {count:,} | {milliseconds(mine)} | {milliseconds(reference)} | {mine / reference:.2f} | "
                    f"{growth} |")
    return rows, failed


def print_table(title, header, rows):
    """A Markdown table of rows under title, or nothing when there are no rows."""
    if rows:
        print(f"{title}\n")
        print("| " + " | ".join(header) + " |")
        print("|" + "---|" * len(header))
        print("\n".join(rows) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.environ.get("KESTOVA_BUILD", os.path.join(here, "..", "build")))
    parser.add_argument("--sizes", default="10,100,1000,10000")
    parser.add_argument("--pairs", type=int, default=11)
    parser.add_argument("--report-sizes", default="10,100,1000",
                        help="sizes at which report --pdf is timed against analyze (empty: none)")
    parser.add_argument("--explain-sizes", default="1000,2000,5000,10000",
                        help="sizes at which explain is timed, every minimum binding (empty: none)")
    parser.add_argument("--goal-split-sizes", default="2000,5000,10000",
                        help="sizes at which analyze --json and explain are timed on funds of the goal's split (empty: none)")
    parser.add_argument("--caps-sizes", default="10000",
                        help="sizes at which analyze and explain with both caps are timed (empty: none)")
    parser.add_argument("--no-window", action="store_true", help="leave out the window program's timings")
    args = parser.parse_args()
    if args.pairs < 7:
        parser.error("--pairs must be at least 7")

    cli = os.path.abspath(os.path.join(args.build, "app", "cli", "kestova-cli"))
    glpsol = shutil.which("glpsol")
    if not os.access(cli, os.X_OK):
        sys.exit(f"no kestova-cli in {args.build}/app/cli: give the build folder with --build")
    if glpsol is None:
        sys.exit("glpsol is missing (Debian package glpk-utils)")
    sizes = [int(size) for size in args.sizes.split(",") if size]
    report_sizes = [int(size) for size in args.report_sizes.split(",") if size]
    explain_sizes = [int(size) for size in args.explain_sizes.split(",") if size]
    goal_split_sizes = [int(size) for size in args.goal_split_sizes.split(",") if size]
    caps_sizes = [int(size) for size in args.caps_sizes.split(",") if size]

    work = tempfile.mkdtemp(prefix="kestova-bench-")
    rows = {"json": [], "text": []}
    report_rows = []
    explain_rows = []
    goal_split_explain_rows = []
    goal_split_rows = []
    caps_rows = []
    window = []
    failed = False
    missed = False
    try:
        for count in sizes:
            prt, lp, refusal, agrees = write_portfolio(cli, glpsol, portfolio(count, SEED), f"funds-{count}", work)
            if refusal:
                for mode in rows:
                    rows[mode].append(f"| {count:,} | refused: {refusal} | | | |")
                continue
            failed = failed or not agrees
            for mode, extra in (("json", ["--json"]), ("text", [])):
                command = [cli, "analyze", prt] + extra
                mine, reference = interleaved(command, glpsol_solving(glpsol, lp, work), args.pairs)
                memory = peak_memory(command, work)
                verdict = ""
                if mode == "json" and count in JSON_TARGETS:
                    ratio, megabytes = JSON_TARGETS[count]
                    met = mine / reference <= ratio and memory <= megabytes
                    verdict = f" {'met' if met else 'MISSED'} (ratio {ratio}, {megabytes} MB) |"
                    missed = missed or not met
                rows[mode].append(f"| {count:,} | {milliseconds(mine)} | {milliseconds(reference)} | "
                                  f"{mine / reference:.2f} | {memory:.1f} MB |{verdict}")
            if count in report_sizes:
                command = [cli, "report", prt, "--pdf", os.path.join(work, f"funds-{count}.pdf")]
                report, analyze = interleaved(command, [cli, "analyze", prt], args.pairs)
                report_rows.append(f"| {count:,} | {milliseconds(report)} | {milliseconds(analyze)} | "
                                   f"{report / analyze:.1f} | {peak_memory(command, work):.1f} MB |")
        explain_rows, explain_failed, explain_missed = explain_table(cli, glpsol, explain_sizes, args.pairs, work)
        failed = failed or explain_failed
        missed = missed or explain_missed
        goal_split_rows, goal_split_failed = goal_split_table(cli, glpsol, goal_split_sizes, args.pairs, work)
        failed = failed or goal_split_failed
        goal_split_explain_rows, explain_failed, explain_missed = explain_table(
            cli, glpsol, goal_split_sizes, args.pairs, work, goal_split_funds, "split-explain")
        failed = failed or explain_failed
        missed = missed or explain_missed
        caps_rows, caps_failed, caps_missed = caps_table(cli, glpsol, caps_sizes, args.pairs, work)
        failed = failed or caps_failed
        missed = missed or caps_missed
        if not args.no_window:
            files = []
            for what, name, document in (("1,000 funds", "window-1000", portfolio(1000, SEED)),
                                         ("10,000 funds", "window-10000", portfolio(10000, SEED)),
                                         ("10,000 funds all placed", "window-10000-placed",
                                          placed_portfolio(10000, SEED))):
                json_file = os.path.join(work, f"{name}.json")
                prt = os.path.join(work, f"{name}.prt")
                with open(json_file, "w", encoding="utf-8") as out:
                    json.dump(document, out)
                create(cli, json_file, prt).check_returncode()
                files.append((what, prt))
            split = os.path.join(work, "window-10000-split.prt")
            with open(split + ".json", "w", encoding="utf-8") as out:
                json.dump(goal_split_funds(10000, SEED), out)
            create(cli, split + ".json", split).check_returncode()
            window = window_rows(args.build, files, [("10,000 funds on the goal's split", split)], args.pairs, work)
    finally:
        shutil.rmtree(work)

    print(f"Medians of {args.pairs} interleaved pairs; optimum of each size checked against glpsol.\n")
    for mode, title in (("json", "analyze --json"), ("text", "analyze (text)")):
        header = ["funds", "kestova-cli", "glpsol", "ratio", "kestova-cli peak memory"]
        print_table(f"kestova-cli {title} against glpsol --lp --simplex", header + ["target"] * (mode == "json"),
                    rows[mode])
    print_table("kestova-cli report --pdf against analyze (text) of the same file",
                ["funds", "report --pdf", "analyze", "ratio", "report peak memory"], report_rows)
    print_table("kestova-cli explain against analyze (text) of the same file and glpsol --ranges of the same "
                "program; a minimum on every fund",
                ["funds", "binding minimums", "explain", "analyze", "ratio", "glpsol --ranges", "ratio", "growth",
                 "target"], explain_rows)
    print_table("kestova-cli analyze --json against glpsol --lp --simplex, every fund on the goal's split "
                "(60/40/0), a $100 minimum each", ["funds", "kestova-cli", "glpsol", "ratio", "growth"],
                goal_split_rows)
    print_table("kestova-cli explain against analyze (text) and glpsol --ranges, every fund on the goal's split "
                "(60/40/0), a $100 minimum each",
                ["funds", "binding minimums", "explain", "analyze", "ratio", "glpsol --ranges", "ratio", "growth",
                 "target"], goal_split_explain_rows)
    print_table("kestova-cli with both caps (at most 7 % in one fund, an average risk of at most 3.5) against "
                "the same funds without caps",
                ["funds", "analyze --json", "without", "ratio", "explain", "without", "ratio", "target"], caps_rows)
    print_table(f"The window program (offscreen), medians of {args.pairs} runs", ["what", "time"], window)
    if missed:
        print("analyze --json or explain missed a target", file=sys.stderr)
    return 1 if failed or missed else 0


if __name__ == "__main__":
    sys.exit(main())
