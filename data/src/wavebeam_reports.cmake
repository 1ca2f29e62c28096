# wavebeam's report templates sin_p … sin_r, from data/src/wavebeam.
fc_report_templates(wavebeam_report_templates SOURCES ${CMAKE_CURRENT_LIST_DIR}/wavebeam
                    NAMES sin_p sin_e sin_f sin_g sin_r TESTS wavebeam_report_tests wavebeam_ui_tests)
