# The material library "Mater32.lib", written by matgen from its text source.
set(mater_sources ${CMAKE_CURRENT_LIST_DIR}/materials.csv ${CMAKE_CURRENT_LIST_DIR}/material_colors.csv)
add_custom_command(OUTPUT ${FC_BIN_DIR}/Mater32.lib
  COMMAND $<TARGET_FILE:matgen> ${mater_sources} ${FC_BIN_DIR}/Mater32.lib
  DEPENDS matgen ${mater_sources}
  COMMENT "Writing the material library Mater32.lib")
list(APPEND FC_GENERATED_DATA ${FC_BIN_DIR}/Mater32.lib)
