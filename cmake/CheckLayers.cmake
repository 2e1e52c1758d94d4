# Holds the layers of the tree: every #include line of every source file is
# checked against the rules below, and each include a rule forbids is named
# with its file and line.
#
#   cmake -DSOURCE_DIR=<tree> -P CheckLayers.cmake
#       checks the tree; fails when an include breaks a rule.
#   cmake -DSELF_TEST=ON -DWORK_DIR=<scratch folder> -P CheckLayers.cmake
#       plants a small tree with allowed and forbidden includes and fails unless
#       exactly the forbidden ones are reported.
#
# A rule is "FOLDER: PREFIX...": a file under FOLDER includes nothing whose
# path starts with one of the prefixes. Project folders end in "/"; outside
# libraries are named by the start of their header ("SDL" covers SDL.h,
# SDL2/SDL.h and SDL_ttf.h). Several rules can hold for one file (ads/sdk/ is
# also under ads/).
cmake_minimum_required(VERSION 3.25)

set(_assembly "cli/ tools/ bench/ fuzz/ tests/")
set(_host_libraries "SDL curl/ sqlite3 httplib")
set(BUSGAME_LAYER_RULES
  "platform/: host/ game/ ads/ consent/ app/ frontend/ ${_assembly} ${_host_libraries}"
  "host/: game/ ads/ consent/ app/ frontend/ ${_assembly} SDL"
  "game/: host/ app/ frontend/ ${_assembly} ${_host_libraries}"
  "ads/: host/ app/ frontend/ ${_assembly} ${_host_libraries}"
  "consent/: host/ app/ frontend/ ${_assembly} ${_host_libraries} ads/startup/"
  "ads/sdk/: ads/startup/ ads/mediation/ ads/adapters/ ads/crosspromo/ ads/native/"
  "ads/mediation/: ads/adapters/ ads/native/"
  "ads/adapters/: ads/native/"
  "ads/native/: ads/adapters/"
  "app/: frontend/ ${_assembly} SDL"
  "frontend/: ${_assembly}"
  "cli/: tests/"
  "tools/: tests/"
  "fuzz/: tests/")
# bench/ may stand on the test kit (tests/support/): a benchmark of a whole run uses the same
# in-memory run as the scenario tests.

set(BUSGAME_LAYER_FOLDERS platform host game ads consent app frontend cli tools bench fuzz)

