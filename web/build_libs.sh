#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages.
#   web/build_libs.sh SOURCES_DIR PREFIX
# SOURCES_DIR holds the unpacked trees that `apt-get source` made; PREFIX is
# created whole or not at all (built in PREFIX.partial, then renamed), so an
# interrupted build is never mistaken for a finished one.
#
# SDL2's own CMake configure runs hundreds of serial compiler checks (minutes
# under emcc); its source tree ships a ready configuration for this platform,
# so SDL2 and its three companions are compiled directly, and each gets a
# small CMake package config of our own. Box2D, freetype, nlohmann-json and
# CLI11 configure quickly and use their own CMake builds.
set -euo pipefail

src=$(cd "$1" && pwd)
prefix=$2
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
work=$prefix.partial
rm -rf "$work"
mkdir -p "$work/include" "$work/lib/cmake" "$work/obj"

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
cflags=(-O2 -DNDEBUG)

find_tree() {  # find_tree NAME-PREFIX: the one unpacked tree of that package
    local found=("$src"/"$1"-[0-9]*/)
    [[ -d ${found[0]} ]] || { echo "build_libs: no source tree $1-* in $src" >&2; exit 1; }
    echo "${found[0]%/}"
}

# compile_all LIB FLAGS... -- FILES...: objects into obj/LIB, then libLIB.a
compile_all() {
    local lib=$1
    shift
    local flags=()
    while [[ $1 != -- ]]; do flags+=("$1"); shift; done
    shift
    local out="$work/obj/$lib"
    mkdir -p "$out"
    # Object names come from the whole relative path: two SDL files share a base name.
    printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
        'f=$1; out=$2; shift 2; exec emcc "$@" -c "$f" -o "$out/$(echo "$f" | tr /. __).o"' \
        sh {} "$out" "${cflags[@]}" "${flags[@]}" 2>"$out/errors" || {
        cat "$out/errors" >&2
        echo "build_libs: compiling $lib failed" >&2
        exit 1
    }
    emar rcs "$work/lib/lib$lib.a" "$out"/*.o
}

# package_config NAME TARGET LIBFILE INCLUDE_SUBDIR [DEPENDENCY_TARGETS...]
package_config() {
    local name=$1 target=$2 libfile=$3 incdir=$4
    shift 4
    mkdir -p "$work/lib/cmake/$name"
    {
        echo "# Written by web/build_libs.sh: the WebAssembly build of $name."
        echo "get_filename_component(_gh_prefix \"\${CMAKE_CURRENT_LIST_DIR}/../../..\" ABSOLUTE)"
        for dep in "$@"; do
            local pkg=${dep%%::*}
            echo "if(NOT TARGET $dep)"
            echo "  include(\"\${_gh_prefix}/lib/cmake/$pkg/${pkg}Config.cmake\")"
            echo "endif()"
        done
        echo "if(NOT TARGET $target)"
        echo "  add_library($target STATIC IMPORTED)"
        echo "  set_target_properties($target PROPERTIES"
        echo "    IMPORTED_LOCATION \"\${_gh_prefix}/lib/$libfile\""
        echo "    INTERFACE_INCLUDE_DIRECTORIES \"\${_gh_prefix}/include;\${_gh_prefix}/include/$incdir\""
        [[ $# -gt 0 ]] && (IFS=';'; echo "    INTERFACE_LINK_LIBRARIES \"$*\"")
        echo "  )"
        echo "endif()"
        echo "set(${name}_FOUND TRUE)"
    } >"$work/lib/cmake/$name/${name}Config.cmake"
}

cmake_build() {  # cmake_build TREE ARGS...
    local tree=$1
    shift
    local b="$work/obj/$(basename "$tree")"
    emcmake cmake -S "$tree" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
    cmake --build "$b" -j "$jobs" >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
    cmake --install "$b" >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
}

# --- SDL2 -------------------------------------------------------------------
sdl=$(find_tree libsdl2)
(
    cd "$sdl"
    files=$(ls src/*.c src/atomic/*.c src/audio/*.c src/audio/disk/*.c src/audio/dummy/*.c \
        src/audio/emscripten/*.c src/cpuinfo/*.c src/dynapi/*.c src/events/*.c src/file/*.c \
        src/filesystem/emscripten/*.c src/haptic/*.c src/haptic/dummy/*.c src/hidapi/SDL_hidapi.c \
        src/joystick/*.c src/joystick/emscripten/*.c src/joystick/virtual/*.c src/libm/*.c \
        src/loadso/dlopen/*.c src/locale/*.c src/locale/emscripten/*.c src/misc/*.c \
        src/misc/emscripten/*.c src/power/*.c src/power/emscripten/*.c src/render/*.c src/render/*/*.c \
        src/sensor/*.c src/sensor/dummy/*.c src/stdlib/*.c src/thread/*.c src/thread/generic/*.c \
        src/timer/*.c src/timer/unix/*.c src/video/*.c src/video/yuv2rgb/*.c src/video/emscripten/*.c)
    # shellcheck disable=SC2086
    compile_all SDL2 -Iinclude -Isrc -- $files
)
mkdir -p "$work/include/SDL2"
cp "$sdl"/include/*.h "$work/include/SDL2/"
package_config SDL2 SDL2::SDL2 libSDL2.a SDL2

# --- SDL2_image: stb for PNG/JPG, its built-in SVG loader, miniz to save PNG --
img=$(find_tree libsdl2-image)
(
    cd "$img"
    compile_all SDL2_image -I"$work/include/SDL2" -DUSE_STBIMAGE -DLOAD_PNG -DLOAD_JPG -DLOAD_SVG -DLOAD_BMP \
        -DSDL_IMAGE_SAVE_PNG=1 -- IMG.c IMG_png.c IMG_jpg.c IMG_svg.c IMG_stb.c IMG_bmp.c
)
cp "$img/SDL_image.h" "$work/include/SDL2/"
package_config SDL2_image SDL2_image::SDL2_image libSDL2_image.a SDL2 SDL2::SDL2

# --- freetype (no zlib, png, harfbuzz, bzip2, brotli) --------------------------
ft=$(find_tree freetype)
cmake_build "$ft" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE

# --- SDL2_ttf (no harfbuzz) -----------------------------------------------------
ttf=$(find_tree libsdl2-ttf)
(
    cd "$ttf"
    compile_all SDL2_ttf -I"$work/include/SDL2" -I"$work/include/freetype2" -DTTF_USE_HARFBUZZ=0 -- SDL_ttf.c
)
cp "$ttf/SDL_ttf.h" "$work/include/SDL2/"
mkdir -p "$work/lib/cmake/GreenholdFreetype"
cat >"$work/lib/cmake/GreenholdFreetype/GreenholdFreetypeConfig.cmake" <<'EOF'
# Written by web/build_libs.sh: freetype as SDL2_ttf links it.
get_filename_component(_gh_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET GreenholdFreetype::GreenholdFreetype)
  add_library(GreenholdFreetype::GreenholdFreetype STATIC IMPORTED)
  set_target_properties(GreenholdFreetype::GreenholdFreetype PROPERTIES IMPORTED_LOCATION "${_gh_prefix}/lib/libfreetype.a")
endif()
EOF
package_config SDL2_ttf SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2 SDL2::SDL2 GreenholdFreetype::GreenholdFreetype

# --- SDL2_mixer: raw and WAV chunks only (the game synthesises its sounds) ----
mix=$(find_tree libsdl2-mixer)
(
    cd "$mix"
    compile_all SDL2_mixer -I"$work/include/SDL2" -Iinclude -Isrc -Isrc/codecs -- src/*.c
)
cp "$mix/include/SDL_mixer.h" "$work/include/SDL2/"
package_config SDL2_mixer SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2 SDL2::SDL2

# --- Box2D, nlohmann-json, CLI11 --------------------------------------------------
cmake_build "$(find_tree box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_build "$(find_tree nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
cmake_build "$(find_tree cli11)" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF \
    -DCLI11_INSTALL=ON -DCLI11_PRECOMPILED=OFF

rm -rf "$work/obj"
rm -rf "$prefix"
mv "$work" "$prefix"
echo "build_libs: libraries ready in $prefix"
