# The stand-in's list of features, from the names of their files, so that a new one edits no shared text.
file(GLOB features CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/devserver/features/*.cpp)
set(declarations "")
set(calls "")
foreach(feature IN LISTS features)
  cmake_path(GET feature STEM stem)
  string(REPLACE "_" ";" words ${stem})
  set(function install)
  foreach(word IN LISTS words)
    string(SUBSTRING ${word} 0 1 initial)
    string(SUBSTRING ${word} 1 -1 rest)
    string(TOUPPER ${initial} initial)
    string(APPEND function ${initial}${rest})
  endforeach()
  string(APPEND declarations "void ${function}(DevServer& server);\n")
  string(APPEND calls "  server.installFeature(\"${stem}\", ${function});\n")
endforeach()

file(CONFIGURE OUTPUT ${TARVO_GENERATED}/devserver/feature_list.cpp CONTENT [[
#include "devserver/feature_list.h"

#include "devserver/dev_server.h"

namespace tarvo::devserver {

@declarations@
void installFeatures(DevServer& server) {
@calls@}

}  // namespace tarvo::devserver
]] @ONLY)
target_sources(tarvo_devserver PRIVATE ${TARVO_GENERATED}/devserver/feature_list.cpp)

tarvo_program(tarvo-devserver SOURCES devserver/main.cpp LINK tarvo_devserver)
