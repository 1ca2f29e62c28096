# jointdes's report templates of the connections, from data/src/jointdes.
set(jointdes_report_names sp-s_p)
foreach(prefix sp-ps sp-dsp sp-ds sp-nk sp-nz sp-bw)
  foreach(language p e f g r)
    list(APPEND jointdes_report_names ${prefix}_${language})
  endforeach()
endforeach()
fc_report_templates(jointdes_report_templates SOURCES ${CMAKE_CURRENT_LIST_DIR}/jointdes
                    NAMES ${jointdes_report_names} TESTS jointdes_report_tests jointdes_report_ui_tests)
