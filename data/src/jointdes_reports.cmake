# jointdes's report templates of the connections: UTF-8 sources in
# data/src/jointdes, written into the sheets folder (Arkusze) by the report
# data writer of report_texts.cmake (Windows-1250, ASCII with \uN? escapes
# for Russian).
set(jointdes_report_outputs "")
set(jointdes_report_names sp-s_p)
foreach(prefix sp-ps sp-dsp sp-ds sp-nk sp-nz sp-bw)
  foreach(language p e f g r)
    list(APPEND jointdes_report_names ${prefix}_${language})
  endforeach()
endforeach()
foreach(name ${jointdes_report_names})
  set(mode cp1250)
  if(name MATCHES "_r$")
    set(mode ascii)
  endif()
  add_custom_command(OUTPUT ${FC_BIN_DIR}/Arkusze/${name}.rtf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FC_BIN_DIR}/Arkusze
    COMMAND $<TARGET_FILE:reportdata> ${mode} ${CMAKE_CURRENT_LIST_DIR}/jointdes/${name}.txt
            ${FC_BIN_DIR}/Arkusze/${name}.rtf
    DEPENDS reportdata ${CMAKE_CURRENT_LIST_DIR}/jointdes/${name}.txt
    COMMENT "Writing the report template ${name}.rtf"
    VERBATIM)
  list(APPEND jointdes_report_outputs ${FC_BIN_DIR}/Arkusze/${name}.rtf)
endforeach()
list(APPEND FC_GENERATED_DATA ${jointdes_report_outputs})
add_custom_target(jointdes_report_templates DEPENDS ${jointdes_report_outputs})

if(TARGET jointdes_report_tests)
  add_dependencies(jointdes_report_tests jointdes_report_templates)
  fc_test_path(jointdes_report_tests REPORT_SHEETS "${FC_BIN_DIR}/Arkusze")
endif()
if(TARGET jointdes_report_ui_tests)
  add_dependencies(jointdes_report_ui_tests jointdes_report_templates)
  fc_test_path(jointdes_report_ui_tests REPORT_SHEETS "${FC_BIN_DIR}/Arkusze")
endif()
