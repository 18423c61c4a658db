# Optimisation from a profile of the battle, with TARVO_PGO (g++ or clang++; the release preset turns it on).
#
# The build trains the profile itself, so that it is always of the code being built: a build of tarvo-sim of its own,
# instrumented and otherwise compiled as this one, lies in profile/train; tools/scripts/train_profile.sh builds it and,
# whenever its tarvo-sim has changed, plays battles of every mode and crowd size with it into profile/data. The
# libraries that tarvo_profile_guided names are then compiled from what those battles counted, and again each time
# the profile is trained anew. A profile that does not match the code it is used for fails the build. Where no profile
# can be trained (another compiler, another processor), the build goes on without one.
set(TARVO_PROFILE_FOLDER ${PROJECT_BINARY_DIR}/profile)
set(TARVO_PROFILE_STAMP ${TARVO_PROFILE_FOLDER}/trained)
if(NOT TARVO_PROFILE_DATA)
  set(TARVO_PROFILE_DATA ${TARVO_PROFILE_FOLDER}/data)
endif()

set(TARVO_PROFILE_USE OFF)
if(TARVO_PGO AND NOT TARVO_PGO_TRAINING)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    message(STATUS "No profile for the battle: TARVO_PGO trains g++'s or clang's, and this build uses ${CMAKE_CXX_COMPILER_ID}")
  elseif(CMAKE_CROSSCOMPILING)
    message(STATUS "No profile for the battle: it is trained on this machine, and this build is for another processor")
  else()
    set(TARVO_PROFILE_USE ON)
  endif()
endif()

if(TARVO_PROFILE_USE)
  # The training build is configured with this one, with the same compiler and flags.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${TARVO_PROFILE_FOLDER}/train -G ${CMAKE_GENERATOR}
            --log-level=WARNING -DTARVO_SIM_ONLY=ON -DTARVO_PGO_TRAINING=ON -DTARVO_PROFILE_DATA=${TARVO_PROFILE_DATA}
            -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
            "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}" "-DCMAKE_CXX_FLAGS_${build_type}=${CMAKE_CXX_FLAGS_${build_type}}"
            -DTARVO_LTO=${TARVO_LTO} -DTARVO_WARNINGS_AS_ERRORS=${TARVO_WARNINGS_AS_ERRORS}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  # clang's counts are merged by its own version of llvm-profdata.
  set(merge "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    string(REGEX MATCH "^[0-9]+" major ${CMAKE_CXX_COMPILER_VERSION})
    find_program(TARVO_PROFDATA NAMES llvm-profdata-${major} llvm-profdata REQUIRED)
    set(merge ${TARVO_PROFDATA})
  endif()
  # Runs at every build, and touches the stamp only when it has trained anew.
  add_custom_target(tarvo_profile
    COMMAND ${PROJECT_SOURCE_DIR}/tools/scripts/train_profile.sh ${TARVO_PROFILE_FOLDER}/train ${TARVO_PROFILE_DATA}
            ${TARVO_PROFILE_STAMP} ${merge}
    BYPRODUCTS ${TARVO_PROFILE_STAMP}
    COMMENT "Training the battle's profile where tarvo-sim has changed"
    USES_TERMINAL VERBATIM)
endif()

# tarvo_profile_guided([LIBRARIES libs...] [PROGRAMS programs...] [LINKED programs...])
# With TARVO_PGO, the libraries and programs are compiled from the battle's profile, and in the training build they
# are instrumented to count it. LINKED programs only link what was so compiled: with link-time optimisation they are
# optimised from the profile as they are linked. The compiler cache is left out: what it keeps would not know the
# profile.
function(tarvo_profile_guided)
  if(NOT TARVO_PROFILE_USE AND NOT TARVO_PGO_TRAINING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBRARIES;PROGRAMS;LINKED" ${ARGN})
  # Both builds compile at -O3, whose unrolling and inlining the profile keeps to the paths that the battles take:
  # with g++, about 8 % fewer instructions a unit-tick than -O2 with the same profile.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang files a function's counts by its name and checks them against its shape; the battles write a file each,
    # which train_profile.sh merges into one.
    if(TARVO_PGO_TRAINING)
      set(compile -fprofile-instr-generate=${TARVO_PROFILE_DATA}/%p.profraw -O3)
      set(link ${compile})
    else()
      set(compile -fprofile-instr-use=${TARVO_PROFILE_DATA}/battle.profdata -Wno-profile-instr-unprofiled
          -Werror=profile-instr-out-of-date -O3)
      set(link "")
    endif()
  else()
    # Profiles are filed by the objects' paths in their build folder, which are alike in both builds.
    set(where -O3 -fprofile-prefix-path=${PROJECT_BINARY_DIR})
    if(TARVO_PGO_TRAINING)
      # tarvo-sim plays on one thread, so the counters need no atomic updates.
      set(compile -fprofile-generate=${TARVO_PROFILE_DATA} -fprofile-update=single ${where})
    else()
      # What the training never reached (the client's part of the base, say) is optimised as without a profile, not
      # for size, and without a warning.
      set(compile -fprofile-use=${TARVO_PROFILE_DATA} -fprofile-partial-training -Wno-missing-profile ${where})
    endif()
    set(link ${compile})
  endif()
  foreach(target ${ARG_LIBRARIES} ${ARG_PROGRAMS})
    # A function's profile is checked against where it lies, and generated files lie in each build's own folder. So
    # generated headers are named from the build folder, which is where the compiler runs, and lie alike in both;
    # generated sources, which the compiler is given by their whole path, go without a profile (the tables' decoders,
    # which run once).
    target_compile_options(${target} PRIVATE "SHELL:-iquote generated")
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_BINARY_DIR}/")
    set_property(SOURCE ${sources} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS ${compile})
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "")
    if(NOT TARVO_PGO_TRAINING)
      add_dependencies(${target} tarvo_profile)
      set_property(SOURCE ${sources} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${TARVO_PROFILE_STAMP})
    endif()
  endforeach()
  foreach(program ${ARG_PROGRAMS} ${ARG_LINKED})
    target_link_options(${program} PRIVATE ${link})
  endforeach()
endfunction()
