#!/usr/bin/env bash
# The game in a (phone's) web browser.
#   ./web.sh             install what is missing, build, serve build-web/ on 127.0.0.1
#   ./web.sh --build     install and build only
#   ./web.sh --test      build, then run the browser test (headless Chromium, by touch)
#   ./web.sh --port N    serve on port N (default 8080)
#
# Everything comes from Debian's archive (emscripten, the libraries' source
# packages, chromium) and the npm registry (playwright-core, for the test).
# The libraries are built for WebAssembly once, into a prefix cached outside
# the work tree and keyed by their versions:
#   ${GREENHOLD_WEB_CACHE:-~/.cache/greenhold-web}/prefix-<key>
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

mode=serve
port=8080
while [[ $# -gt 0 ]]; do
    case $1 in
        --build) mode=build ;;
        --test) mode=test ;;
        --port)
            [[ ${2:-} =~ ^[0-9]{1,5}$ ]] || { echo "web.sh: --port needs a number" >&2; exit 2; }
            port=$2
            shift
            ;;
        -h | --help)
            sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
            exit 0
            ;;
        *)
            echo "web.sh: unknown option $1 (see ./web.sh --help)" >&2
            exit 2
            ;;
    esac
    shift
done

jobs=$(nproc 2>/dev/null || echo 2)
cache=${GREENHOLD_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/greenhold-web}
mkdir -p "$cache"

# The libraries' Debian source packages, pinned: the prefix is keyed by these.
sources=(
    libsdl2=2.26.5+dfsg-1
    libsdl2-image=2.6.3+dfsg-1
    libsdl2-ttf=2.20.1+dfsg-2
    libsdl2-mixer=2.6.2+dfsg-2
    freetype=2.12.1+dfsg-5+deb12u4
    box2d=2.4.1-3
    nlohmann-json3=3.11.2-2
    cli11=2.1.2+ds-1
)

sudo=""
[[ $(id -u) -ne 0 ]] && sudo=sudo
apt_updated=no
install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "web.sh: installing ${missing[*]}"
    if [[ $apt_updated == no ]]; then
        $sudo apt-get update -qq
        apt_updated=yes
    fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# --- tools ---------------------------------------------------------------------
install_missing emscripten cmake make dpkg-dev xz-utils fonts-wqy-microhei
command -v node >/dev/null || install_missing nodejs
# The optimiser needs acorn, which Debian installs with Node.js's modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
em_version=$(emcc --version 2>/dev/null | head -1 | sed -n 's/.* \([0-9][0-9.]*\) .*/\1/p')
[[ -n $em_version ]] || { echo "web.sh: emcc does not run" >&2; exit 1; }

key=$({
    printf '%s\n' "emscripten=$em_version" "${sources[@]}"
    sha256sum web/build_libs.sh | cut -d' ' -f1
} | sha256sum | cut -c1-16)
prefix="$cache/prefix-em$em_version-$key"
srcdir="$cache/sources-$key"

# --- the libraries' sources, from the machine's own Debian archive ---------------
# A private apt state under the cache with deb-src entries for the same archive
# the machine's deb entries name; the system's apt configuration is not touched.
fetch_sources() {
    local apt="$cache/apt"
    rm -rf "$apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
    local out="$apt/sources.list.d/debian-src.sources"
    : >"$out"
    # deb822 files: each enabled stanza of Types deb for Debian's archive, as deb-src.
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f $f ]] || continue
        awk -v RS= -v ORS='\n\n' '
            /(^|\n)Types:([^\n]*[ \t])?deb([ \t][^\n]*)?(\n|$)/ && /(^|\n)URIs:[^\n]*debian/ && !/(^|\n)Enabled: *no/ {
                gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print
            }' "$f" >>"$out"
    done
    # One-line files: "deb [options] URI suite components" for Debian's archive.
    local lines="$apt/sources.list.d/debian-src.list"
    : >"$lines"
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $f ]] || continue
        sed -n -E 's/^[[:space:]]*deb[[:space:]]+(.*debian.*)$/deb-src \1/p' "$f" >>"$lines"
    done
    if [[ ! -s $out && ! -s $lines ]]; then
        echo "web.sh: no Debian archive found in /etc/apt to fetch source packages from" >&2
        exit 1
    fi
    local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
    echo "web.sh: reading the archive's source index"
    apt-get "${opts[@]}" update -qq
    local tmp="$srcdir.partial"
    rm -rf "$tmp"
    mkdir -p "$tmp"
    echo "web.sh: fetching ${sources[*]}"
    if ! (cd "$tmp" && apt-get "${opts[@]}" source -qq "${sources[@]}" >"$tmp/apt-source.log" 2>&1); then
        tail -20 "$tmp/apt-source.log" >&2
        for s in "${sources[@]}"; do
            echo "  ${s%%=*}: the archive has $(apt-cache "${opts[@]}" showsrc "${s%%=*}" 2>/dev/null | sed -n 's/^Version: //p' | tr '\n' ' ')" >&2
        done
        echo "web.sh: a pinned source package could not be fetched; pin a version the archive has in web.sh" >&2
        exit 1
    fi
    rm -rf "$srcdir"
    mv "$tmp" "$srcdir"
}

if [[ ! -d $prefix ]]; then
    [[ -d $srcdir ]] || fetch_sources
    echo "web.sh: building the libraries for WebAssembly into $prefix (once)"
    JOBS=$jobs web/build_libs.sh "$srcdir" "$prefix"
fi

# --- the game ----------------------------------------------------------------------
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths inside the work tree hash as relative ones: another clone hits the same cache.
    export CCACHE_BASEDIR=$root
fi
mkdir -p build-web
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DGREENHOLD_TESTS=OFF -DGREENHOLD_BENCH=OFF \
    -DGREENHOLD_WEB_PREFIX="$prefix" "${launcher[@]}" >build-web/configure.log 2>&1 || {
    tail -30 build-web/configure.log >&2
    exit 1
}
cmake --build build-web -j "$jobs" --target greenhold
echo "web.sh: built build-web/ (greenhold.wasm, greenhold.js, greenhold.data, index.html)"

case $mode in
    build) exit 0 ;;
    test)
        command -v chromium >/dev/null || command -v chromium-browser >/dev/null || install_missing chromium
        command -v npm >/dev/null || install_missing npm
        (cd web && npm ci --no-audit --no-fund --loglevel=error)
        native=${GREENHOLD_NATIVE:-$root/build/release/greenhold}
        if [[ ! -x $native ]]; then
            echo "web.sh: building the desktop program for the determinism test"
            scripts/install_deps.sh
            cmake --preset release >/dev/null
            cmake --build --preset release -j "$jobs" --target greenhold
        fi
        cd web
        GREENHOLD_NATIVE=$native GREENHOLD_WEB_DIR="$root/build-web" exec node --test --test-concurrency=1 test/*.test.js
        ;;
    serve)
        exec node web/server.js build-web "$port"
        ;;
esac
