#!/usr/bin/env python3
"""The scripted defender's win table: every level (wave count 1..15) on
seeds 1..20, played by `greenhold sim` with the documented policy
(docs/balance.md). Prints a Markdown table of the outcomes, each level's
length and the plants the defender used.

    scripts/balance_table.py BUILD/greenhold [--levels 1-15] [--seeds 1-20] [--jobs 4]
                             [--write docs/balance.md]

With --write the table replaces the one between the win-table marks of that
file, headed by the commit it was measured on.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def glosses():
    """Template name -> English gloss, from the template file names (data/templates/nut_wall.json holds 坚果墙)."""
    names = {}
    folder = os.path.join(ROOT, "data", "templates")
    for file in sorted(os.listdir(folder)):
        if file.endswith(".json"):
            with open(os.path.join(folder, file), encoding="utf-8") as f:
                name = json.load(f).get("name")
            if isinstance(name, str):
                names.setdefault(name, file[:-5].replace("_", " "))
    return names


BEGIN, END = "<!-- win-table -->", "<!-- /win-table -->"


def span(text):
    a, _, b = text.partition("-")
    return list(range(int(a), int(b or a) + 1))


def play(program, level, seed, extra):
    scenario = {"scene": "战斗", "seed": seed, "seconds": 1800, "settings": {"EnemyNum": level},
                "defender": extra or True, "until_outcome": True}
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(scenario, f, ensure_ascii=False)
        path = f.name
    try:
        run = subprocess.run([program, "sim", path], capture_output=True, text=True)
    finally:
        os.unlink(path)
    if run.returncode != 0:
        raise SystemExit(f"level {level} seed {seed}: greenhold sim failed ({run.returncode}): {run.stderr.strip()}")
    report = json.loads(run.stdout)
    defender = report.get("defender", {})
    return {"outcome": report["outcome"], "seconds": report["frames"] / 60,
            "wave": int(report.get("spawner", {}).get("波数", 0)), "by_kind": defender.get("by_kind", {})}


def median(values):
    values = sorted(values)
    if not values:
        return None
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def seconds_text(values):
    m = median(values)
    return "" if m is None else f"{m:.0f}"


def plants_text(games, gloss):
    """The median count of each plant kind over the level's battles, most planted first."""
    kinds = sorted({k for g in games for k in g["by_kind"]})
    counts = {k: median([g["by_kind"].get(k, 0) for g in games]) for k in kinds}
    shown = sorted((k for k in kinds if counts[k] > 0), key=lambda k: (-counts[k], k))
    return ", ".join(f"{gloss.get(k, k)} {counts[k]:g}" for k in shown)


def table(levels, seeds, results):
    gloss = glosses()
    lines = ["| level | " + " ".join(f"{s}" for s in seeds) +
             " | won | lost at wave (median) | length won (median s) | length lost (median s) | plants (median a battle) |",
             "|---|---|---|---|---|---|---|"]
    for level in levels:
        games = [results[(level, s)] for s in seeds]
        marks = ["W" if g["outcome"] == "won" else "L" if g["outcome"] == "lost" else "-" for g in games]
        lost = [g for g in games if g["outcome"] == "lost"]
        won = [g for g in games if g["outcome"] == "won"]
        lost_wave = median([g["wave"] for g in lost])
        lines.append(f"| {level} | " + " ".join(marks) + f" | {marks.count('W')}/{len(seeds)} | " +
                     ("" if lost_wave is None else f"{lost_wave:g}") + " | " +
                     seconds_text([g["seconds"] for g in won]) + " | " + seconds_text([g["seconds"] for g in lost]) +
                     " | " + plants_text(games, gloss) + " |")
    return lines


def measured_on():
    """The commit the table was measured on, marked when the game's files (not docs/ or scripts/) differ from it."""
    root = ROOT
    try:
        head = subprocess.run(["git", "-C", root, "rev-parse", "--short", "HEAD"], capture_output=True, text=True,
                              check=True).stdout.strip()
        dirty = subprocess.run(["git", "-C", root, "status", "--porcelain", "--", ".", ":!docs", ":!scripts"], capture_output=True,
                               text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "an unknown commit"
    return f"commit {head}" + (" with changes not yet committed" if dirty else "")


def write(path, lines, command):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    pattern = re.compile(re.escape(BEGIN) + ".*?" + re.escape(END), re.S)
    if not pattern.search(text):
        raise SystemExit(f"{path}: no '{BEGIN}' … '{END}' block to replace")
    block = "\n".join([BEGIN, f"Measured on {measured_on()} (`{command}`):", ""] + lines + [END])
    with open(path, "w", encoding="utf-8") as f:
        f.write(pattern.sub(lambda _: block, text, count=1))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("--levels", default="1-15")
    ap.add_argument("--seeds", default="1-20")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--defender", default="", help="JSON for the scenario's defender key (default: true)")
    ap.add_argument("--write", metavar="FILE", help="replace the win table of FILE (docs/balance.md)")
    args = ap.parse_args()
    extra = json.loads(args.defender) if args.defender else None
    levels, seeds = span(args.levels), span(args.seeds)
    results = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = [(l, s) for l in levels for s in seeds]
        for (level, seed), game in zip(runs, pool.map(lambda ls: play(args.program, ls[0], ls[1], extra), runs)):
            results[(level, seed)] = game
    lines = table(levels, seeds, results)
    print("\n".join(lines))
    undecided = sorted(k for k, g in results.items() if g["outcome"] == "none")
    if undecided:
        print(f"\nundecided (time ran out): {undecided}", file=sys.stderr)
    if args.write:
        command = "scripts/balance_table.py build/release/greenhold"
        command += "" if args.levels == "1-15" else f" --levels {args.levels}"
        command += "" if args.seeds == "1-20" else f" --seeds {args.seeds}"
        command += f" --defender '{args.defender}'" if args.defender else ""
        write(args.write, lines, command)


if __name__ == "__main__":
    main()
