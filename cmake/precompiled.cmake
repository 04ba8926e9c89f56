# Precompiled headers: the JSON library and GoogleTest cost 2-6 s of parsing
# in every source that includes them, more than most of our own code takes to
# compile. One precompiled header serves the engine and game libraries, one
# every test program, one every benchmark; each other target reuses its
# group's (same flags, so the compiler accepts it).
#
# Only the libraries' own headers go in, no standard headers of our choosing,
# so a source that forgets an include still fails to build without them
# (-DGREENHOLD_PCH=OFF, the libc++ browser build keeps it on).

option(GREENHOLD_PCH "Precompile the JSON and test libraries' headers" ON)

# ccache caches a source built with a precompiled header only when told that
# the header's macros and __TIME__ may be taken as they are; the header itself
# is cached too, so a fresh clone gets the same bytes back and its sources hit.
if(GREENHOLD_CCACHE AND NOT EMSCRIPTEN AND GREENHOLD_PCH)
  set(greenhold_ccache_launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${GREENHOLD_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${greenhold_ccache_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${greenhold_ccache_launcher})
endif()

# greenhold_pch(<target> <group> [headers...]): the first target of a group
# compiles the header list; later ones reuse it.
function(greenhold_pch target group)
  if(NOT GREENHOLD_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY greenhold_pch_${group})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY greenhold_pch_${group} ${target})
  endif()
endfunction()
