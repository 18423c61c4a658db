# The battle maps, under tmx/.
set(map_script ${PROJECT_SOURCE_DIR}/tools/maps/make_maps.py)
add_custom_command(OUTPUT ${TARVO_BAKED}/tmx/tarvo_battle_pve.tmx
                   COMMAND Python3::Interpreter ${map_script} ${TARVO_BAKED}/tmx
                   DEPENDS ${map_script}
                   COMMENT "Writing the battle maps")
add_custom_target(tarvo_maps DEPENDS ${TARVO_BAKED}/tmx/tarvo_battle_pve.tmx)
add_dependencies(tarvo_resources tarvo_maps)
