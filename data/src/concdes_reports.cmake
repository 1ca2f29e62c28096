# concdes's report templates zb02_{p,e,f,g,r}: UTF-8 sources in
# data/src/concdes, written into the sheets folder (Arkusze) by the report
# data writer of report_texts.cmake (Windows-1250; ASCII with \uN? escapes
# for Russian).
set(concdes_report_outputs "")
foreach(letter p e f g r)
  set(mode cp1250)
  if(letter STREQUAL "r")
    set(mode ascii)
  endif()
  add_custom_command(OUTPUT ${FC_BIN_DIR}/Arkusze/zb02_${letter}.rtf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FC_BIN_DIR}/Arkusze
    COMMAND $<TARGET_FILE:reportdata> ${mode} ${CMAKE_CURRENT_LIST_DIR}/concdes/zb02_${letter}.txt
            ${FC_BIN_DIR}/Arkusze/zb02_${letter}.rtf
    DEPENDS reportdata ${CMAKE_CURRENT_LIST_DIR}/concdes/zb02_${letter}.txt
    COMMENT "Writing the report template zb02_${letter}.rtf"
    VERBATIM)
  list(APPEND concdes_report_outputs ${FC_BIN_DIR}/Arkusze/zb02_${letter}.rtf)
endforeach()
list(APPEND FC_GENERATED_DATA ${concdes_report_outputs})
add_custom_target(concdes_report_templates DEPENDS ${concdes_report_outputs})

foreach(t concdes_report_tests concdes_report_ui_tests concdes_panels_ui_tests)
  if(TARGET ${t})
    add_dependencies(${t} concdes_report_templates)
    fc_test_path(${t} REPORT_SHEETS "${FC_BIN_DIR}/Arkusze")
  endif()
endforeach()
