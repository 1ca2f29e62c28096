# The section sets of the structure templates: every table src/szablony/<name>.csv becomes
# "<name>.kvs" in the template folder beside the program (bin/Szablony), next to the template
# "<name>.rsz" that data/Szablony brings there. kvsgen builds the sections out of the profile
# catalogues and the material library, as it does for nowe.kvs.
set(FC_TEMPLATE_DIR ${FC_BIN_DIR}/Szablony)
file(GLOB template_section_tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/szablony/*.csv)
set(template_section_files "")
foreach(table ${template_section_tables})
  get_filename_component(template ${table} NAME_WE)
  set(kvs ${FC_TEMPLATE_DIR}/${template}.kvs)
  add_custom_command(OUTPUT ${kvs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FC_TEMPLATE_DIR}
    COMMAND $<TARGET_FILE:kvsgen> ${table} ${FC_CATALOGUE_DIR} ${CMAKE_BINARY_DIR}/Mater32.lib ${kvs}
    DEPENDS kvsgen fc_catalogues ${catalogue_files} ${table} ${CMAKE_BINARY_DIR}/Mater32.lib
    COMMENT "Writing the template section set ${template}.kvs"
    VERBATIM)
  list(APPEND template_section_files ${kvs})
endforeach()
list(APPEND FC_GENERATED_DATA ${template_section_files})
add_custom_target(fc_template_sections DEPENDS ${template_section_files})

# The model tests read every template with its section set from the build's template folder.
if(TARGET fc_model_tests)
  add_dependencies(fc_model_tests fc_template_sections)
  fc_test_path(fc_model_tests TEMPLATE_SECTIONS_DIR "${FC_TEMPLATE_DIR}")
  fc_test_path(fc_model_tests TEMPLATE_SECTIONS_LIBRARY "${CMAKE_BINARY_DIR}/Mater32.lib")
endif()
