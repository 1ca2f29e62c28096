# concdes's report templates zb02_{p,e,f,g,r}, from data/src/concdes.
fc_report_templates(concdes_report_templates SOURCES ${CMAKE_CURRENT_LIST_DIR}/concdes
                    NAMES zb02_p zb02_e zb02_f zb02_g zb02_r
                    TESTS concdes_report_tests concdes_report_ui_tests concdes_dialog_panels_ui_tests concdes_dialog_ui_tests)
