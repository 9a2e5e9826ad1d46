#!/usr/bin/env python3
"""One table of the figures that say how fast the game is, from one build, so that a later change can be
compared side by side: headless speed, simulation frame (median and p99) and allocations for the three save
fixtures, the rendered fully built frame (also on one llvmpipe rasteriser thread), the browser's frame interval
as `make web-bench` last measured it, the start-up headless and in a window, and the peak memory.

    python3 tools/bench_report.py [BUILD_DIR]     (default build/default)

Everything but the browser's figure is measured here and now; on a shared machine, compare two builds in one run.
"""

import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FIXTURES = ["fresh", "mid", "full"]


def run_json(command, env=None):
    out = subprocess.run(command, capture_output=True, text=True, env=env, check=False)
    try:
        return json.loads(out.stdout)
    except json.JSONDecodeError:
        return None


def benchmark(build, program, name_filter, env=None):
    path = os.path.join(build, "bench", program)
    if not os.path.exists(path):
        return {}
    report = run_json([path, "--benchmark_filter=" + name_filter, "--benchmark_format=json"], env)
    return {b["name"]: b for b in (report or {}).get("benchmarks", [])}


def save_dir(fixture):
    folder = tempfile.mkdtemp(prefix="yolkworks-report-")
    save = os.path.join(ROOT, "bench", "fixtures", fixture, "prefs.json")
    if os.path.exists(save):
        shutil.copy(save, folder)
    return folder


def game_state(build, fixture, args, env=None, launcher=()):
    folder = save_dir(fixture)
    state_path = os.path.join(folder, "state.json")
    subprocess.run(list(launcher) + [os.path.join(build, "yolkworks"), "--save-dir", folder, "--state", state_path] + args,
                   capture_output=True, env=env, check=False)
    try:
        with open(state_path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, json.JSONDecodeError):
        return None
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def windowed_state(build, fixture):
    if shutil.which("xvfb-run"):
        return game_state(build, fixture, ["--seconds", "2"], launcher=["xvfb-run", "-a", "-s", "-screen 0 800x1400x24"])
    return game_state(build, fixture, ["--seconds", "2"], dict(os.environ, SDL_VIDEODRIVER="offscreen"))


