# The load schedule (core), its calculator (core), and the library the
# other programs load (libloadcat.so) with its windows.
set(LC ${CMAKE_CURRENT_LIST_DIR})
find_package(SQLite3 REQUIRED)
fc_add_library(loadcat_schedule DIR ${LC}/schedule DEPS platform_core SQLite::SQLite3)
fc_add_test(loadcat_schedule_tests DIR ${LC}/schedule/tests DEPS loadcat_schedule)
fc_add_library(loadcat_calc DIR ${LC}/calc DEPS platform_core)
fc_add_test(loadcat_calc_tests DIR ${LC}/calc/tests DEPS loadcat_calc)
fc_add_library(loadcat DIR ${LC}/ui QT SHARED
  DEPS loadcat_schedule loadcat_calc loadcat_wind_ui platform_qt Qt6::Widgets Qt6::Svg)
fc_add_test(loadcat_ui_tests DIR ${LC}/ui/tests QT DEPS loadcat)
