# Profile catalogues: katgen writes each "<letter><variant>.kat" from its
# dimension table src/catalogues/<letter><variant>.csv. They go to the
# catalogue folder that the options' default names, "..\Katalogi" beside the
# program folder.
get_filename_component(FC_CATALOGUE_DIR ${FC_BIN_DIR}/../Katalogi ABSOLUTE)
file(GLOB catalogue_tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/catalogues/*.csv)
set(catalogue_files "")
foreach(table ${catalogue_tables})
  get_filename_component(catalogue ${table} NAME_WE)
  set(kat ${FC_CATALOGUE_DIR}/${catalogue}.kat)
  add_custom_command(OUTPUT ${kat}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FC_CATALOGUE_DIR}
    COMMAND $<TARGET_FILE:katgen> ${table} ${kat}
    DEPENDS katgen ${table}
    COMMENT "Writing the profile catalogue ${catalogue}.kat"
    VERBATIM)
  list(APPEND catalogue_files ${kat})
endforeach()
list(APPEND FC_GENERATED_DATA ${catalogue_files})
add_custom_target(fc_catalogues DEPENDS ${catalogue_files})

# The catalogue tests read the tables and the files written from them.
if(TARGET fc_sections_tests)
  add_dependencies(fc_sections_tests fc_catalogues)
  fc_test_path(fc_sections_tests CATALOGUE_DIR "${FC_CATALOGUE_DIR}")
  fc_test_path(fc_sections_tests CATALOGUE_TABLES_DIR "${CMAKE_CURRENT_SOURCE_DIR}/src/catalogues")
endif()

# The module kernel's tests open every catalogue its profiles can name.
if(TARGET designmodule_kernel_tests)
  add_dependencies(designmodule_kernel_tests fc_catalogues)
  fc_test_path(designmodule_kernel_tests CATALOGUE_DIR "${FC_CATALOGUE_DIR}")
endif()