# Appends "file:line: includes "x" (FOLDER never includes PREFIX)" to OUT for every
# include under ROOT that a rule forbids.
function(busgame_layer_violations root out)
  set(found)
  set(sources)
  foreach(folder ${BUSGAME_LAYER_FOLDERS})
    file(GLOB_RECURSE in_folder LIST_DIRECTORIES false RELATIVE ${root}
         ${root}/${folder}/*.h ${root}/${folder}/*.hpp ${root}/${folder}/*.cpp
         ${root}/${folder}/*.cc)
    list(APPEND sources ${in_folder})
  endforeach()
  foreach(source ${sources})
    set(applying)
    foreach(rule ${BUSGAME_LAYER_RULES})
      string(REGEX MATCH "^([^:]+): (.*)$" _ "${rule}")
      set(scope ${CMAKE_MATCH_1})
      string(FIND "${source}" "${scope}" at)
      if(at EQUAL 0)
        list(APPEND applying "${rule}")
      endif()
    endforeach()
    if(NOT applying)
      continue()
    endif()
    # One list element a line: what CMake would read as list syntax goes first.
    file(READ ${root}/${source} text)
    string(REGEX REPLACE "[][;\\]" " " text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(line_number 0)
    foreach(line IN LISTS lines)
      math(EXPR line_number "${line_number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(target ${CMAKE_MATCH_1})
      foreach(rule ${applying})
        string(REGEX MATCH "^([^:]+): (.*)$" _ "${rule}")
        set(scope ${CMAKE_MATCH_1})
        string(REPLACE " " ";" forbidden "${CMAKE_MATCH_2}")
        foreach(prefix ${forbidden})
          string(FIND "${target}" "${prefix}" at)
          if(at EQUAL 0)
            list(APPEND found "${source}:${line_number}: includes \"${target}\" (${scope} never includes ${prefix})")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(busgame_self_test work)
  # file | included header | the rule it breaks, or "" when it is allowed
  set(cases
    "platform/engine/a.h|platform/engine/b.h|"
    "platform/engine/a.cpp|host/local_files.h|platform/ never includes host/"
    "platform/media/c.cpp|game/shell/menu.h|platform/ never includes game/"
    "host/x.cpp|platform/files.h|"
    "host/x.cpp|sqlite3.h|"
    "host/y.cpp|ads/sdk/xml.h|host/ never includes ads/"
    "host/z.cpp|SDL2/SDL.h|host/ never includes SDL"
    "game/shell/s.cpp|ads/mediation/ad_layer_seams.h|"
    "game/shell/s.cpp|curl/curl.h|game/ never includes curl/"
    "game/mission/m.cpp|app/scenes/ui_kit.h|game/ never includes app/"
    "ads/startup/o.cpp|consent/privacy_text_getter.h|"
    "ads/startup/o.cpp|ads/sdk/xml.h|"
    "ads/sdk/n.cpp|ads/startup/orveclocal.h|ads/sdk/ never includes ads/startup/"
    "ads/sdk/n.cpp|ads/crosspromo/gif.h|ads/sdk/ never includes ads/crosspromo/"
    "ads/sdk/n.h|host/simulated_device.h|ads/ never includes host/"
    "ads/mediation/m.cpp|ads/adapters/admob/admob.h|ads/mediation/ never includes ads/adapters/"
    "ads/adapters/admob/a.cpp|host/ads/simulated_network.h|ads/ never includes host/"
    "ads/adapters/admob/a.cpp|ads/mediation/ads_main_manager_controller.h|"
    "ads/adapters/admob/a.cpp|ads/native/native_ad_panel.h|ads/adapters/ never includes ads/native/"
    "ads/native/p.cpp|ads/mediation/ad_network_registry.h|"
    "ads/native/p.cpp|ads/adapters/admob/ads_manager_main_menu.h|ads/native/ never includes ads/adapters/"
    "ads/sdk/n.cpp|ads/native/native_ad_panel.h|ads/sdk/ never includes ads/native/"
    "consent/c.cpp|ads/startup/shipped_files.h|consent/ never includes ads/startup/"
    "consent/c.cpp|SDL_ttf.h|consent/ never includes SDL"
    "consent/c.cpp|frontend/window.h|consent/ never includes frontend/"
    "app/r.cpp|host/curl_web_transport.h|"
    "app/r.cpp|frontend/renderer.h|app/ never includes frontend/"
    "frontend/w.cpp|app/desktop_run.h|"
    "frontend/w.cpp|SDL.h|"
    "frontend/w.cpp|tests/support/test_run.h|frontend/ never includes tests/"
    "fuzz/f.cpp|host/phone_services.h|"
    "tests/engine/t.cpp|frontend/renderer.h|")
  file(REMOVE_RECURSE ${work})
  set(expected)
  set(planted)
  foreach(case ${cases})
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 source)
    list(GET fields 1 header)
    list(GET fields 2 broken)
    if(NOT source IN_LIST planted)
      list(APPEND planted ${source})
      # A comment and a plain line first, so the line numbers are checked too.
      file(WRITE ${work}/${source} "// planted\n#pragma once\n")
    endif()
    file(READ ${work}/${source} text)
    string(REGEX MATCHALL "\n" ends "${text}")
    list(LENGTH ends count)
    math(EXPR line_number "${count} + 1")
    if(header MATCHES "^[a-z]+/")
      file(APPEND ${work}/${source} "#include \"${header}\"\n")
    else()
      file(APPEND ${work}/${source} "  #  include <${header}>\n")
    endif()
    if(broken)
      list(APPEND expected "${source}:${line_number}: includes \"${header}\" (${broken})")
    endif()
  endforeach()
  busgame_layer_violations(${work} reported)
  set(failed FALSE)
  foreach(want ${expected})
    if(NOT want IN_LIST reported)
      message("not reported: ${want}")
      set(failed TRUE)
    endif()
  endforeach()
  foreach(got ${reported})
    if(NOT got IN_LIST expected)
      message("reported but allowed: ${got}")
      set(failed TRUE)
    endif()
  endforeach()
  file(REMOVE_RECURSE ${work})
  if(failed)
    message(FATAL_ERROR "the layer check does not report exactly the planted forbidden includes")
  endif()
  message("the layer check reports exactly the planted forbidden includes")
endfunction()

if(SELF_TEST)
  if(NOT WORK_DIR)
    message(FATAL_ERROR "SELF_TEST needs WORK_DIR, a scratch folder")
  endif()
  busgame_self_test(${WORK_DIR})
  return()
endif()

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "set SOURCE_DIR to the tree to check")
endif()
busgame_layer_violations(${SOURCE_DIR} violations)
if(violations)
  foreach(v ${violations})
    message("${v}")
  endforeach()
  list(LENGTH violations n)
  message(FATAL_ERROR "${n} include(s) break the layer rules (cmake/CheckLayers.cmake)")
endif()
message("every include keeps to the layer rules")
