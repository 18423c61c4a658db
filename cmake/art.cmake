# Bakes res/art into sprite sheets and sounds, and puts the fonts beside them. See docs/art.md.
set(icons ${PROJECT_SOURCE_DIR}/node_modules/@iconify-json/game-icons/icons.json)
add_custom_command(
  OUTPUT ${icons}
  COMMAND Python3::Interpreter -B ${PROJECT_SOURCE_DIR}/tools/scripts/install_icons.py
  COMMAND ${CMAKE_COMMAND} -E touch_nocreate ${icons}
  DEPENDS package-lock.json
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Installing the icon set")

file(GLOB art_tools CONFIGURE_DEPENDS tools/art/*.py)
file(GLOB picture_sources CONFIGURE_DEPENDS res/art/*.recipes res/art/templates/*.py)
file(GLOB sound_sources CONFIGURE_DEPENDS res/art/*.sounds)

add_custom_command(
  OUTPUT ${TARVO_BAKED}/sheets/index.json
  COMMAND Python3::Interpreter -B ${PROJECT_SOURCE_DIR}/tools/art/bake.py pictures ${TARVO_BAKED}
  DEPENDS ${icons} ${art_tools} ${picture_sources} ${TARVO_TABLES_STAMP}
  COMMENT "Baking pictures")
add_custom_command(
  OUTPUT ${TARVO_GENERATED}/sounds.stamp
  COMMAND Python3::Interpreter -B ${PROJECT_SOURCE_DIR}/tools/art/bake.py sounds ${TARVO_BAKED}
  COMMAND ${CMAKE_COMMAND} -E touch ${TARVO_GENERATED}/sounds.stamp
  DEPENDS ${art_tools} ${sound_sources}
  COMMENT "Synthesising sounds")
add_custom_target(tarvo_art DEPENDS ${TARVO_BAKED}/sheets/index.json ${TARVO_GENERATED}/sounds.stamp)
add_dependencies(tarvo_art tarvo_tables)
add_dependencies(tarvo_resources tarvo_art)

function(tarvo_font name source)
  find_file(FONT_${name} ${source} PATHS /usr/share/fonts/truetype PATH_SUFFIXES lato wqy REQUIRED)
  configure_file(${FONT_${name}} ${TARVO_BAKED}/fonts/${name} COPYONLY)
endfunction()
tarvo_font(regular.ttf Lato-Regular.ttf)
tarvo_font(bold.ttf Lato-Bold.ttf)
tarvo_font(black.ttf Lato-Black.ttf)
tarvo_font(cjk.ttc wqy-microhei.ttc)

add_test(NAME art_tools COMMAND Python3::Interpreter -B -m unittest discover -s ${PROJECT_SOURCE_DIR}/tools/art)
