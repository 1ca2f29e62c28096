# steeldes's check-page document templates "st90_?.rtf", from
# data/src/steeldes.
fc_report_templates(steeldes_report_templates SOURCES ${CMAKE_CURRENT_LIST_DIR}/steeldes
                    NAMES st90_p st90_e st90_f st90_g st90_r)
if(TARGET steeldes_report_tests)
  add_dependencies(steeldes_report_tests steeldes_report_templates)  # its SHEETS path is set with the test
endif()
if(TARGET steeldes_report_ui_tests)
  add_dependencies(steeldes_report_ui_tests steeldes_report_templates)
  fc_test_path(steeldes_report_ui_tests SHEETS "${FC_BIN_DIR}/Arkusze")
endif()
