#!/usr/bin/env python3
"""The scripted defender's win table: every level (wave count 1..15) on
seeds 1..20, played by `greenhold sim` with the documented policy
(docs/balance.md). Prints a Markdown table of the outcomes.

    scripts/balance_table.py BUILD/greenhold [--levels 1-15] [--seeds 1-20] [--jobs 8]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile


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
        out = subprocess.run([program, "sim", path], capture_output=True, text=True, check=True).stdout
    finally:
        os.unlink(path)
    report = json.loads(out)
    waves = report.get("spawner", {})
    return level, seed, report["outcome"], report["frames"] / 60, int(waves.get("波数", 0)), report.get("defender", {}).get("planted", 0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("--levels", default="1-15")
    ap.add_argument("--seeds", default="1-20")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--defender", default="", help="JSON for the scenario's defender key (default: true)")
    args = ap.parse_args()
    extra = json.loads(args.defender) if args.defender else None
    levels, seeds = span(args.levels), span(args.seeds)
    results = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for level, seed, outcome, seconds, wave, planted in pool.map(lambda ls: play(args.program, ls[0], ls[1], extra), [(l, s) for l in levels for s in seeds]):
            results[(level, seed)] = (outcome, seconds, wave, planted)
    print("| level | " + " ".join(f"{s}" for s in seeds) + " | won | lost at wave (median) |")
    print("|---|" + "---|" * len(seeds) + "---|---|")
    for level in levels:
        row = [results[(level, s)] for s in seeds]
        marks = ["W" if r[0] == "won" else "L" if r[0] == "lost" else "-" for r in row]
        lost = sorted(r[2] for r in row if r[0] == "lost")
        median = str(lost[len(lost) // 2]) if lost else ""
        print(f"| {level} | " + " ".join(marks) + f" | {marks.count('W')}/{len(seeds)} | {median} |")
    undecided = [k for k, r in results.items() if r[0] == "none"]
    if undecided:
        print(f"\nundecided (time ran out): {sorted(undecided)}", file=sys.stderr)


if __name__ == "__main__":
    main()
