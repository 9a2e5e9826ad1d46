#!/usr/bin/env python3
"""The balance lab: bots play the real game headless (`yolkworks --bot`), and this tool lists their runs, draws
their page and keeps the pacing record of the tests.

    tools/balance.py jobs EXE RUNS_DIR [--seeds 1 2 3] [--hours 6] [--strategies ...] [--ads grant none]
                                       [--from PREFS.json]
        prints one command line per run (scripts/balance-run.sh ...): for xargs -P, GNU parallel over several
        hosts or a cluster's job array; each writes RUNS_DIR/<strategy>-<ads>-seed<S>.json, playing from a
        fresh save or from a copy of PREFS.json
    /usr/bin/python3 tools/balance.py page RUNS_DIR [--base BASE_RUNS_DIR --base-name NAME] [--wall S]
                                         [--out docs/balance]
        draws the plots (PNG) and writes index.md from the reports; needs Debian's matplotlib, which lives
        with /usr/bin/python3 (scripts/setup-balance.sh installs it)
    tools/balance.py record EXE [--out tests/driver/pacing/cheapest_seed1.json]
        plays the pacing run and writes the record that the Pacing test compares with

`make balance` runs all three (scripts/balance.sh); `make balance BASE=<commit>` also builds and runs that commit
and shows both; `make pacing-record` updates the record after an intended economy change.
"""

import argparse
import glob
import json
import os
import shlex
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
STRATEGIES = ["cheapest", "payback", "collect"]
ADS = ["grant", "none"]
RECORD_FILE = os.path.join(ROOT, "tests", "driver", "pacing", "cheapest_seed1.json")
# The pacing record's run: the cheapest-first player without advertisements, one seed, two game hours.
RECORD_RUN = {"strategy": "cheapest", "ads": "none", "seed": 1, "seconds": 7200}

MILESTONE_LABELS = {
    "EggProcessing 1": "first processing machine",
    "EggWhiteProduct 1": "protein powder line",
    "EggWhiteProduct 2": "face mask line",
    "EggWhiteProduct 3": "protein bar line",
    "EggYolkProduct 4": "mayonnaise line",
    "EggYolkProduct 5": "egg tart line",
    "EggYolkProduct 6": "cookie line",
    "fully built": "fully built factory",
    "everything bought": "everything bought",
}
# The machines in the order the factory lists them (the first roost and arm come with a fresh save).
MACHINES = ([f"HenRoost {i}" for i in range(1, 4)] + [f"CollectArm {i}" for i in range(1, 11)] +
            [f"EggProcessing {i}" for i in range(1, 4)] + [f"EggWhiteProduct {i}" for i in range(1, 4)] +
            [f"EggYolkProduct {i}" for i in range(4, 7)])
# The attributes in the order the upgrade windows list them, machine by machine.
ATTRIBUTES = (["FrequencyOfChickens 1", "NumberOfEggs 1", "ArmWorkingSpeed 1"] +
              [f"Processing{a} {i}" for i in range(1, 4) for a in ("StorageLimit", "WorkProcess")] +
              [f"{a} {i}" for i in range(1, 4) for a in ("EggWhiteStorageLimit", "ProductWorkProcess", "EggWhiteSalePrice")] +
              [f"{a} {i}" for i in range(4, 7) for a in ("EggYolkStorageLimit", "ProductWorkProcess", "EggYolkSalePrice")])
COLOURS = {"cheapest": "tab:blue", "payback": "tab:orange", "collect": "tab:green"}
# Each strategy's row in a dot chart sits a little apart, so that the three do not hide each other.
OFFSETS = {"cheapest": -0.25, "payback": 0.0, "collect": 0.25}


def run_name(strategy, ads, seed):
    return f"{strategy}-{ads}-seed{seed}"


# ---------------------------------------------------------------------------------------------------- jobs

def longest_first(run):
    """A run's place in the queue. The runs that build the factory soonest take longest (its fully built frame is
    the dearest): watching advertisements builds it sooner, and the idle player never builds it. They start
    first, so that no long run starts last while the other cores have nothing left to do."""
    strategy, ads, _ = run
    return (strategy == "collect", ads != "grant")


