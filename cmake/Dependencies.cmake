# Every outside library the project builds on, found once for all layers.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(GIF REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
find_package(libjpeg-turbo CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(tweeny INTERFACE)
target_include_directories(tweeny INTERFACE ${TWEENY_INCLUDE_DIR})

find_package(SDL2 CONFIG QUIET)
find_package(SDL2_ttf CONFIG QUIET)
# The window's drawings are SVG files, rasterised by SDL_image's built-in nanosvg.
find_package(SDL2_image CONFIG QUIET)

if(BUSGAME_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(BUSGAME_TESTS OR BUSGAME_BENCH)
  # libmcrypt is an independent Rijndael-256 the cipher tests compare against and the
  # configuration benchmark measures against.
  find_path(MCRYPT_INCLUDE_DIR mcrypt.h)
  find_library(MCRYPT_LIBRARY mcrypt)
  if(MCRYPT_INCLUDE_DIR AND MCRYPT_LIBRARY)
    add_library(mcrypt_reference UNKNOWN IMPORTED)
    set_target_properties(mcrypt_reference PROPERTIES
      IMPORTED_LOCATION ${MCRYPT_LIBRARY}
      INTERFACE_INCLUDE_DIRECTORIES ${MCRYPT_INCLUDE_DIR})
  endif()
endif()
if(BUSGAME_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
