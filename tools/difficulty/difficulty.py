#!/usr/bin/env python3
"""Measures how hard each shipped level is: the autoplay bot plays every level many times at several
skills, each run with its own seed, and the win rates, shots and seconds per win go into a table
(printed, and written to docs/levels.md with a plot, docs/levels.png). With --check it also exits 1
when the table misses the difficulty targets, saying which.

    scripts/difficulty [--seeds N] [--jobs J] [--barrage PATH] [--check]
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile

from png_writer import Canvas

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SKILLS = (0.3, 0.6, 0.9)
PERFECT = 1.0
FRAME_SECONDS = 1.0 / 60.0

# The targets of the shipped table.
EASY_LEVELS, EASY_RATE = 3, 95.0
STEEPEST_DROP = 15.0
HARDEST_RATE = (40.0, 70.0)
SECONDS_PER_WIN = (10.0, 90.0)
PACE_SKILL, CURVE_SKILL = 0.9, 0.6


def play(barrage, scene, skill, seed):
    """One run of one level; returns (won, shots, seconds)."""
    with tempfile.TemporaryDirectory(prefix="difficulty-") as data:
        run = subprocess.run([barrage, "--headless", "--autoplay", "--scene", scene, "--levels", "1",
                              "--autoplay-skill", str(skill), "--seed", str(seed), "--data-dir", data],
                             capture_output=True, text=True, check=False)
    rows = run.stdout.strip().splitlines()
    if run.returncode != 0 or len(rows) < 2:
        raise RuntimeError(f"{scene} at skill {skill}, seed {seed}: barrage exited {run.returncode}: {run.stderr.strip()}")
    fields = rows[-1].split()
    return fields[2] == "won", int(fields[4]), int(fields[3]) * FRAME_SECONDS


def levels_shipped():
    with open(os.path.join(ROOT, "assets", "BuildSettings.json"), encoding="utf-8") as f:
        scenes = [key.split("/")[-1] for key in json.load(f)["fields"]["Scenes"]]
    with open(os.path.join(ROOT, "tools", "levelgen", "levels.json"), encoding="utf-8") as f:
        rows = {row["scene"]: row for row in json.load(f)["levels"]}
    return [(scene, rows.get(scene, {}).get("name", scene), bool(rows.get(scene, {}).get("boss", False)))
            for scene in scenes]


def measure(barrage, levels, seeds, jobs):
    """{(scene, skill): [(won, shots, seconds), ...]} over seeds 1..seeds."""
    runs = [(scene, skill, seed) for scene, _, _ in levels for skill in SKILLS + (PERFECT,)
            for seed in range(1, seeds + 1)]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for (scene, skill, _), outcome in zip(runs, pool.map(lambda r: play(barrage, *r), runs)):
            results.setdefault((scene, skill), []).append(outcome)
    return results


def summary(outcomes):
    wins = [o for o in outcomes if o[0]]
    rate = 100.0 * len(wins) / len(outcomes)
    shots = statistics.median(o[1] for o in wins) if wins else None
    seconds = statistics.median(o[2] for o in wins) if wins else None
    return rate, shots, seconds


def misses(levels, table):
    """The targets the table misses, one sentence each."""
    found = []
    for i, (scene, _, boss) in enumerate(levels):
        if table[scene][PERFECT][0] < 100.0:
            found.append(f"{scene}: the perfect bot wins {table[scene][PERFECT][0]:.0f}%, not every time")
        rate = table[scene][CURVE_SKILL][0]
        if i < EASY_LEVELS and rate < EASY_RATE:
            found.append(f"{scene}: won {rate:.0f}% at skill {CURVE_SKILL}, below {EASY_RATE:.0f}%")
        if i > 0 and not boss:
            before = table[levels[i - 1][0]][CURVE_SKILL][0]
            if rate < before - STEEPEST_DROP:
                found.append(f"{scene}: won {rate:.0f}% at skill {CURVE_SKILL}, more than {STEEPEST_DROP:.0f} points "
                             f"below the {before:.0f}% of the level before")
        seconds = table[scene][PACE_SKILL][2]
        if seconds is None or not SECONDS_PER_WIN[0] <= seconds <= SECONDS_PER_WIN[1]:
            found.append(f"{scene}: median seconds per win at skill {PACE_SKILL} is {cell(seconds)}, outside "
                         f"{SECONDS_PER_WIN[0]:.0f} to {SECONDS_PER_WIN[1]:.0f}")
    hardest = min(table[scene][CURVE_SKILL][0] for scene, _, _ in levels)
    if not HARDEST_RATE[0] <= hardest <= HARDEST_RATE[1]:
        found.append(f"the hardest level is won {hardest:.0f}% at skill {CURVE_SKILL}, outside "
                     f"{HARDEST_RATE[0]:.0f}% to {HARDEST_RATE[1]:.0f}%")
    return found


def cell(value, digits=1):
    return "-" if value is None else f"{value:.{digits}f}"


def table_lines(levels, table):
    head = ["#", "scene", "name", "boss"] + [f"win {s}" for s in SKILLS] + ["win 1.0"]
    for s in (CURVE_SKILL, PACE_SKILL):
        head += [f"shots {s}", f"seconds {s}"]
    rows = []
    for i, (scene, name, boss) in enumerate(levels, start=1):
        row = [str(i), scene, name, "boss" if boss else ""]
        row += [f"{table[scene][s][0]:.0f}%" for s in SKILLS + (PERFECT,)]
        for s in (CURVE_SKILL, PACE_SKILL):
            row += [cell(table[scene][s][1], 1), cell(table[scene][s][2], 1)]
        rows.append(row)
    return head, rows


def plot(levels, table, path):
    width, height, left, right, top, bottom = 760, 360, 50, 20, 20, 40
    canvas = Canvas(width, height)
    plot_w, plot_h = width - left - right, height - top - bottom

    def to_xy(index, rate):
        return (left + round(index * plot_w / max(len(levels) - 1, 1)), top + round((100.0 - rate) * plot_h / 100.0))

    grey, axis = (225, 225, 225), (60, 60, 60)
    for rate in range(0, 101, 20):
        _, y = to_xy(0, rate)
        canvas.line(left, y, width - right, y, grey)
        canvas.text(4, y - 5, f"{rate:3d}%".replace(" ", " "), axis)
    for i in range(len(levels)):
        x, _ = to_xy(i, 0)
        canvas.line(x, top + plot_h, x, top + plot_h + 4, axis)
        if (i + 1) % 2 == 1 or len(levels) <= 12:
            canvas.text(x - 6, top + plot_h + 10, str(i + 1), axis)
        if levels[i][2]:
            canvas.rect(x - 1, top, x + 1, top + plot_h, (250, 215, 215))
    canvas.line(left, top, left, top + plot_h, axis)
    canvas.line(left, top + plot_h, width - right, top + plot_h, axis)
    colors = {0.3: (214, 69, 65), 0.6: (232, 155, 30), 0.9: (46, 134, 193), PERFECT: (40, 160, 90)}
    for skill in SKILLS + (PERFECT,):
        points = [to_xy(i, table[scene][skill][0]) for i, (scene, _, _) in enumerate(levels)]
        for a, b in zip(points, points[1:]):
            canvas.line(*a, *b, colors[skill], thickness=3)
        for x, y in points:
            canvas.rect(x - 3, y - 3, x + 3, y + 3, colors[skill])
    canvas.save(path)


def markdown(levels, table, seeds, found):
    head, rows = table_lines(levels, table)
    lines = [
        "# The levels and how hard they are",
        "",
        "Written by `scripts/difficulty` (do not edit by hand). The autoplay bot played every level",
        f"{seeds} times at each skill (`--autoplay-skill`; 1.0 is the perfect bot), seeds 1 to {seeds}, each run a",
        "fresh level opened with `--scene`. `win` is the share of runs won; `shots` and `seconds` are medians",
        "over the won runs (seconds of game time from the level's first frame to the click on the victory",
        "screen). The levels come from `tools/levelgen/levels.json`.",
        "",
        "| " + " | ".join(head) + " |",
        "|" + "|".join("---" for _ in head) + "|",
    ]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    lines += [
        "",
        "![Win rate per level](levels.png)",
        "",
        "Win rate per level (0% to 100%, levels 1 to 24 left to right): red skill 0.3, orange 0.6, blue 0.9,",
        "green the perfect bot; a pale red band marks a boss level.",
        "",
        "## Targets",
        "",
        f"- The perfect bot wins every level (every seed).",
        f"- At skill {CURVE_SKILL} the first {EASY_LEVELS} levels are won at least {EASY_RATE:.0f}% of the time; no level is won",
        f"  more than {STEEPEST_DROP:.0f} points less often than the one before, except a boss level; the hardest is won",
        f"  {HARDEST_RATE[0]:.0f}% to {HARDEST_RATE[1]:.0f}% of the time.",
        f"- At skill {PACE_SKILL} no level's median win takes under {SECONDS_PER_WIN[0]:.0f} s or over {SECONDS_PER_WIN[1]:.0f} s.",
        "",
    ]
    lines += ["All targets hold in this measurement." ] if not found else ["Missed in this measurement:", ""] + \
        [f"- {miss}" for miss in found]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--barrage", default=os.path.join(ROOT, "build", "barrage"))
    parser.add_argument("--seeds", type=int, default=40, help="runs per level and skill (default 40)")
    parser.add_argument("--jobs", type=int, default=4, help="games played at once (default 4)")
    parser.add_argument("--check", action="store_true", help="exit 1 when a target is missed")
    parser.add_argument("--no-write", action="store_true", help="print the table only")
    parser.add_argument("--only", help="comma-separated scenes to measure (implies --no-write)")
    args = parser.parse_args()
    if args.seeds < 1 or args.jobs < 1:
        parser.error("--seeds and --jobs need at least 1")
    if not os.access(args.barrage, os.X_OK):
        parser.error(f"no barrage binary at {args.barrage} (build it, or pass --barrage)")

    levels = levels_shipped()
    if args.only:
        wanted = args.only.split(",")
        levels = [level for level in levels if level[0] in wanted]
        args.no_write = True
    results = measure(args.barrage, levels, args.seeds, args.jobs)
    table = {scene: {skill: summary(results[(scene, skill)]) for skill in SKILLS + (PERFECT,)}
             for scene, _, _ in levels}
    found = misses(levels, table)

    head, rows = table_lines(levels, table)
    widths = [max(len(r[i]) for r in [head] + rows) for i in range(len(head))]
    for row in [head] + rows:
        print("  ".join(text.ljust(w) for text, w in zip(row, widths)).rstrip())
    for miss in found:
        print("missed:", miss)
    if not args.no_write:
        with open(os.path.join(ROOT, "docs", "levels.md"), "w", encoding="utf-8") as f:
            f.write(markdown(levels, table, args.seeds, found))
        plot(levels, table, os.path.join(ROOT, "docs", "levels.png"))
    return 1 if args.check and found else 0


if __name__ == "__main__":
    sys.exit(main())
