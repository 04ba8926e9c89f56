#!/usr/bin/env python3
"""Lists the folders that include each other (A includes B and B includes A).

Folders are the top-level source folders; platform/ is one (the engine
layer, one library). The pairs the design accepts are listed in ALLOWED; any
other pair, or an allowed one that has gone, is reported and the exit status
is 1. `--graph` prints every folder edge with an example.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = ["platform", "game", "combat", "behaviours", "projectiles", "board", "cards_ui", "resources",
           "waves", "skills_equipment", "presentation", "front_end", "sim"]
# Cards are used on cells, and cells show whether the selected card may be used there.
ALLOWED = {("board", "cards_ui")}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder(path):
    return path.split("/")[0]


def edges():
    out = {}
    for top in SOURCES:
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for f in files:
                if not f.endswith((".h", ".cpp")):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, f), ROOT)
                with open(os.path.join(ROOT, rel), encoding="utf-8") as fh:
                    text = fh.read()
                for inc in INCLUDE.findall(text):
                    if inc.split("/")[0] not in SOURCES:
                        continue
                    a, b = folder(rel), folder(inc)
                    if a != b:
                        out.setdefault((a, b), f"{rel} -> {inc}")
    return out


def main():
    e = edges()
    if "--graph" in sys.argv:
        for (a, b), example in sorted(e.items()):
            print(f"{a} -> {b}    ({example})")
        return 0
    pairs = sorted({tuple(sorted(p)) for p in e if (p[1], p[0]) in e})
    status = 0
    for a, b in pairs:
        tag = "allowed " if (a, b) in ALLOWED else "TWO-WAY "
        if (a, b) not in ALLOWED:
            status = 1
        print(f"{tag} {a} <-> {b}: {e[(a, b)]}; {e[(b, a)]}")
    for a, b in sorted(ALLOWED - set(pairs)):
        print(f"gone     {a} <-> {b}: no longer two-way; take it out of ALLOWED")
        status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
