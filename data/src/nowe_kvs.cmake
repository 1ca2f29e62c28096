# The default section set "nowe.kvs": kvsgen builds its sections from the table nowe_kvs.csv
# out of the profile catalogues and the material library, and writes it into the default
# working folder (the folder above the program folder), where a new task reads it.
get_filename_component(FC_DEFAULT_SECTIONS_CATALOGUES ${FC_BIN_DIR}/../Katalogi ABSOLUTE)
set(nowe_source ${CMAKE_CURRENT_LIST_DIR}/nowe_kvs.csv)
set(nowe_kvs ${CMAKE_BINARY_DIR}/nowe.kvs)
add_custom_command(OUTPUT ${nowe_kvs}
  COMMAND $<TARGET_FILE:kvsgen> ${nowe_source} ${FC_DEFAULT_SECTIONS_CATALOGUES}
          ${CMAKE_BINARY_DIR}/Mater32.lib ${nowe_kvs}
  DEPENDS kvsgen fc_catalogues ${catalogue_files} ${nowe_source} ${CMAKE_BINARY_DIR}/Mater32.lib
  COMMENT "Writing the default section set nowe.kvs"
  VERBATIM)
list(APPEND FC_GENERATED_DATA ${nowe_kvs})
add_custom_target(fc_default_sections DEPENDS ${nowe_kvs})

# The section tests read the set back.
if(TARGET fc_sections_tests)
  add_dependencies(fc_sections_tests fc_default_sections)
  fc_test_path(fc_sections_tests DEFAULT_SECTIONS_FILE "${nowe_kvs}")
  fc_test_path(fc_sections_tests DEFAULT_SECTIONS_LIBRARY "${CMAKE_BINARY_DIR}/Mater32.lib")
endif()
