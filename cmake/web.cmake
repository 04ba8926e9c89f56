# The browser build (emcmake). Included by the top CMakeLists.txt right after
# project() when EMSCRIPTEN is set; web.sh configures it:
#   emcmake cmake -S . -B build-web -DGREENHOLD_WEB_PREFIX=<libraries built by web/build_libs.sh>
#
# The libraries come from our own prefix, never from emscripten's ports (their
# sources are not shipped, so they cannot be fetched offline) nor from its stub
# package configs in the sysroot.

set(GREENHOLD_WEB_PREFIX "" CACHE PATH "WebAssembly builds of SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, freetype, Box2D, nlohmann-json, CLI11")
if(NOT GREENHOLD_WEB_PREFIX OR NOT EXISTS "${GREENHOLD_WEB_PREFIX}/lib/cmake/SDL2/SDL2Config.cmake")
  message(FATAL_ERROR "GREENHOLD_WEB_PREFIX must name the prefix web/build_libs.sh made (run ./web.sh)")
endif()
set(GREENHOLD_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "The font packed into the browser build (one face for Chinese and Latin)")
if(NOT EXISTS "${GREENHOLD_WEB_FONT}")
  message(FATAL_ERROR "no font at ${GREENHOLD_WEB_FONT} (install fonts-wqy-microhei)")
endif()

list(PREPEND CMAKE_FIND_ROOT_PATH "${GREENHOLD_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${GREENHOLD_WEB_PREFIX}")
foreach(pkg SDL2 SDL2_image SDL2_ttf SDL2_mixer box2d)
  set(${pkg}_DIR "${GREENHOLD_WEB_PREFIX}/lib/cmake/${pkg}" CACHE PATH "" FORCE)
endforeach()
set(nlohmann_json_DIR "${GREENHOLD_WEB_PREFIX}/share/cmake/nlohmann_json" CACHE PATH "" FORCE)
set(CLI11_DIR "${GREENHOLD_WEB_PREFIX}/share/cmake/CLI11" CACHE PATH "" FORCE)

# WebAssembly SIMD: the rasteriser's blends (GCC/Clang vector types) become
# 128-bit wasm instructions. One build for every browser: each current one
# runs wasm SIMD (Chrome and Android's WebView from 91, Firefox from 89,
# Safari from 16.4); the page tells an older one that it cannot run the game.
add_compile_options(-msimd128)

# The game's error paths (JSON parse errors, CLI11) use exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Where the browser finds the font inside the packed data.
set(GREENHOLD_WEB_FONT_PATH "/fonts/game_font.ttc")
add_compile_definitions(GREENHOLD_WEB_FONT_PATH="${GREENHOLD_WEB_FONT_PATH}")

# Runs after the whole tree is configured, when the greenhold target exists.
function(greenhold_web_executable)
  set(out "${CMAKE_BINARY_DIR}")
  set_target_properties(greenhold PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${out}")
  # SDL's audio back-end calls these from JS; the optimiser drops them unless told.
  file(WRITE "${CMAKE_BINARY_DIR}/web_library_funcs.txt" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(greenhold PRIVATE
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    "SHELL:--preload-file ${GREENHOLD_WEB_FONT}@${GREENHOLD_WEB_FONT_PATH}"
    "SHELL:--exclude-file *.damaged*"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1
    -sINVOKE_RUN=0
    -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=[\"callMain\",\"ccall\",\"FS\",\"IDBFS\",\"UTF8ToString\",\"addRunDependency\",\"removeRunDependency\"]"
    "-sEXPORTED_FUNCTIONS=[\"_main\",\"_malloc\",\"_free\"]"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_funcs.txt"
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=2
    -sENVIRONMENT=web)
  # Relinks when the data changes: the packed file is part of the program.
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
  set_property(TARGET greenhold APPEND PROPERTY LINK_DEPENDS ${data_files})
  # The page of our own around the program.
  foreach(f index.html page.js page.css)
    configure_file("${CMAKE_SOURCE_DIR}/web/${f}" "${out}/${f}" COPYONLY)
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL greenhold_web_executable)
