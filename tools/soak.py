#!/usr/bin/env python3
"""Plays random scripts on the sanitizer build until the time is up and fails on the first sign of trouble.

Each round continues one of four save folders (fresh, mid game, fully built, gold 1e300) with a random script:
taps over the screen, clicks on the button paths the previous state listed, drags, pinches, windows, focus
changes and ad modes. A round fails on a sanitizer report, an error line of the game (the driver's own complaints
about a stale click are not the game's), a non-finite or negative amount in the state, or a nonzero exit.
Rounds come in lengths of 60, 240 and 600 game seconds; per save, the items in flight, the pooled objects and
the peak memory of a 600 s round may not exceed those of the 240 s round before it by more than a margin, so
anything that grows without bound over play shows.

    tools/soak.py BUILD_DIR MINUTES [SEED]
"""
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCREEN = (750, 1334)
WINDOWS = ["EggCollectionWindow", "EggProcessingWindow", "EggWhiteProcessingWindow", "EggYolkProcessingWindow",
           "RateWindow", "NewProductWindow", "FlyRewardWindow"]
FIXED_BUTTONS = ["Win_MainWindow/Root/Collect/btnCollect"]
ROUND_SECONDS = [60, 240, 600]
SANITIZER_MARKS = ["ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer",
                   "AddressSanitizer:DEADLYSIGNAL"]
MONEY_KEYS = {"gold", "coin", "perSecondIncome", "totalPerSecondIncome", "cost", "value", "reward"}


def make_saves(root):
    saves = {}
    for name in ["fresh", "mid", "full"]:
        folder = os.path.join(root, name)
        os.makedirs(folder)
        fixture = os.path.join(HERE, "bench", "fixtures", name, "prefs.json")
        if os.path.exists(fixture):
            shutil.copy(fixture, folder)
        saves[name] = folder
    rich = os.path.join(root, "gold1e300")
    os.makedirs(rich)
    with open(os.path.join(rich, "prefs.json"), "w") as f:
        json.dump({"int": {"TutorialID": 3}, "float": {}, "string": {"Gold": "1" + "0" * 300}}, f)
    saves["gold1e300"] = rich
    return saves


def button_paths(state):
    paths = set(FIXED_BUTTONS)
    for key in (state or {}).get("texts", {}):
        parent, _, leaf = key.rpartition("/")
        if leaf == "Text" and parent.rsplit("/", 1)[-1].lower().startswith("btn"):
            paths.add(parent)
    return sorted(paths)


def random_script(rng, seconds, buttons):
    lines, used = ["wait 1"], 1.0
    while used < seconds:
        kind = rng.choices(["wait", "tap", "click", "open", "drag", "pinch", "focus", "ads"],
                           weights=[30, 25, 20, 6, 8, 5, 3, 3])[0]
        if kind == "wait":
            step = round(rng.uniform(0.2, 8.0), 2)
            lines.append(f"wait {step}")
            used += step
        elif kind == "tap":
            lines.append(f"tap {rng.uniform(0, SCREEN[0]):.1f} {rng.uniform(0, SCREEN[1]):.1f}")
        elif kind == "click":
            lines.append(f"click {rng.choice(buttons)}")
        elif kind == "open":
            lines.append(f"open {rng.choice(WINDOWS)}")
            lines.append("wait 0.5")
            used += 0.5
        elif kind == "drag":
            s = round(rng.uniform(0.1, 1.5), 2)
            pts = [rng.uniform(0, SCREEN[i % 2]) for i in range(4)]
            lines.append("drag {:.1f} {:.1f} {:.1f} {:.1f} {}".format(*pts, s))
            used += s
        elif kind == "pinch":
            s = round(rng.uniform(0.2, 1.0), 2)
            lines.append(f"pinch {rng.uniform(100, 650):.1f} {rng.uniform(200, 1100):.1f} "
                         f"{rng.uniform(50, 600):.1f} {rng.uniform(50, 600):.1f} {s}")
            used += s
        elif kind == "focus":
            lines += ["focus lost", "wait 0.5", "focus gained"]
            used += 0.5
        else:
            lines.append(f"ads {rng.choice(['simulate', 'grant', 'none'])}")
    if rng.random() < 0.3:
        lines.append("quit")
    return "\n".join(lines) + "\n"