# An hour of a player who collects every ten seconds and, once a minute, buys what the egg collection window
# offers: the script for the writes-per-hour figure.
def hour_of_play_script(folder):
    collect = "click Win_MainWindow/Root/Collect/btnCollect"
    lines = []
    for _ in range(60):
        for _ in range(6):
            lines += ["wait 9.5", collect]
        lines += ["open EggCollectionWindow", "wait 0.2"]
        lines += ["click Win_EggCollectionWindow/Root/BG/Upgrade/#%d/btnUp" % i for i in range(3)]
        lines += ["click Win_EggCollectionWindow/Root/BG/btnClose", "wait 0.5"]
    path = os.path.join(folder, "hour.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return path


def writes_per_hour(build, script=None):
    args = ["--headless", "--seconds", "3600", "--seed", "7"] + (["--script", script] if script else [])
    s = game_state(build, "mid", args)
    return s["saves"]["toDisk"] if s and s.get("saves") else None


# Written by `make web-bench`, which runs chromium; this report never does, so the figure is whatever that
# run measured, and says when.
WEB_BENCH = os.path.join(ROOT, "build", "web-bench.json")


def browser_frame_row():
    name = "browser frame interval, fully built, CPU 1x: median / p95 (ms)"
    try:
        with open(WEB_BENCH, encoding="utf-8") as f:
            web = json.load(f)
        full = web["fullyBuilt"]["1"]
        return (name, "%s / %s (make web-bench, %s)" % (cell(full["intervalMedianMs"], 2), cell(full["intervalP95Ms"], 2),
                                                         web["measuredAt"]))
    except (OSError, ValueError, KeyError, TypeError):
        return (name, "not measured (make web-bench)")


def median_of(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def cell(value, digits=1):
    if value is None:
        return "-"
    return ("{:,.%df}" % digits).format(value)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "default")
    rows = []

    # First, while no other child has run: the largest child so far is this one.
    game_state(build, "full", ["--headless", "--seconds", "120"])
    peak_mb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0

    game = benchmark(build, "bench_game", "HeadlessGame")
    for fixture in FIXTURES:
        b = next((v for k, v in game.items() if "/%s/" % fixture in k), {})
        rows.append(("headless speed, %s (x real time)" % fixture, cell(b.get("realTimeX"), 0)))
        rows.append(("simulation frame, %s: median / p99 (us)" % fixture,
                     "%s / %s" % (cell(b.get("frameMedianUs")), cell(b.get("frameP99Us")))))
        rows.append(("allocations per frame, %s" % fixture, cell(b.get("allocsPerFrame"), 3)))

    # The default view with culling on: the frame a player of the fully built factory sees.
    render = benchmark(build, "bench_render", "RenderFullFactoryFrame/0/1")
    full_frame = next(iter(render.values()), {})
    rows.append(("rendered fully built frame, 750x1334: median / p95 (ms)",
                 "%s / %s" % (cell(full_frame.get("median_ms"), 2), cell(full_frame.get("p95_ms"), 2))))
    # The same frame on one llvmpipe rasteriser thread: what filling pixels costs, which a machine with many
    # cores hides and a player's slow one does not.
    one_thread = benchmark(build, "bench_render", "RenderFullFactoryFrame/0/1", dict(os.environ, LP_NUM_THREADS="1"))
    one_thread_frame = next(iter(one_thread.values()), {})
    rows.append(("rendered fully built frame, LP_NUM_THREADS=1 (one llvmpipe thread): median / p95 (ms)",
                 "%s / %s" % (cell(one_thread_frame.get("median_ms"), 2), cell(one_thread_frame.get("p95_ms"), 2))))
    rows.append(browser_frame_row())

    headless = [game_state(build, "full", ["--headless", "--seconds", "0.05"]) for _ in range(5)]
    rows.append(("start-up headless, first frame (ms, median of 5)",
                 cell(median_of([s.get("firstFrameMs") for s in headless if s]))))

    # A real window on a virtual display, as a player's runs; SDL's offscreen driver (the fallback) makes a
    # window whose frames cost next to nothing, so its frame times say little.
    display = "Xvfb" if shutil.which("xvfb-run") else "SDL offscreen"
    windowed = [windowed_state(build, "full") for _ in range(3)]
    windows = [s["window"] for s in windowed if s and "window" in s]
    rows.append(("start-up in a window (%s), first picture (ms, median of 3)" % display,
                 cell(median_of([w.get("firstPictureMs") for w in windows]))))
    rows.append(("window frame (%s), fully built: median / p95 (ms)" % display,
                 "%s / %s" % (cell(median_of([w.get("frameMsMedian") for w in windows]), 2),
                              cell(median_of([w.get("frameMsP95") for w in windows]), 2))))

    rows.append(("peak RSS headless, fully built 120 s (MB)", cell(peak_mb)))

    # The saves of play: each one timed alone with its flushes, and the frames that make one.
    saves = benchmark(build, "bench_prefs", "BM_GameSave|BM_FrameWhileSaving")
    for fixture in ["mid", "full"]:
        b = next((v for k, v in saves.items() if k.startswith("BM_GameSave/%s/" % fixture)), {})
        rows.append(("one save with its flushes, %s: median / p99 / max (ms)" % fixture,
                     "%s / %s / %s" % (cell(b.get("medianMs"), 2), cell(b.get("p99Ms"), 2), cell(b.get("maxMs"), 2))))
    for mode, label in [("onTheFrame", "on the frame"), ("offTheFrame", "off the frame")]:
        b = next((v for k, v in saves.items() if k.startswith("BM_FrameWhileSaving/%s/" % mode)), {})
        rows.append(("headless frame that saves, %s: median / p99 / max (ms)" % label,
                     "%s / %s / %s" % (cell(b.get("saveFrameMedianMs"), 3), cell(b.get("saveFrameP99Ms"), 3),
                                       cell(b.get("saveFrameMaxMs"), 3))))
    scratch = tempfile.mkdtemp(prefix="yolkworks-report-")
    try:
        rows.append(("saves per hour of play, mid: left alone / collecting and buying",
                     "%s / %s" % (cell(writes_per_hour(build), 0),
                                  cell(writes_per_hour(build, hour_of_play_script(scratch)), 0))))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    width = max(len(name) for name, _ in rows)
    print("\n%-*s  %s" % (width, "figure", "value"))
    print("-" * (width + 24))
    for name, value in rows:
        print("%-*s  %s" % (width, name, value))


if __name__ == "__main__":
    main()
