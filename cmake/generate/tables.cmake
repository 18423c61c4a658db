# The static tables: a header per head in res/config, one source that decodes them, and the baked table files.
set(tables_folder ${PROJECT_SOURCE_DIR}/res/config)
file(GLOB table_heads CONFIGURE_DEPENDS ${tables_folder}/*.json)
file(GLOB_RECURSE table_inputs CONFIGURE_DEPENDS
     ${tables_folder}/*.json ${tables_folder}/*.py ${PROJECT_SOURCE_DIR}/tools/tables/*.py)
file(GLOB table_codes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/config/*.h)

set(table_catalogue ${TARVO_GENERATED}/config/tables/catalogue.cpp)
set(table_headers)
foreach(head IN LISTS table_heads)
  cmake_path(GET head STEM name)
  list(APPEND table_headers ${TARVO_GENERATED}/config/tables/${name}.h)
endforeach()

# The list changes when a row file is removed, which no file's time would show.
file(CONFIGURE OUTPUT ${TARVO_GENERATED}/table_inputs.txt CONTENT "${table_inputs}")

# Other generators that read the baked tables depend on this stamp.
set(TARVO_TABLES_STAMP ${TARVO_GENERATED}/tables.stamp)
add_custom_command(
  OUTPUT ${TARVO_TABLES_STAMP}
  BYPRODUCTS ${table_headers} ${table_catalogue}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/tables/generate.py --config ${tables_folder}
          --codes ${PROJECT_SOURCE_DIR}/src/config --sources ${TARVO_GENERATED} --baked ${TARVO_BAKED}/tables
  COMMAND ${CMAKE_COMMAND} -E touch ${TARVO_TABLES_STAMP}
  DEPENDS ${table_inputs} ${table_codes} ${TARVO_GENERATED}/table_inputs.txt
  COMMENT "Generating the static tables"
  VERBATIM)
add_custom_target(tarvo_tables DEPENDS ${TARVO_TABLES_STAMP})

target_sources(tarvo_config PRIVATE ${table_catalogue})
add_dependencies(tarvo_config tarvo_tables)
add_dependencies(tarvo_resources tarvo_tables)

# Every test and journey parses tables, so the parser is optimised in every build.
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/config/table_cell.cpp
                            PROPERTIES COMPILE_OPTIONS -O2 SKIP_PRECOMPILE_HEADERS ON)

add_test(NAME table_tools COMMAND Python3::Interpreter -B -m unittest discover -s ${PROJECT_SOURCE_DIR}/tools/tables)
