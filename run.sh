#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install_deps.sh
# ccache hits across clones in other folders (CI builds a fresh clone each time).
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=1
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target greenhold
exec build/release/greenhold "$@"
