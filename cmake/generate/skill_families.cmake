# The list of skill registration tables: each source under src/battle/skills defines one, named after the file.
file(GLOB_RECURSE skill_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/battle/skills/*.cpp)

set(skill_declarations "")
set(skill_tables "")
foreach(source IN LISTS skill_sources)
  cmake_path(GET source STEM name)
  string(APPEND skill_declarations "std::span<const SkillClass> ${name}();\n")
  string(APPEND skill_tables "${name}(), ")
endforeach()

file(CONFIGURE OUTPUT ${TARVO_GENERATED}/battle/skill_families.h CONTENT [[
// Generated from the names of the sources under src/battle/skills.
#pragma once

#include "battle/skill/skill_factory.h"

namespace tarvo::skills {

${skill_declarations}
inline std::vector<std::span<const SkillClass>> allTables() { return {${skill_tables}}; }

}  // namespace tarvo::skills
]])
