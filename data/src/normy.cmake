# The read-only norm database "normy.sqlite" of the load schedule, built in
# the program folder from the SQL text sources src/normy/*.sql, read in the
# order of their names.
find_program(FC_SQLITE3 sqlite3 REQUIRED)
file(GLOB normy_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/normy/*.sql)
list(SORT normy_sources)
set(normy_db ${FC_BIN_DIR}/normy.sqlite)
set(normy_reads "")
foreach(src ${normy_sources})
  list(APPEND normy_reads COMMAND ${FC_SQLITE3} -bail ${normy_db}.tmp ".read ${src}")
endforeach()
add_custom_command(OUTPUT ${normy_db}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${normy_db}.tmp
  ${normy_reads}
  COMMAND ${CMAKE_COMMAND} -E rename ${normy_db}.tmp ${normy_db}
  DEPENDS ${normy_sources}
  COMMENT "Writing the norm database normy.sqlite"
  VERBATIM)
list(APPEND FC_GENERATED_DATA ${normy_db})
add_custom_target(fc_normy DEPENDS ${normy_db})
if(TARGET loadcat_schedule_tests)
  add_dependencies(loadcat_schedule_tests fc_normy)
  fc_test_path(loadcat_schedule_tests NORMY "${normy_db}")
endif()
if(TARGET loadcat)
  add_dependencies(loadcat fc_normy)
endif()
