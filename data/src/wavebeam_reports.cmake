# wavebeam's report templates sin_p … sin_r: UTF-8 sources in
# data/src/wavebeam, written into the sheets folder (Arkusze) by the report
# data writer of report_texts.cmake (Windows-1250, ASCII with \uN? escapes
# for Russian).
set(wavebeam_report_outputs "")
foreach(letter p e f g r)
  set(mode cp1250)
  if(letter STREQUAL "r")
    set(mode ascii)
  endif()
  set(name sin_${letter})
  add_custom_command(OUTPUT ${FC_BIN_DIR}/Arkusze/${name}.rtf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FC_BIN_DIR}/Arkusze
    COMMAND $<TARGET_FILE:reportdata> ${mode} ${CMAKE_CURRENT_LIST_DIR}/wavebeam/${name}.txt
            ${FC_BIN_DIR}/Arkusze/${name}.rtf
    DEPENDS reportdata ${CMAKE_CURRENT_LIST_DIR}/wavebeam/${name}.txt
    COMMENT "Writing the report template ${name}.rtf"
    VERBATIM)
  list(APPEND wavebeam_report_outputs ${FC_BIN_DIR}/Arkusze/${name}.rtf)
endforeach()
list(APPEND FC_GENERATED_DATA ${wavebeam_report_outputs})
add_custom_target(wavebeam_report_templates DEPENDS ${wavebeam_report_outputs})

foreach(t wavebeam_report_tests wavebeam_ui_tests)
  if(TARGET ${t})
    add_dependencies(${t} wavebeam_report_templates)
    fc_test_path(${t} REPORT_SHEETS "${FC_BIN_DIR}/Arkusze")
  endif()
endforeach()

