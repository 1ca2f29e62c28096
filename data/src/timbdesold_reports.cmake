# timbdesold's report templates "dr81", from data/src/timbdesold.
fc_report_templates(timbdesold_report_templates SOURCES ${CMAKE_CURRENT_LIST_DIR}/timbdesold
                    NAMES dr81_p dr81_e dr81_f dr81_g dr81_r TESTS timbdesold_report_tests timbdesold_report_ui_tests)
