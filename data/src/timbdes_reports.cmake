# timbdes's member report templates Dr00_p … Dr00_r, from data/src/timbdes.
fc_report_templates(timbdes_report_templates SOURCES ${CMAKE_CURRENT_LIST_DIR}/timbdes
                    NAMES Dr00_p Dr00_e Dr00_f Dr00_g Dr00_r TESTS timbdes_report_tests timbdes_dialog_ui_tests timbdes_ui_tests)
