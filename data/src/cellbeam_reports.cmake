# cellbeam's report templates az_p … az_r, from data/src/cellbeam.
fc_report_templates(cellbeam_report_templates SOURCES ${CMAKE_CURRENT_LIST_DIR}/cellbeam
                    NAMES az_p az_e az_f az_g az_r TESTS cellbeam_report_tests cellbeam_ui_tests)

# cellbeam's program tests take their castellated beam from the catalogue.
if(TARGET cellbeam_ui_tests)
  add_dependencies(cellbeam_ui_tests fc_catalogues)
  fc_test_path(cellbeam_ui_tests CATALOGUE_DIR "${FC_CATALOGUE_DIR}")
endif()
