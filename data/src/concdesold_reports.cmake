# concdesold's report templates "zb84" with the language suffix: UTF-8
# sources in data/src/concdesold, written into the sheets folder (Arkusze)
# by the report data writer of report_texts.cmake (Windows-1250, ASCII with
# \uN? escapes for Russian).
set(concdesold_report_outputs "")
foreach(language p e f g r)
  set(name zb84_${language})
  set(mode cp1250)
  if(language STREQUAL "r")
    set(mode ascii)
  endif()
  add_custom_command(OUTPUT ${FC_BIN_DIR}/Arkusze/${name}.rtf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FC_BIN_DIR}/Arkusze
    COMMAND $<TARGET_FILE:reportdata> ${mode} ${CMAKE_CURRENT_LIST_DIR}/concdesold/${name}.txt
            ${FC_BIN_DIR}/Arkusze/${name}.rtf
    DEPENDS reportdata ${CMAKE_CURRENT_LIST_DIR}/concdesold/${name}.txt
    COMMENT "Writing the report template ${name}.rtf"
    VERBATIM)
  list(APPEND concdesold_report_outputs ${FC_BIN_DIR}/Arkusze/${name}.rtf)
endforeach()
list(APPEND FC_GENERATED_DATA ${concdesold_report_outputs})
add_custom_target(concdesold_report_templates DEPENDS ${concdesold_report_outputs})

if(TARGET concdesold_report_tests)
  add_dependencies(concdesold_report_tests concdesold_report_templates)
  fc_test_path(concdesold_report_tests REPORT_SHEETS "${FC_BIN_DIR}/Arkusze")
endif()
if(TARGET concdesold_report_ui_tests)
  add_dependencies(concdesold_report_ui_tests concdesold_report_templates)
  fc_test_path(concdesold_report_ui_tests REPORT_SHEETS "${FC_BIN_DIR}/Arkusze")
endif()
if(TARGET concdesold_panels_ui_tests)
  add_dependencies(concdesold_panels_ui_tests concdesold_report_templates)
  fc_test_path(concdesold_panels_ui_tests REPORT_SHEETS "${FC_BIN_DIR}/Arkusze")
endif()
