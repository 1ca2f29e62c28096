# The material library "Mater32.lib", written by matgen from its text source into the
# default working folder (the folder above the program folder).
set(mater_sources ${CMAKE_CURRENT_LIST_DIR}/materials.csv ${CMAKE_CURRENT_LIST_DIR}/material_colors.csv)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/Mater32.lib
  COMMAND $<TARGET_FILE:matgen> ${mater_sources} ${CMAKE_BINARY_DIR}/Mater32.lib
  DEPENDS matgen ${mater_sources}
  COMMENT "Writing the material library Mater32.lib")
list(APPEND FC_GENERATED_DATA ${CMAKE_BINARY_DIR}/Mater32.lib)