def jobs(args):
    runner = os.path.join(ROOT, "scripts", "balance-run.sh")
    seconds = int(round(args.hours * 3600))
    runs = [(strategy, ads, seed) for strategy in args.strategies for ads in args.ads for seed in args.seeds]
    for strategy, ads, seed in sorted(runs, key=longest_first):
        report = os.path.abspath(os.path.join(args.runs, run_name(strategy, ads, seed) + ".json"))
        start = ["--from", os.path.abspath(args.start)] if args.start else []
        command = [runner, os.path.abspath(args.exe), report, *start, "--bot", strategy, "--ads", ads, "--seed", str(seed),
                   "--seconds", str(seconds)]
        print(" ".join(shlex.quote(c) for c in command))


# ---------------------------------------------------------------------------------------------------- record

def machine_times(report):
    return [{"machine": f"{p['type']} {p['id']}", "time": p["time"]}
            for p in report["purchases"] if p["kind"] == "machine"]


def record(args):
    with tempfile.TemporaryDirectory(prefix="yolk-pacing-") as scratch:
        report_file = os.path.join(scratch, "report.json")
        command = [args.exe, "--headless", "--bot", RECORD_RUN["strategy"], "--ads", RECORD_RUN["ads"],
                   "--seed", str(RECORD_RUN["seed"]), "--seconds", str(RECORD_RUN["seconds"]),
                   "--save-dir", os.path.join(scratch, "save"), "--bot-report", report_file]
        done = subprocess.run(command, capture_output=True, text=True, check=False)
        if done.returncode != 0:
            sys.exit("balance.py record: the run failed:\n" + done.stdout[-2000:] + done.stderr[-2000:])
        with open(report_file) as f:
            report = json.load(f)
    pacing = {
        "about": "The cheapest-first bot without advertisements, seed 1, two game hours from a fresh save: its "
                 "milestones and the time it bought each machine. The Pacing test fails when the game differs; "
                 "after an intended economy change, `make pacing-record` writes this file again.",
        "run": RECORD_RUN,
        "milestones": report["milestones"],
        "machines": machine_times(report),
        "purchases": len(report["purchases"]),
    }
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "w") as f:
        json.dump(pacing, f, indent=1)
        f.write("\n")
    print(f"balance.py record: wrote {os.path.relpath(args.out, ROOT)}: {len(report['purchases'])} purchases")
    for m in report["milestones"]:
        print(f"  {m['name']:<18} {clock(m['time'])}")


# ---------------------------------------------------------------------------------------------------- page

def clock(seconds):
    """Game time as h:mm:ss (m:ss below an hour); a dash when the milestone was not reached."""
    if seconds is None:
        return "—"
    sign = "−" if seconds < 0 else ""
    s = int(round(abs(seconds)))
    h, rest = divmod(s, 3600)
    m, s = divmod(rest, 60)
    return f"{sign}{h}:{m:02d}:{s:02d}" if h else f"{sign}{m}:{s:02d}"


def load_runs(folder):
    """Reports by (strategy, ads), each a list ordered by seed; wall seconds summed over the runs."""
    runs, wall = {}, 0.0
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        if path.endswith(".wall.json"):
            continue
        with open(path) as f:
            report = json.load(f)
        runs.setdefault((report["strategy"], report["ads"]), []).append(report)
        try:
            with open(path + ".wall.json") as f:
                wall += json.load(f)["wallMs"] / 1000.0
        except (OSError, ValueError, KeyError):
            pass
    for reports in runs.values():
        reports.sort(key=lambda r: r["seed"])
    return runs, wall


def combos(runs):
    return [(s, a) for s in STRATEGIES for a in ADS if (s, a) in runs]


def median_time(reports, name):
    """The median over seeds of a milestone's time, and how many seeds reached it."""
    times = [m["time"] for r in reports for m in r["milestones"] if m["name"] == name and m["time"] is not None]
    return (statistics.median(times) if times else None), len(times)


def milestone_cell(now, base, name):
    value, reached = median_time(now, name)
    text = clock(value)
    if 0 < reached < len(now):
        text += f" ({reached}/{len(now)})"
    if base is None:
        return text
    before, _ = median_time(base, name)
    if value is None and before is None:
        return text
    difference = "" if value is None or before is None else f", {'+' if value >= before else ''}{clock(value - before)}"
    return f"{text} (base {clock(before)}{difference})"


