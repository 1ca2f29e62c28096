# timbdesold's report templates "dr81": UTF-8 sources in data/src/timbdesold,
# written into the sheets folder (Arkusze) by the report data writer of
# report_texts.cmake (Windows-1250, ASCII with \uN? escapes for Russian).
set(timbdesold_report_outputs "")
foreach(letter p e f g r)
  set(mode cp1250)
  if(letter STREQUAL "r")
    set(mode ascii)
  endif()
  set(name dr81_${letter})
  add_custom_command(OUTPUT ${FC_BIN_DIR}/Arkusze/${name}.rtf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FC_BIN_DIR}/Arkusze
    COMMAND $<TARGET_FILE:reportdata> ${mode} ${CMAKE_CURRENT_LIST_DIR}/timbdesold/${name}.txt
            ${FC_BIN_DIR}/Arkusze/${name}.rtf
    DEPENDS reportdata ${CMAKE_CURRENT_LIST_DIR}/timbdesold/${name}.txt
    COMMENT "Writing the report template ${name}.rtf"
    VERBATIM)
  list(APPEND timbdesold_report_outputs ${FC_BIN_DIR}/Arkusze/${name}.rtf)
endforeach()
list(APPEND FC_GENERATED_DATA ${timbdesold_report_outputs})
add_custom_target(timbdesold_report_templates DEPENDS ${timbdesold_report_outputs})

foreach(t timbdesold_report_tests timbdesold_report_ui_tests)
  if(TARGET ${t})
    add_dependencies(${t} timbdesold_report_templates)
    fc_test_path(${t} REPORT_SHEETS "${FC_BIN_DIR}/Arkusze")
  endif()
endforeach()
