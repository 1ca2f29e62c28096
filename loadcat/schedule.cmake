# The load schedule (core), its calculator (core), the forms' shared pieces,
# and the library the other programs load (libloadcat.so) with its windows.
set(LC ${CMAKE_CURRENT_LIST_DIR})
find_package(SQLite3 REQUIRED)
fc_add_library(loadcat_schedule DIR ${LC}/schedule DEPS fc_kernel platform_core SQLite::SQLite3)
fc_add_test(loadcat_schedule_tests DIR ${LC}/schedule/tests DEPS loadcat_schedule loadcat_calc)
fc_add_library(loadcat_calc DIR ${LC}/calc DEPS platform_core)
fc_add_test(loadcat_calc_tests DIR ${LC}/calc/tests DEPS loadcat_calc)
# The load forms' shared pieces: key and layout routines, the unit picker and
# the zone maps, for the schedule's windows and the wind form alike.
fc_add_library(loadcat_forms DIR ${LC}/forms/ui QT DEPS loadcat_calc fc_kernel platform_qt Qt6::Widgets Qt6::Svg)
fc_add_library(loadcat DIR ${LC}/ui QT SHARED
  DEPS loadcat_schedule loadcat_calc loadcat_forms loadcat_wind_ui fc_kernel_ui platform_qt Qt6::Widgets Qt6::Svg)
fc_add_test(loadcat_ui_tests DIR ${LC}/ui/tests QT DEPS loadcat)
# The zone maps travel inside the library.
target_sources(loadcat PRIVATE ${LC}/forms/ui/maps/maps.qrc)
set_target_properties(loadcat PROPERTIES AUTORCC ON AUTORCC_OPTIONS "--format-version;1")
# framecalc's bridge on the real library.
if(TARGET fc_app_ui)
  fc_add_test(loadcat_link_tests DIR ${LC}/tests QT DEPS fc_app_ui loadcat_schedule)
  if(FC_BUILD_TESTS)
    add_dependencies(loadcat_link_tests loadcat)
    fc_test_path(loadcat_link_tests PROGRAM_FOLDER "${FC_BIN_DIR}")
  endif()
endif()
