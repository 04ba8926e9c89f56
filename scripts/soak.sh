#!/usr/bin/env bash
# Long runs in the sanitizer build (docs/reliability.md): the scripted defender
# plays levels 1, 8 and 15 with seeds 1-10 to the outcome, and a crowded board
# (40 pea shooters against 300 zombies) runs with 20 seeds. Each run prints its
# outcome, wall time and peak memory; a crash, a sanitizer report or a refused
# scenario is a failure (exit 1).
#   scripts/soak.sh            # everything (about 20 minutes with 6 jobs)
#   scripts/soak.sh --short    # one defender battle and one crowded board (CI)
# SOAK_JOBS runs that many at once (default 6); SOAK_SECONDS caps each run.
set -euo pipefail
cd "$(dirname "$0")/.."
short=0
[ "${1:-}" = "--short" ] && short=1
jobs=${SOAK_JOBS:-6}

export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=1
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target greenhold >/dev/null
gh=build/asan/greenhold
out=build/asan/soak
rm -rf "$out" && mkdir -p "$out"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One scenario per run, in build/asan/soak/NAME.json.
defender() {  # level seed seconds
    printf '{"scene": "战斗", "seed": %d, "seconds": %d, "settings": {"EnemyNum": %d}, "defender": true, "until_outcome": true, "events": false}\n' "$2" "$3" "$1"
}
crowded() {  # seed seconds
    python3 - "$1" "$2" <<'PY'
import json, sys
seed, seconds = int(sys.argv[1]), int(sys.argv[2])
place = [{"template": "豌豆射手", "cell": [r, c]} for r in range(1, 6) for c in range(1, 9)]
# 300 zombies, one every 0.2 s, row after row at the far edge.
place += [{"at": round(i * 0.2, 2), "template": "普通僵尸", "cell": [1 + i % 5, 9]} for i in range(300)]
print(json.dumps({"scene": "战斗", "seed": seed, "seconds": seconds, "battle": {"start": True, "spawner": False, "sun": 0},
                  "place": place, "events": False}, ensure_ascii=False))
PY
}

runs=()
if [ $short = 1 ]; then
    defender 1 1 "${SOAK_SECONDS:-120}" >"$out/level1_seed1.json"
    crowded 1 "${SOAK_SECONDS:-30}" >"$out/crowded_seed1.json"
    runs=(level1_seed1 crowded_seed1)
else
    for level in 1 8 15; do
        for seed in $(seq 1 10); do
            defender "$level" "$seed" "${SOAK_SECONDS:-3600}" >"$out/level${level}_seed${seed}.json"
            runs+=("level${level}_seed${seed}")
        done
    done
    for seed in $(seq 1 20); do
        crowded "$seed" "${SOAK_SECONDS:-90}" >"$out/crowded_seed${seed}.json"
        runs+=("crowded_seed${seed}")
    done
fi

# Peak resident memory (kB) of the run, its wall time and outcome.
one() {
    local name=$1
    /usr/bin/time -f "%M %e" -o "$out/$name.time" "$gh" sim "$out/$name.json" >"$out/$name.report" 2>"$out/$name.err"
    local code=$?
    local peak wall outcome
    read -r peak wall <"$out/$name.time" || true
    outcome=$(python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); print(r.get("outcome"), r.get("frames"))' "$out/$name.report" 2>/dev/null || echo "-")
    if [ $code -ne 0 ] || grep -q -E 'ERROR: AddressSanitizer|runtime error|LeakSanitizer' "$out/$name.err"; then
        printf '%-18s CRASH exit %d (%s)\n' "$name" "$code" "$out/$name.err"
        return 1
    fi
    printf '%-18s %-14s %6.1f s  peak %6d MB\n' "$name" "$outcome" "$wall" $((peak / 1024))
}
export -f one
export gh out

printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -I{} bash -c 'one {}' | sort -V | tee "$out/summary.txt" || true
if grep -q CRASH "$out/summary.txt"; then
    echo "soak: crashes above"
    exit 1
fi
echo "soak: ${#runs[@]} runs, no crash; peak memory by run in $out/summary.txt"
