#!/bin/sh
# Runs every simulator example, every scenario fixture and every input replay
# with two builds and diffs what they produce: simulator reports, and for
# replays the rules' log, stdout and a screenshot of the last frame. A
# refactor must leave all of them byte-identical.
#   scripts/compare_reports.sh OLD_GREENHOLD NEW_GREENHOLD
set -eu
old=$1
new=$2
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
for f in "$root"/sim/examples/*.json "$root"/tests/fixtures/scenarios/*.json; do
    "$old" sim "$f" >"$out/old.json" 2>"$out/old.err" || true
    "$new" sim "$f" >"$out/new.json" 2>"$out/new.err" || true
    if cmp -s "$out/old.json" "$out/new.json"; then
        echo "same     $f"
    else
        echo "DIFFERS  $f"
        diff "$out/old.json" "$out/new.json" | head -20
        status=1
    fi
done
# The hostile fixtures are damaged on purpose; they are refused, not played.
for f in $(find "$root/tests/fixtures" -name '*.replay' -not -path '*/hostile/*' | sort); do
    # Thirty frames past the last scripted input.
    last=$(grep -o '"frame": *[0-9]*' "$f" | grep -o '[0-9]*$' | sort -n | tail -1)
    n=$((last + 30))
    for side in old new; do
        eval bin=\$$side
        "$bin" --headless --seed 3 --replay "$f" --frames "$n" --screenshot "$out/$side.png" --at-frame "$n" \
            --settings "$out/$side.settings" >"$out/$side.out" 2>/dev/null || true
        rm -f "$out/$side.settings"
    done
    if cmp -s "$out/old.png" "$out/new.png" && cmp -s "$out/old.out" "$out/new.out"; then
        echo "same     $f (frame $n)"
    else
        echo "DIFFERS  $f (frame $n)"
        status=1
    fi
done
exit $status
