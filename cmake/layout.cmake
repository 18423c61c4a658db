# Laying out the programs that play the battle (the game, tarvo-sim and tarvo-bench) from a run of them, with
# TARVO_LAYOUT (clang's link-time optimised build; the release preset turns it on).
#
# The compiler's profile decides what each function inlines and which way its branches fall, and the linker orders
# the functions that call each other by it, but a catch-up's code still spans far more than the instruction cache
# holds. After the link, tools/scripts/lay_out.sh has llvm-bolt rewrite the program from a run of it instead: blocks
# in the order they ran, the hot functions together, what never ran moved out of the way. Each program is trained on
# the battles of tools/scripts/play_training.sh, played in that very program, and none on the runs that tarvo-bench
# times.
set(TARVO_LAYOUT_USE OFF)
if(TARVO_LAYOUT)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT TARVO_LTO)
    message(STATUS "The programs keep the linker's layout: TARVO_LAYOUT takes clang with TARVO_LTO")
  elseif(CMAKE_CROSSCOMPILING)
    message(STATUS "The programs keep the linker's layout: it is learnt on this machine, and this build is for another processor")
  else()
    string(REGEX MATCH "^[0-9]+" major ${CMAKE_CXX_COMPILER_VERSION})
    find_program(TARVO_BOLT NAMES llvm-bolt-${major} llvm-bolt REQUIRED)
    set(TARVO_LAYOUT_USE ON)
  endif()
endif()

# tarvo_laid_out(PROGRAM TRAINING...)
# With TARVO_LAYOUT, PROGRAM is linked with its relocations and laid out anew from a run of TRAINING, a command whose
# word {} names the copy of PROGRAM that counts.
function(tarvo_laid_out program)
  if(NOT TARVO_LAYOUT_USE)
    return()
  endif()
  target_link_options(${program} PRIVATE -Wl,--emit-relocs)
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${PROJECT_SOURCE_DIR}/tools/scripts/lay_out.sh ${TARVO_BOLT} $<TARGET_FILE:${program}> ${ARGN}
    COMMENT "Laying out ${program} from a run of it"
    VERBATIM)
endfunction()
