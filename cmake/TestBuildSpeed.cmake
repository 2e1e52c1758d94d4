# Test files are many and small, and each one used to parse GoogleTest, gmock and the JSON
# library and emit the same template code again. A test folder is compiled a few files at a
# time as one unit, and those outside headers come precompiled, once per test target.
# Only outside headers go in the precompiled set: one of ours there would rebuild every test
# whenever it was touched. A test file whose file-local names clash with a neighbour's in the
# same unit is compiled on its own (source property SKIP_UNITY_BUILD_INCLUSION).
set(BUSGAME_TEST_UNITY_BATCH 6 CACHE STRING "Test files compiled together as one unit (0: off)")

function(busgame_test_build_speed target)
  busgame_pch_launcher(${target})
  # One precompiled header for every test target: the test kit makes it and the test folders
  # reuse it (each of them is compiled with the kit's flags). A header of its own per target
  # cost a 160 MB file and a compile each, some four gigabytes a build folder.
  if(target STREQUAL "test_support")
    target_precompile_headers(${target} PRIVATE
      <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>
      <functional> <map> <memory> <optional> <string> <vector>)
  else()
    target_precompile_headers(${target} REUSE_FROM test_support)
  endif()
  # A test's own code (fixtures, assertions, the tables of cases) needs no more than -O1: the
  # code under test comes from the layers, built as they ship. Most of a test unit's compile is
  # GoogleTest's generated code, which -O2 made a third slower to build.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
  if(BUSGAME_TEST_UNITY_BATCH GREATER 0)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BUSGAME_TEST_UNITY_BATCH})
    # GCC takes a test file included into its unit for a header, and warns about every fixture
    # of its anonymous namespace that a TEST_F derives from; in a unit they are one file.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
