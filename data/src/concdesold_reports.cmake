# concdesold's report templates "zb84" with the language suffix, from
# data/src/concdesold.
fc_report_templates(concdesold_report_templates SOURCES ${CMAKE_CURRENT_LIST_DIR}/concdesold
                    NAMES zb84_p zb84_e zb84_f zb84_g zb84_r
                    TESTS concdesold_report_tests concdesold_report_ui_tests concdesold_dialog_panels_ui_tests)
