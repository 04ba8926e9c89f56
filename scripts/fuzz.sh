#!/usr/bin/env bash
# Fuzzes the readers of outside input (docs/reliability.md) with libFuzzer under
# ASan+UBSan: scenario, settings, replay, skeleton, picture, template.
#   scripts/fuzz.sh [SECONDS] [TARGET...]    # SECONDS per target (default 60)
#   FUZZ_PARALLEL=1 scripts/fuzz.sh 600      # every target at once, one core each
# Seeds come from fuzz/corpus/<target>/ and the regression inputs from
# tests/fixtures/hostile/; what the fuzzer learns stays in build/fuzz/corpus/
# (the repository's seeds are never written). A finding is saved in
# build/fuzz/findings/<target>/ and makes the script exit 1.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(scenario settings replay skeleton picture template)

scripts/install_deps.sh --fuzz
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=1
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-6}" --target $(printf 'fuzz_%s ' "${targets[@]}") >/dev/null

# Regression inputs by target (folders under tests/fixtures/hostile/).
regressions() {
    case "$1" in
        scenario) echo tests/fixtures/hostile/scenarios ;;
        settings) echo tests/fixtures/hostile/settings ;;
        replay) echo tests/fixtures/hostile/replays ;;
        template) echo tests/fixtures/hostile/templates ;;
    esac
}

run() {
    local t=$1 work=build/fuzz/corpus/$1 found=build/fuzz/findings/$1
    mkdir -p "$work" "$found"
    local extra=()
    local r
    r=$(regressions "$t")
    [ -n "$r" ] && [ -d "$r" ] && extra+=("$r")
    # Inputs stay small (a data file is a few kB); a case slower than 10 s is a finding.
    if build/fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$found/" "$work" "fuzz/corpus/$t" "${extra[@]}" >"build/fuzz/$t.log" 2>&1; then
        echo "fuzz $t: ${seconds}s, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$t.log" | grep -o '[0-9]*$') runs, no finding"
    else
        echo "fuzz $t: FINDING (build/fuzz/$t.log, inputs in $found/)"
        grep -m3 -E 'ERROR|runtime error|SUMMARY' "build/fuzz/$t.log" || true
        return 1
    fi
}

status=0
if [ "${FUZZ_PARALLEL:-0}" = 1 ]; then
    pids=()
    for t in "${targets[@]}"; do run "$t" & pids+=($!); done
    for p in "${pids[@]}"; do wait "$p" || status=1; done
else
    for t in "${targets[@]}"; do run "$t" || status=1; done
fi
exit $status
