# Programs find their data beside their own folder: res/ (a link to the sources) and baked/ (what the build makes).
set(TARVO_BAKED ${PROJECT_BINARY_DIR}/baked)
set(TARVO_GENERATED ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${TARVO_BAKED} ${TARVO_GENERATED})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/res ${PROJECT_BINARY_DIR}/res SYMBOLIC)
include_directories(${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR} ${TARVO_GENERATED})

# Generators of data that the game loads add themselves as dependencies of this target.
add_custom_target(tarvo_resources ALL)

set(TARVO_EMPTY_SOURCE ${TARVO_GENERATED}/empty.cpp)
file(CONFIGURE OUTPUT ${TARVO_EMPTY_SOURCE} CONTENT "")

# Shared layers need the same position-independent code in programs and libraries, which share precompiled headers.
set(TARVO_LIBRARY_KIND STATIC)
if(TARVO_SHARED_LAYERS)
  set(TARVO_LIBRARY_KIND SHARED)
  add_compile_options(-fPIC)
endif()

# Precompiled headers, each built once and shared: the standard library, plus the given headers.
function(tarvo_precompiled name)
  add_library(tarvo_pch_${name} OBJECT EXCLUDE_FROM_ALL ${TARVO_EMPTY_SOURCE})
  target_link_libraries(tarvo_pch_${name} PRIVATE fmt::fmt)
  target_precompile_headers(tarvo_pch_${name} PRIVATE
    <algorithm> <array> <cmath> <cstdint> <deque> <filesystem> <functional> <map> <memory> <optional> <set> <span>
    <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector> <fmt/format.h> ${ARGN})
endfunction()
tarvo_precompiled(std)
if(NOT TARVO_SIM_ONLY)
  tarvo_precompiled(proto <google/protobuf/message.h> <google/protobuf/repeated_field.h>
                    <google/protobuf/generated_message_reflection.h> <google/protobuf/generated_enum_reflection.h>)
  tarvo_precompiled(test <gtest/gtest.h> <gmock/gmock.h>)
  target_link_libraries(tarvo_pch_test PRIVATE GTest::gmock)
endif()

# tarvo_library(NAME FOLDER [PCH std|proto|test] [PUBLIC libs...] [PRIVATE libs...])
# The library tarvo_NAME, of every source under FOLDER but main.cpp.
function(tarvo_library name folder)
  cmake_parse_arguments(ARG "" "PCH" "PUBLIC;PRIVATE" ${ARGN})
  if(NOT ARG_PCH)
    set(ARG_PCH std)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(sources ${TARVO_EMPTY_SOURCE})
  endif()
  add_library(tarvo_${name} ${TARVO_LIBRARY_KIND} ${sources})
  target_link_libraries(tarvo_${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_precompile_headers(tarvo_${name} REUSE_FROM tarvo_pch_${ARG_PCH})
endfunction()

# tarvo_program(NAME [SOURCES files...] [PCH std|proto|test] [GENERATOR] LINK libs...)
# A program, by default of every source in the current folder. Unless it is itself a generator of the game's data,
# building it brings that data up to date.
function(tarvo_program name)
  cmake_parse_arguments(ARG "GENERATOR" "PCH" "SOURCES;LINK" ${ARGN})
  if(NOT ARG_PCH)
    set(ARG_PCH std)
  endif()
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS *.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  target_precompile_headers(${name} REUSE_FROM tarvo_pch_${ARG_PCH})
  if(NOT ARG_GENERATOR)
    add_dependencies(${name} tarvo_resources)
  endif()
endfunction()

# tarvo_link_time_optimised([LIBRARIES libs...] [PROGRAMS programs...])
# With TARVO_LTO, the programs are optimised across the files of the libraries as they are linked. With g++ the
# libraries keep their plain code as well, so that the other programs link them as before; clang's objects hold only
# what it optimises at the link (ThinLTO, one job a core), and every program that links them optimises them so.
function(tarvo_link_time_optimised)
  if(NOT TARVO_LTO)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBRARIES;PROGRAMS" ${ARGN})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(library_options -flto=thin)
    set(program_options -flto=thin)
    # The link optimises the loops, and from the battle's profile it interleaved the hot ones (each trip's body twice
    # or more, and a remainder) and peeled their first trips off: copies that made a tick's code outgrow the
    # instruction cache, some 4 % more misses a catch-up, for a few instructions fewer. Likewise, the profile's size
    # optimisations (no unrolling, no copied tails, shorter encodings) are kept by default to code that barely runs
    # whenever the hot code is small by the profile's count of blocks, which the battle's is; but a tick runs more code
    # than the instruction cache holds, so they are given to all but the hottest 30 % of the counts: some 4 % fewer
    # misses a catch-up, and fewer instructions too.
    # The profile's training build counts each region of the source as it runs, in whatever copies the link makes, so
    # it is linked without these: a change of them relinks the release, and neither retrains nor recompiles it.
    if(NOT TARVO_PGO_TRAINING)
      set(link_options -Wl,-mllvm,-interleave-loops=false -Wl,-mllvm,-unroll-allow-peeling=false
          -Wl,-mllvm,-pgso-lwss-only=false -Wl,-mllvm,-pgso-cutoff-instr-prof=300000)
    endif()
  else()
    set(library_options -flto=auto -ffat-lto-objects)
    set(program_options -flto=auto)
  endif()
  foreach(library ${ARG_LIBRARIES})
    target_compile_options(${library} PRIVATE ${library_options})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      target_link_options(${library} INTERFACE ${program_options} ${link_options})
    endif()
  endforeach()
  foreach(program ${ARG_PROGRAMS})
    target_compile_options(${program} PRIVATE ${program_options})
    target_link_options(${program} PRIVATE ${program_options})
  endforeach()
endfunction()
