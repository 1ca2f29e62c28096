# framecalc's report texts files and templates: UTF-8 sources in
# data/src/report, written into the sheets folder (Arkusze) of the program
# folder; Windows-1250 for Polish, English, French and German, ASCII with
# RTF \uN? escapes for Russian.
add_executable(reportdata ${FC_SOURCE_DIR}/framecalc/results/tools/reportdata.cpp)
target_link_libraries(reportdata PRIVATE platform_core)
set_target_properties(reportdata PROPERTIES AUTOMOC OFF RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
fc_build_settings(reportdata KIND core)

set(FC_REPORT_SHEETS_DIR ${FC_BIN_DIR}/Arkusze)
set(report_outputs "")
foreach(lang pl en fr gr ru)
  set(mode cp1250)
  if(lang STREQUAL "ru")
    set(mode ascii)
  endif()
  string(SUBSTRING ${lang} 0 1 letter)
  if(lang STREQUAL "pl")
    set(letter p)
  elseif(lang STREQUAL "gr")
    set(letter g)
  endif()
  foreach(pair "kv-${lang}w.txt|kv-${lang}w.rs" "wydruk_${letter}.txt|wydruk_${letter}.rtf")
    string(REPLACE "|" ";" parts "${pair}")
    list(GET parts 0 src)
    list(GET parts 1 dst)
    add_custom_command(OUTPUT ${FC_REPORT_SHEETS_DIR}/${dst}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${FC_REPORT_SHEETS_DIR}
      COMMAND $<TARGET_FILE:reportdata> ${mode} ${CMAKE_CURRENT_LIST_DIR}/report/${src} ${FC_REPORT_SHEETS_DIR}/${dst}
      DEPENDS reportdata ${CMAKE_CURRENT_LIST_DIR}/report/${src}
      COMMENT "Writing the report file ${dst}"
      VERBATIM)
    list(APPEND report_outputs ${FC_REPORT_SHEETS_DIR}/${dst})
  endforeach()
endforeach()
list(APPEND FC_GENERATED_DATA ${report_outputs})
add_custom_target(fc_report_sheets DEPENDS ${report_outputs})

foreach(t fc_results_tests fc_results_ui_tests)
  if(TARGET ${t})
    add_dependencies(${t} fc_report_sheets)
    fc_test_path(${t} REPORT_SHEETS "${FC_REPORT_SHEETS_DIR}")
  endif()
endforeach()
