# steeldes's check-page document templates "st90_?.rtf": UTF-8 sources in
# data/src/steeldes, written into the sheets folder (Arkusze) by the report
# data writer of report_texts.cmake (Windows-1250, ASCII with \uN? escapes
# for Russian).
set(steeldes_report_outputs "")
foreach(name st90_p st90_e st90_f st90_g st90_r)
  set(mode cp1250)
  if(name MATCHES "_r$")
    set(mode ascii)
  endif()
  add_custom_command(OUTPUT ${FC_BIN_DIR}/Arkusze/${name}.rtf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FC_BIN_DIR}/Arkusze
    COMMAND $<TARGET_FILE:reportdata> ${mode} ${CMAKE_CURRENT_LIST_DIR}/steeldes/${name}.txt
            ${FC_BIN_DIR}/Arkusze/${name}.rtf
    DEPENDS reportdata ${CMAKE_CURRENT_LIST_DIR}/steeldes/${name}.txt
    COMMENT "Writing the check-page document template ${name}.rtf"
    VERBATIM)
  list(APPEND steeldes_report_outputs ${FC_BIN_DIR}/Arkusze/${name}.rtf)
endforeach()
list(APPEND FC_GENERATED_DATA ${steeldes_report_outputs})
add_custom_target(steeldes_report_templates DEPENDS ${steeldes_report_outputs})

if(TARGET steeldes_report_tests)
  add_dependencies(steeldes_report_tests steeldes_report_templates)  # its SHEETS path is set with the test
endif()
if(TARGET steeldes_report_ui_tests)
  add_dependencies(steeldes_report_ui_tests steeldes_report_templates)
  fc_test_path(steeldes_report_ui_tests SHEETS "${FC_BIN_DIR}/Arkusze")
endif()
