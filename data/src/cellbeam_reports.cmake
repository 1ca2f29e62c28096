# cellbeam's report templates az_p … az_r: UTF-8 sources in
# data/src/cellbeam, written into the sheets folder (Arkusze) by the report
# data writer of report_texts.cmake (Windows-1250, ASCII with \uN? escapes
# for Russian).
set(cellbeam_report_outputs "")
foreach(letter p e f g r)
  set(mode cp1250)
  if(letter STREQUAL "r")
    set(mode ascii)
  endif()
  set(name az_${letter})
  add_custom_command(OUTPUT ${FC_BIN_DIR}/Arkusze/${name}.rtf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FC_BIN_DIR}/Arkusze
    COMMAND $<TARGET_FILE:reportdata> ${mode} ${CMAKE_CURRENT_LIST_DIR}/cellbeam/${name}.txt
            ${FC_BIN_DIR}/Arkusze/${name}.rtf
    DEPENDS reportdata ${CMAKE_CURRENT_LIST_DIR}/cellbeam/${name}.txt
    COMMENT "Writing the report template ${name}.rtf"
    VERBATIM)
  list(APPEND cellbeam_report_outputs ${FC_BIN_DIR}/Arkusze/${name}.rtf)
endforeach()
list(APPEND FC_GENERATED_DATA ${cellbeam_report_outputs})
add_custom_target(cellbeam_report_templates DEPENDS ${cellbeam_report_outputs})

foreach(t cellbeam_report_tests cellbeam_ui_tests)
  if(TARGET ${t})
    add_dependencies(${t} cellbeam_report_templates)
    fc_test_path(${t} REPORT_SHEETS "${FC_BIN_DIR}/Arkusze")
  endif()
endforeach()

# cellbeam's program tests take their castellated beam from the catalogue.
if(TARGET cellbeam_ui_tests)
  add_dependencies(cellbeam_ui_tests fc_catalogues)
  fc_test_path(cellbeam_ui_tests CATALOGUE_DIR "${FC_CATALOGUE_DIR}")
endif()
