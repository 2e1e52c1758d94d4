# Sanitizer flags for the asan and fuzz presets.
#
# GCC's `undefined` group leaves out float-cast-overflow (clang's takes it in), and a float
# turned into an int out of range is exactly what damaged content and picture headers produce,
# so it is named on its own. It must be named for -fno-sanitize-recover too: there as well
# GCC's `undefined` does not cover it, and a finding that only prints is easy to miss.
set(BUSGAME_UB_CHECKS undefined,float-cast-overflow)

if(BUSGAME_SANITIZE)
  add_compile_options(-fsanitize=address,${BUSGAME_UB_CHECKS} -fno-omit-frame-pointer
                      -fno-sanitize-recover=${BUSGAME_UB_CHECKS})
  add_link_options(-fsanitize=address,${BUSGAME_UB_CHECKS})
endif()

if(BUSGAME_FUZZ)
  # Coverage for the fuzzers in every layer; the fuzz targets add the driver.
  # Undefined behaviour stops a fuzz run like a crash, so the input that caused it is kept.
  # Clang 14's function-type check cannot lower some of our timed routines (coroutines): it
  # stops with "Cannot represent a difference across sections". It checks calls through
  # mistyped function pointers, which this code base does not make, so it is left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,${BUSGAME_UB_CHECKS}
                      -fno-sanitize-recover=${BUSGAME_UB_CHECKS} -fno-sanitize=function)
  add_link_options(-fsanitize=address,${BUSGAME_UB_CHECKS})
endif()
