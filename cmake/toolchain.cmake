set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Fused multiply-adds would make a battle come out differently from one CPU to the next. Designated initialisers
# leave out the fields that keep their defaults.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -ffp-contract=off -pthread)
add_link_options(-pthread)
# Every program carries the debug information of all that it links; compressed, a build tree takes half the disk.
add_link_options(-Wl,--compress-debug-sections=zlib)

# The presets that make test and the CI use turn this on, for g++ and clang++ alike, and so does the release, whose
# profiled objects and links clang builds without a warning: a warning fails the build there.
option(TARVO_WARNINGS_AS_ERRORS "Fail the build on any compiler warning" OFF)
if(TARVO_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

if(TARVO_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# Thin archives only list their objects, so relinking a large layer copies nothing.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# clang's link-time optimisation links with the lld of its own version, which lies beside it: mold leaves undefined
# what the optimised objects of one archive define for an archive before it.
find_program(MOLD mold)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND TARVO_LTO)
  file(REAL_PATH ${CMAKE_CXX_COMPILER} clang)
  cmake_path(GET clang PARENT_PATH clang_folder)
  add_link_options(-fuse-ld=lld -B${clang_folder})
elseif(MOLD AND NOT CMAKE_CROSSCOMPILING)
  add_link_options(-fuse-ld=mold)
endif()

# Paths are hashed relative to the checkout, so that several work trees share one cache. A header changed while a
# file that includes it compiles (an editor's save, a checkout in the same tree) keeps that object out of the cache,
# where it would stand for code it was not compiled from.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()
