# How every target of the suite is compiled and linked: warnings, unity
# batches, shared precompiled headers, the linker, the compiler cache. The
# declaring helpers of fc.cmake call fc_build_settings(), so a library, test
# or program declared later gets all of it without a line of its own.

option(FC_WERROR "Treat warnings as errors (CI sets it)" OFF)
option(FC_UNITY_BUILD "Compile the sources of a target in batches" ON)
set(FC_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")
# Test objects are optimised for debugging, not speed (the code under test
# keeps the programs' flags), with line tables for backtraces; set -g here
# to step through a test with every local in view.
set(FC_TEST_FLAGS "-Og;-g1" CACHE STRING "Compile flags of test objects in RelWithDebInfo builds")
# The programs' and libraries' objects carry line tables (backtraces and
# profiles name the line), not the full description of every type and local:
# that description was a fifth of their compile time and a sixth of the
# precompiled headers' size. Set -g here to debug with every local in view.
set(FC_DEBUG_FLAGS "-g1" CACHE STRING "Debug information of program and library objects in RelWithDebInfo builds")

# The warnings of every target: linked privately, so they never leak into
# code that includes our headers from elsewhere.
add_library(fc_warnings INTERFACE)
target_compile_options(fc_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
  $<$<BOOL:${FC_WERROR}>:-Werror>)
# GCC 12 reports out-of-bounds copies and writes in std::string
# concatenation and resizing that cannot happen; which call it picks depends
# on inlining, so it comes and goes with the batching of sources. Shown, but
# not fatal.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(fc_warnings INTERFACE
    $<$<BOOL:${FC_WERROR}>:-Wno-error=array-bounds> $<$<BOOL:${FC_WERROR}>:-Wno-error=stringop-overflow>)
endif()

# The compiler cache. Precompiled headers need the pch_defines and
# time_macros sloppiness; a header generated just before its users (the
# precompiled header) must not switch off direct mode. Paths are hashed
# relative to the source tree and the build folder is mapped in the debug
# information, so a second clone of the sources hits the cache too.
option(FC_CCACHE "Compile through ccache when it is installed" ON)
find_program(CCACHE_PROGRAM ccache)
if(FC_CCACHE AND CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        "CCACHE_BASEDIR=${FC_SOURCE_DIR}" ${CCACHE_PROGRAM})
endif()
# Paths in debug information and in __FILE__ (test and assert messages)
# are relative to the source root, so two clones compile to the same objects.
add_compile_options("-ffile-prefix-map=${FC_SOURCE_DIR}=.")

# lld links the test programs with their debug information several times
# faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" FC_HAVE_LLD)
if(FC_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Precompiled headers, one per kind of target, each compiled once by a small
# host library and reused by every target of its kind. The kinds differ in
# what they include and in flags that a precompiled header must share with
# its users (Qt's definitions, the test objects' debug information).
set(FC_PCH_STD
  <algorithm> <array> <charconv> <cmath> <cstddef> <cstdint> <cstring>
  <filesystem> <fstream> <functional> <limits> <map> <memory> <numbers>
  <optional> <set> <span> <sstream> <stdexcept> <string> <string_view>
  <system_error> <utility> <vector>)
set(FC_PCH_QT
  <QApplication> <QComboBox> <QDialog> <QDir> <QImage> <QKeyEvent> <QLabel>
  <QLineEdit> <QMouseEvent> <QPainter> <QPointer> <QPushButton> <QString>
  <QTimer> <QWidget>)
set(FC_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

set(FC_QT_DEPS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)

# fc_build_settings(<target> KIND core|qt|test|qt_test)
function(fc_build_settings target)
  cmake_parse_arguments(A "" "KIND" "" ${ARGN})
  target_link_libraries(${target} PRIVATE fc_warnings)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    # A precompiled header is compiled once, position-independent for the
    # libraries; an executable's objects must match it to use it.
    target_compile_options(${target} PRIVATE -fPIC)
  endif()
  if(A_KIND MATCHES "test$")
    target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo>:${FC_TEST_FLAGS}>")
  else()
    target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo>:${FC_DEBUG_FLAGS}>")
  endif()
  if(FC_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${FC_UNITY_BATCH_SIZE})
    if(COMMAND fc_unity_pending)
      fc_unity_pending(${target})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM fc_pch_${A_KIND})
endfunction()

function(_fc_pch_host kind)
  set(host fc_pch_${kind})
  set(source ${CMAKE_BINARY_DIR}/pch/${host}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the precompiled header that the targets of one kind share.\n")
  add_library(${host} STATIC ${source})
  set_target_properties(${host} PROPERTIES AUTOMOC OFF ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pch)
  target_link_libraries(${host} PRIVATE fc_warnings ${ARGN})
  if(kind MATCHES "test$")
    target_compile_options(${host} PRIVATE "$<$<CONFIG:RelWithDebInfo>:${FC_TEST_FLAGS}>")
  else()
    target_compile_options(${host} PRIVATE "$<$<CONFIG:RelWithDebInfo>:${FC_DEBUG_FLAGS}>")
  endif()
endfunction()

_fc_pch_host(core)
target_precompile_headers(fc_pch_core PRIVATE ${FC_PCH_STD})
_fc_pch_host(qt ${FC_QT_DEPS})
target_precompile_headers(fc_pch_qt PRIVATE ${FC_PCH_STD} ${FC_PCH_QT})
if(FC_BUILD_TESTS)
  _fc_pch_host(test GTest::gtest GTest::gmock)
  target_precompile_headers(fc_pch_test PRIVATE ${FC_PCH_STD} ${FC_PCH_TEST})
  # Not Qt6::Test: it defines a folder of each test program, which a shared
  # precompiled header cannot carry.
  _fc_pch_host(qt_test ${FC_QT_DEPS} GTest::gtest GTest::gmock)
  target_precompile_headers(fc_pch_qt_test PRIVATE ${FC_PCH_STD} ${FC_PCH_TEST} ${FC_PCH_QT})
endif()

# Source files that cannot join a unity batch yet (see that file).
include(${CMAKE_CURRENT_LIST_DIR}/unity_pending.cmake OPTIONAL)
