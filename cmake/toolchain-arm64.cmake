# Cross build for 64-bit ARM Linux with Debian's cross compiler (crossbuild-essential-arm64)
# against the multiarch arm64 libraries (the ":arm64" -dev packages), which live in the same
# tree as the native ones, under /usr/lib/aarch64-linux-gnu. Programs and tests run here
# through qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The library architecture makes find_library and find_package search lib/aarch64-linux-gnu
# and never lib/x86_64-linux-gnu; pkgconf's aarch64 personality reads only the arm64 and
# architecture-free .pc files.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")

# The multiarch arm64 C library carries its own loader at /lib/ld-linux-aarch64.so.1, so qemu
# needs no -L; the cross compiler's copy under /usr/aarch64-linux-gnu is another glibc build,
# whose loader must not be mixed with it. CTest and test discovery run every target through
# this; tests that start programs themselves find wrappers doing the same (tests/).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

# GCC's cross driver looks for ld.lld among its own tools, not on the PATH, so -fuse-ld=lld
# would fail and the build would fall back to the slower GNU linker. A folder of the build
# tree with a link to it, named with -B, is where the driver then finds it.
find_program(BUSGAME_CROSS_LLD ld.lld)
if(BUSGAME_CROSS_LLD)
  set(_busgame_linker_dir ${CMAKE_BINARY_DIR}/cross-linker)
  file(MAKE_DIRECTORY ${_busgame_linker_dir})
  file(CREATE_LINK ${BUSGAME_CROSS_LLD} ${_busgame_linker_dir}/ld.lld SYMBOLIC)
  set(CMAKE_C_FLAGS_INIT "-B${_busgame_linker_dir}")
  set(CMAKE_CXX_FLAGS_INIT "-B${_busgame_linker_dir}")
endif()