def money_problems(node, path="state"):
    problems = []
    if isinstance(node, dict):
        for key, value in node.items():
            where = f"{path}.{key}"
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                if not math.isfinite(value):
                    problems.append(f"{where} is {value}")
                elif key in MONEY_KEYS and value < 0:
                    problems.append(f"{where} is negative ({value})")
            else:
                problems += money_problems(value, where)
    elif isinstance(node, list):
        for i, value in enumerate(node):
            if isinstance(value, float) and not math.isfinite(value):
                problems.append(f"{path}[{i}] is {value}")
            else:
                problems += money_problems(value, f"{path}[{i}]")
    return problems


def run_round(exe, folder, script, seconds, seed, work):
    script_file = os.path.join(work, "play.txt")
    state_file = os.path.join(work, "state.json")
    with open(script_file, "w") as f:
        f.write(script)
    if os.path.exists(state_file):
        os.remove(state_file)
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1",
               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    with open(os.path.join(work, "stderr.txt"), "w+") as err:
        proc = subprocess.Popen([exe, "--headless", "--seconds", str(seconds + 5), "--seed", str(seed),
                                 "--save-dir", folder, "--script", script_file, "--state", state_file],
                                stdout=subprocess.DEVNULL, stderr=err, env=env)
        _, status, usage = os.wait4(proc.pid, 0)
        err.seek(0)
        output = err.read()
    code = os.waitstatus_to_exitcode(status)
    state = None
    if os.path.exists(state_file):
        with open(state_file) as f:
            state = json.load(f)
    return code, output, state, usage.ru_maxrss // 1024


def round_problems(code, output, state):
    problems = []
    if code != 0:
        problems.append(f"exit code {code}")
    for mark in SANITIZER_MARKS:
        if mark in output:
            problems.append(f"sanitizer report ({mark})")
    for line in output.splitlines():
        if line.startswith("[error] ") and not line.startswith("[error] script line "):
            problems.append("error line: " + line)
    if state is None:
        problems.append("no state written")
    else:
        problems += money_problems(state)
    return problems


def growth_problems(name, short, long):
    """`short` and `long`: (items, pooled, memory MB) after a 240 s and the following 600 s round."""
    problems = []
    for label, a, b, margin in [("items in flight", short[0], long[0], 64), ("pooled objects", short[1], long[1], 64),
                                ("peak memory MB", short[2], long[2], 48)]:
        if b > 1.5 * a + margin:
            problems.append(f"{name}: {label} grew from {a} to {b} between a 240 s and a 600 s round")
    return problems


def main():
    build, minutes = sys.argv[1], float(sys.argv[2])
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    exe = os.path.join(build, "yolkworks")
    rng = random.Random(seed)
    deadline = time.monotonic() + minutes * 60
    work = tempfile.mkdtemp(prefix="yolk-soak-")
    saves = make_saves(work)
    names = list(saves)
    last_state, last_240 = {}, {}
    rounds = game_seconds = 0
    started = time.monotonic()
    try:
        while time.monotonic() < deadline:
            name = names[rounds % len(names)]
            seconds = ROUND_SECONDS[(rounds // len(names)) % len(ROUND_SECONDS)]
            script = random_script(rng, seconds, button_paths(last_state.get(name)))
            code, output, state, memory = run_round(exe, saves[name], script, seconds, seed * 100000 + rounds, work)
            rounds += 1
            problems = round_problems(code, output, state)
            if state:
                last_state[name] = state
                scene = state.get("scene", {})
                sample = (scene.get("itemsInFlight", 0), sum(scene.get("pooled", {}).values()), memory)
                if seconds == 240:
                    last_240[name] = sample
                elif seconds == 600 and name in last_240:
                    problems += growth_problems(name, last_240[name], sample)
                game_seconds += state.get("time", 0)
            print(f"soak round {rounds}: {name}, {seconds} s, exit {code}, memory {memory} MB, "
                  f"{len(script.splitlines())} actions" + (", PROBLEMS" if problems else ""), flush=True)
            if problems:
                kept = os.path.join(build, "soak-failure")
                shutil.rmtree(kept, ignore_errors=True)
                shutil.copytree(work, kept)
                for p in problems[:20]:
                    print("  " + p)
                print(f"soak: FAILED in round {rounds}; its save, script and output are kept in {kept}")
                return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    wall = (time.monotonic() - started) / 60
    print(f"soak: {rounds} rounds, {game_seconds / 3600:.2f} game hours in {wall:.1f} minutes, no findings")
    return 0


if __name__ == "__main__":
    sys.exit(main())
