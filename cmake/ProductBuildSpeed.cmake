# A file of ours spends most of its compile reading the standard library (C++20's <algorithm>,
# <memory> and <functional> alone are some 100 MB of parse a file), not its own code. Each
# layer reads the standard headers its files use most once, precompiled; our own headers stay
# out of that set, or touching one would rebuild the whole layer.
# BUSGAME_PRECOMPILED_STD=OFF turns it off (a file then compiles alone as before).
option(BUSGAME_PRECOMPILED_STD "Layers read the standard library from a precompiled header" ON)

set(_busgame_std_headers
  <algorithm> <array> <cmath> <cstdint> <cstdio> <functional> <map> <memory> <optional>
  <stdexcept> <string> <string_view> <utility> <vector>)

# ccache takes a compile that reads a precompiled header only when told that the header's
# macros and time stamps may be trusted; without this every such compile would miss the cache.
function(busgame_pch_launcher target)
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CMAKE_CXX_COMPILER_LAUNCHER}")
  endif()
endfunction()

function(busgame_precompiled_std target)
  if(NOT BUSGAME_PRECOMPILED_STD)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${_busgame_std_headers})
  busgame_pch_launcher(${target})
endfunction()

# Release builds carry line tables, not the whole debug information: backtraces, profilers
# (perf, callgrind) and sanitizer reports name functions, files and lines; stepping through
# locals is what the Debug build (the asan preset) is for. Full debug information made every
# object a third slower to build and link. BUSGAME_DEBUG_INFO=full brings it back.
set(BUSGAME_DEBUG_INFO "lines" CACHE STRING "Debug information of the release build: lines or full")
set_property(CACHE BUSGAME_DEBUG_INFO PROPERTY STRINGS lines full)
if(BUSGAME_DEBUG_INFO STREQUAL "lines")
  # After the configuration's own -g, so it wins.
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
endif()

# LLVM's linker links a test program in a fraction of the time of GNU ld; it is used when
# the compiler can reach it.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld BUSGAME_HAVE_LLD)
option(BUSGAME_USE_LLD "Link with LLVM's linker when it is installed" ON)
if(BUSGAME_HAVE_LLD AND BUSGAME_USE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