def milestone_table(runs, base_runs):
    keys = combos(runs)
    lines = ["| milestone | " + " | ".join(f"{s}, ads {a}" for s, a in keys) + " |",
             "|---|" + "---|" * len(keys)]
    for name, label in MILESTONE_LABELS.items():
        cells = [milestone_cell(runs[k], base_runs.get(k) if base_runs else None, name) for k in keys]
        lines.append(f"| {label} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def money(value):
    for limit, suffix in ((1e12, "T"), (1e9, "B"), (1e6, "M"), (1e3, "K")):
        if abs(value) >= limit:
            return f"{value / limit:.3g}{suffix}"
    return f"{value:.3g}"


def end_table(runs):
    """Where each run stood at its limit: what was left, and how long its cheapest remaining level would take at
    the gold it really earned per second over its last ten minutes."""
    lines = ["| run | game time | gold | income figure/s | earned/s | machines | levels left | cheapest left |",
             "|---|---|---|---|---|---|---|---|"]
    for key in combos(runs):
        r = runs[key][0]
        end = r["end"]
        rates = earned_rate(r)[1]
        earned = rates[-1] if rates else 0.0
        left = sorted(end.get("offersLeft", []), key=lambda o: o["price"])
        cheapest = "—"
        if left:
            o = left[0]
            cheapest = f"{o['offer']} level {o['level'] + 1}: {money(o['price'])}"
            if earned > 0:
                cheapest += f" ({clock(o['price'] / earned)} of earnings)"
        lines.append(f"| {key[0]}, ads {key[1]}, seed {r['seed']} | {clock(r['endTime'])} | {money(end['gold'])} | "
                     f"{money(end.get('factoryIncome', end['income']))} | {money(earned)} | {end['machinesBought']}/22 | {end['levelsLeft']} | "
                     f"{cheapest} |")
    return "\n".join(lines)


def biggest_gaps(runs, count=3):
    lines = []
    for key in combos(runs):
        r = runs[key][0]
        gaps = sorted(r["idleGaps"], key=lambda g: -g["seconds"])[:count]
        if not gaps:
            continue
        parts = []
        for g in gaps:
            bought = next((p for p in r["purchases"] if p["time"] == g["to"]), None)
            what = f"{bought['type']} {bought['id']}" + (f" level {bought['level']}" if "level" in bought else "") \
                if bought else "?"
            parts.append(f"{clock(g['seconds'])} before {what} at {clock(g['to'])}")
        lines.append(f"- {key[0]}, ads {key[1]}: " + "; ".join(parts))
    return "\n".join(lines)


def earned_rate(report, window=600.0):
    """Gold earned per second as the run measured it: the change of gold + coin + everything spent so far (and
    the flying bonus's cash with it) over the previous `window` seconds, at each sample."""
    purchases = report["purchases"]
    spent, j, points = 0.0, 0, []
    for s in report["samples"]:
        while j < len(purchases) and purchases[j]["time"] <= s["time"]:
            spent += purchases[j]["price"]
            j += 1
        points.append((s["time"], s["gold"] + s["coin"] + spent))
    xs, ys, k = [], [], 0
    for t, earned in points:
        while points[k][0] < t - window:
            k += 1
        if t - points[k][0] >= window / 2 and earned > points[k][1]:
            xs.append(t / 3600)
            ys.append((earned - points[k][1]) / (t - points[k][0]))
    return xs, ys


def plot_pages(runs, base_runs, base_name, out):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    def panels(title, height=4.8):
        figure, axes = plt.subplots(1, 2, figsize=(13, height), sharey=True)
        figure.suptitle(title)
        return figure, dict(zip(ADS, axes))

    def each_run(draw, first_seed_only=False):
        """Calls draw(axis, report, style) for every run, the base's faded behind."""
        sets = [(base_runs, {"alpha": 0.35, "linestyle": "--"}, f" ({base_name})")] if base_runs else []
        sets.append((runs, {"alpha": 0.9, "linestyle": "-"}, ""))
        for which, style, suffix in sets:
            for (strategy, ads), reports in sorted(which.items()):
                for i, report in enumerate(reports[:1] if first_seed_only else reports):
                    draw(axes[ads], report, dict(style, color=COLOURS[strategy],
                                                 label=(strategy + suffix) if i == 0 else None,
                                                 linewidth=1.6 if i == 0 else 0.7))

    def finish(figure, name, ylabel, log=True):
        for ads, axis in axes.items():
            axis.set_title(f"advertisements {'watched' if ads == 'grant' else 'never watched'}")
            axis.set_xlabel("game time (hours)")
            axis.grid(True, which="both", alpha=0.25)
            if log:
                axis.set_yscale("log")
            axis.legend(loc="best", fontsize=8)
        axes["grant"].set_ylabel(ylabel)
        figure.tight_layout()
        figure.savefig(os.path.join(out, name), dpi=90)
        plt.close(figure)

    def series(report, key):
        points = [(s["time"] / 3600, s[key]) for s in report["samples"] if s[key] > 0]
        return [p[0] for p in points], [p[1] for p in points]

    figure, axes = panels("Gold in hand (after purchases)")
    each_run(lambda ax, r, st: ax.plot(*series(r, "gold"), **st))
    finish(figure, "gold.png", "gold")

    figure, axes = panels("Income per second (the game's own figure for the factory)")
    each_run(lambda ax, r, st: ax.plot(*series(r, "factoryIncome"), **st))
    finish(figure, "income.png", "income per second")

    figure, axes = panels("Gold earned per second, measured over the previous ten minutes")
    each_run(lambda ax, r, st: ax.plot(*earned_rate(r), **st))
    finish(figure, "earned.png", "gold earned per second")

    figure, axes = panels("Time to each machine")

    def machines(ax, r, st):
        bought = {f"{p['type']} {p['id']}": p["time"] / 3600 for p in r["purchases"] if p["kind"] == "machine"}
        xs = [bought[m] for m in MACHINES if m in bought]
        ys = [MACHINES.index(m) for m in MACHINES if m in bought]
        faded = st["alpha"] < 0.5
        st = dict(st, linestyle="none", marker="o", markersize=4 if faded else 3)
        if faded:
            st["markerfacecolor"] = "none"
        ax.plot(xs, ys, **st)

    each_run(machines)
    for axis in axes.values():
        axis.set_yticks(range(len(MACHINES)))
        axis.set_yticklabels(MACHINES, fontsize=7)
    finish(figure, "machines.png", "machine", log=False)

    figure, axes = panels("Time to each upgrade level (first seed; one dot a level)", height=7)

    def attribute_levels(ax, r, st):
        points = [(p["time"] / 3600, ATTRIBUTES.index(f"{p['type']} {p['id']}") + OFFSETS[r["strategy"]])
                  for p in r["purchases"] if p["kind"] == "upgrade" and f"{p['type']} {p['id']}" in ATTRIBUTES]
        st = {k: v for k, v in st.items() if k not in ("linestyle", "linewidth")}
        ax.scatter([x for x, _ in points], [y for _, y in points], s=5, **st)

    each_run(attribute_levels, first_seed_only=True)
    for axis in axes.values():
        axis.set_yticks(range(len(ATTRIBUTES)))
        axis.set_yticklabels(ATTRIBUTES, fontsize=6)
    finish(figure, "upgrades.png", "attribute", log=False)

    figure, axes = panels("Upgrade levels bought over time")

    def levels(ax, r, st):
        times = [p["time"] / 3600 for p in r["purchases"] if p["kind"] == "upgrade"]
        ax.step([0] + times, range(len(times) + 1), where="post", **st)

    each_run(levels)
    finish(figure, "levels.png", "levels bought", log=False)

    figure, axes = panels("Idle time before each purchase")

    def gaps(ax, r, st):
        points = [(g["to"] / 3600, g["seconds"]) for g in r["idleGaps"] if g["seconds"] > 0]
        st = {k: v for k, v in st.items() if k != "linestyle"}
        ax.scatter([p[0] for p in points], [p[1] for p in points], s=8, **st)

    each_run(gaps)
    finish(figure, "gaps.png", "seconds since the previous purchase")


def page(args):
    runs, wall = load_runs(args.runs)
    if not runs:
        sys.exit(f"balance.py page: no reports in {args.runs}")
    base_runs, base_wall = load_runs(args.base) if args.base else (None, 0.0)
    os.makedirs(args.out, exist_ok=True)
    plot_pages(runs, base_runs, args.base_name, args.out)
    reports = [r for rs in runs.values() for r in rs] + [r for rs in (base_runs or {}).values() for r in rs]
    game_seconds = sum(r["endTime"] for r in reports)
    seeds = sorted({r["seed"] for r in reports})
    lines = [
        "# Balance lab",
        "",
        "Bots play the real game headless from a fresh save through the player's input only (the script "
        "runner's clicks; `yolkworks --bot`), each strategy with advertisements watched (`--ads grant`: the "
        "flying bonus every minute, free levels) and never watched (`--ads none`). `make balance` writes this "
        "page; `make balance BASE=<commit>` adds that commit's runs, faded in the plots and as `base` in the "
        "tables.",
        "",
        "- **cheapest**: buys the cheapest offer in sight as soon as it can.",
        "- **payback**: buys the offer that pays back its price soonest, from the share of income the same "
        "offer (or kind) added when last bought, as the game's income figure showed it.",
        "- **collect**: an idle player who taps Collect every half minute and buys nothing.",
        "",
        f"Seeds {', '.join(map(str, seeds))}; times are game time, the median over the seeds "
        "(`(k/n)`: only k of n seeds got there before the limit).",
        "",
        "## Milestones",
        "",
        milestone_table(runs, base_runs),
        "",
        "## At the limit",
        "",
        end_table(runs),
        "",
        "## The longest waits (first seed)",
        "",
        biggest_gaps(runs),
        "",
        "## Plots",
        "",
        "![Gold over game time](gold.png)",
        "",
        "![Income per second over game time](income.png)",
        "",
        "![Gold earned per second over game time](earned.png)",
        "",
        "![Time to each machine](machines.png)",
        "",
        "![Time to each upgrade level](upgrades.png)",
        "",
        "![Upgrade levels bought over time](levels.png)",
        "",
        "![Idle time before each purchase](gaps.png)",
        "",
        "## The runs",
        "",
        f"{len(reports)} runs, {game_seconds / 3600:.0f} game hours in all, "
        f"{(wall + base_wall):.0f} s of run time summed over the runs"
        + (f" ({game_seconds / (wall + base_wall):.0f} game seconds a second)" if wall + base_wall > 0 else "")
        + (f"; the whole `make balance` took {args.wall:.0f} s of wall time" if args.wall else "") + ".",
        "Each run is one command line (`tools/balance.py jobs` prints them), so the README's recipes spread "
        "them over several hosts or a job array.",
        "",
    ]
    with open(os.path.join(args.out, "index.md"), "w") as f:
        f.write("\n".join(lines))
    print(f"balance.py page: wrote {os.path.relpath(os.path.join(args.out, 'index.md'), ROOT)} and its plots")


# ---------------------------------------------------------------------------------------------------- main

def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("jobs", help="print one command line per run")
    p.add_argument("exe")
    p.add_argument("runs")
    p.add_argument("--seeds", type=int, nargs="+", default=[1, 2, 3])
    p.add_argument("--hours", type=float, default=6.0)
    p.add_argument("--strategies", nargs="+", default=STRATEGIES, choices=STRATEGIES)
    p.add_argument("--ads", nargs="+", default=ADS, choices=ADS)
    p.add_argument("--from", dest="start", metavar="PREFS.json", help="play from a copy of this save")
    p.set_defaults(run=jobs)
    p = sub.add_parser("page", help="draw the plots and write index.md")
    p.add_argument("runs")
    p.add_argument("--base")
    p.add_argument("--base-name", default="base")
    p.add_argument("--wall", type=float, help="the wall seconds of the whole sweep, for the page")
    p.add_argument("--out", default=os.path.join(ROOT, "docs", "balance"))
    p.set_defaults(run=page)
    p = sub.add_parser("record", help="write the pacing record of the tests")
    p.add_argument("exe")
    p.add_argument("--out", default=RECORD_FILE)
    p.set_defaults(run=record)
    args = parser.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()
