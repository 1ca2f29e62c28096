# Helpers that declare the suite's libraries, programs and tests.
#
# A library is one folder: its *.cpp files (not recursive) are its sources,
# its res/ folder (when there is one) holds resource scripts (*.rc) and the
# files they refer to. A program carries the res/ folders of every library it
# links, directly or not, as Qt resources, and its build fails when two
# scripts give one string number two different texts.

get_filename_component(FC_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

include(${CMAKE_CURRENT_LIST_DIR}/fc_build.cmake)

# fc_add_library(<target> DIR <folder> [QT] [SHARED] [PARTS <sub-folders>...] [DEPS <targets>...])
# PARTS: sub-folders of DIR whose files belong to the same library (a part
# with a namespace of its own that calls, and is called by, the rest).
function(fc_add_library target)
  cmake_parse_arguments(A "QT;SHARED" "DIR" "PARTS;DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${A_DIR}/*.h)
  foreach(part ${A_PARTS})
    file(GLOB part_sources CONFIGURE_DEPENDS ${A_DIR}/${part}/*.cpp)
    file(GLOB part_headers CONFIGURE_DEPENDS ${A_DIR}/${part}/*.h)
    list(APPEND sources ${part_sources})
    list(APPEND headers ${part_headers})
  endforeach()
  if(A_SHARED)
    add_library(${target} SHARED ${sources} ${headers})
  else()
    add_library(${target} STATIC ${sources} ${headers})
  endif()
  target_include_directories(${target} PUBLIC ${FC_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${A_DEPS})
  if(A_QT)
    fc_build_settings(${target} KIND qt)
  else()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    fc_build_settings(${target} KIND core)
  endif()
  set(rc_dir "")
  if(IS_DIRECTORY ${A_DIR}/res)
    get_filename_component(rc_dir ${A_DIR}/res ABSOLUTE)
  endif()
  set_target_properties(${target} PROPERTIES FC_RES_DIR "${rc_dir}" FC_DEPS "${A_DEPS}")
endfunction()

# The res/ folders of a target and of everything it links, each once.
function(fc_collect_res_dirs target out_var)
  set(seen "")
  set(queue ${target})
  set(dirs "")
  while(queue)
    list(POP_FRONT queue t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(kind ${t} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(d ${t} FC_RES_DIR)
    if(d)
      list(APPEND dirs "${t}|${d}")
    endif()
    get_target_property(deps ${t} FC_DEPS)
    if(deps)
      list(APPEND queue ${deps})
    endif()
  endwhile()
  set(${out_var} ${dirs} PARENT_SCOPE)
endfunction()

# Embeds the resource folders of <target>'s link closure as Qt resources
# under :/rc/<library>/..., and checks the scripts at build time: syntax,
# one text per string number, each resource defined once, referenced files
# present.
function(fc_embed_resources target)
  fc_collect_res_dirs(${target} dirs)
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${target}_rc.qrc)
  set(content "<RCC>\n  <qresource prefix=\"/rc\">\n")
  set(rc_files "")
  set(all_files "")
  foreach(entry ${dirs})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 lib)
    list(GET parts 1 dir)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*)
    foreach(f ${files})
      file(RELATIVE_PATH rel ${dir} ${f})
      string(APPEND content "    <file alias=\"${lib}/${rel}\">${f}</file>\n")
      list(APPEND all_files ${f})
      if(f MATCHES "\\.rc$")
        list(APPEND rc_files ${f})
      endif()
    endforeach()
  endforeach()
  string(APPEND content "  </qresource>\n</RCC>\n")
  file(CONFIGURE OUTPUT ${qrc} CONTENT "${content}")
  # The resource compiler run as a plain command, so that its source (bytes
  # in arrays, no headers) is compiled without the precompiled header, which
  # would cost more to load than the source costs to compile. Format 1
  # carries no file times, so the source is the same, and hits the compiler
  # cache, in every clone.
  set(qrc_source ${CMAKE_CURRENT_BINARY_DIR}/${target}_rc_qrc.cpp)
  add_custom_command(OUTPUT ${qrc_source}
    COMMAND Qt6::rcc --format-version 1 --name ${target}_rc -o ${qrc_source} ${qrc}
    DEPENDS ${qrc} ${all_files}
    COMMENT "Embedding the resources of ${target}")
  target_sources(${target} PRIVATE ${qrc_source})
  set_source_files_properties(${qrc_source} PROPERTIES
    SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON SKIP_AUTOGEN ON)
  if(rc_files)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_rc.checked)
    # The .qrc lists every file of the res/ folders, so adding or removing a
    # bitmap that a script names runs the check again.
    add_custom_command(OUTPUT ${stamp}
      COMMAND rctool check ${rc_files}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS rctool ${rc_files} ${qrc}
      COMMENT "Checking the resource scripts of ${target}")
    add_custom_target(${target}_rccheck DEPENDS ${stamp})
    add_dependencies(${target} ${target}_rccheck)
  endif()
endfunction()

# fc_add_program(<target> SOURCES <files>... [DEPS <targets>...])
function(fc_add_program target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_DEPS})
  set_target_properties(${target} PROPERTIES FC_RES_DIR "" FC_DEPS "${A_DEPS}")
  fc_build_settings(${target} KIND qt)
  fc_embed_resources(${target})
endfunction()

# fc_test_path(<test target> <NAME> <path>): a file or folder the test
# program reads as platform::testing::TestPath("<NAME>").
function(fc_test_path target name path)
  set_property(TARGET ${target} APPEND PROPERTY FC_TEST_PATHS "${name}=${path}")
endfunction()

# fc_report_templates(<target> SOURCES <folder> NAMES <name>... [TESTS <test target>...])
# A design program's report templates: each UTF-8 source <folder>/<name>.txt
# written into the sheets folder (Arkusze) as <name>.rtf by the report data
# writer (Windows-1250; ASCII with \uN? escapes for the Russian "_r" ones),
# all made by <target> and added to FC_GENERATED_DATA. Each test target that
# exists waits for them and reads the folder as REPORT_SHEETS.
function(fc_report_templates target)
  cmake_parse_arguments(A "" "SOURCES" "NAMES;TESTS" ${ARGN})
  set(outputs "")
  foreach(name IN LISTS A_NAMES)
    set(mode cp1250)
    if(name MATCHES "_r$")
      set(mode ascii)
    endif()
    add_custom_command(OUTPUT ${FC_BIN_DIR}/Arkusze/${name}.rtf
      COMMAND ${CMAKE_COMMAND} -E make_directory ${FC_BIN_DIR}/Arkusze
      COMMAND $<TARGET_FILE:reportdata> ${mode} ${A_SOURCES}/${name}.txt ${FC_BIN_DIR}/Arkusze/${name}.rtf
      DEPENDS reportdata ${A_SOURCES}/${name}.txt
      COMMENT "Writing the report template ${name}.rtf"
      VERBATIM)
    list(APPEND outputs ${FC_BIN_DIR}/Arkusze/${name}.rtf)
  endforeach()
  set(FC_GENERATED_DATA ${FC_GENERATED_DATA} ${outputs} PARENT_SCOPE)
  add_custom_target(${target} DEPENDS ${outputs})
  foreach(t IN LISTS A_TESTS)
    if(TARGET ${t})
      add_dependencies(${t} ${target})
      fc_test_path(${t} REPORT_SHEETS "${FC_BIN_DIR}/Arkusze")
    endif()
  endforeach()
endfunction()

# fc_add_test(<target> DIR <tests folder> [QT] [DEPS <targets>...])
# One test program per tests folder. A QT test runs Qt on the offscreen
# platform and carries its resources as a program does; a core test loads
# the resource scripts of its link closure from the source tree.
function(fc_add_test target)
  if(NOT FC_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "QT" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  set(rc_list "")
  if(A_QT)
    add_executable(${target} ${sources} ${FC_SOURCE_DIR}/platform/qt/testing/qt_test_main.cpp)
    target_link_libraries(${target} PRIVATE ${A_DEPS} platform_qt platform_testing Qt6::Test GTest::gtest GTest::gmock)
    set_target_properties(${target} PROPERTIES FC_RES_DIR "" FC_DEPS "${A_DEPS};platform_qt")
    fc_build_settings(${target} KIND qt_test)
    fc_embed_resources(${target})
  else()
    add_executable(${target} ${sources} ${FC_SOURCE_DIR}/platform/testing/core_test_main.cpp)
    target_link_libraries(${target} PRIVATE ${A_DEPS} platform_testing GTest::gtest GTest::gmock)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF FC_RES_DIR "" FC_DEPS "${A_DEPS}")
    fc_build_settings(${target} KIND test)
    fc_collect_res_dirs(${target} dirs)
    set(rc_files "")
    foreach(entry ${dirs})
      string(REPLACE "|" ";" parts "${entry}")
      list(GET parts 1 dir)
      file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.rc)
      list(APPEND rc_files ${files})
    endforeach()
    string(REPLACE ";" "|" rc_list "${rc_files}")
  endif()
  # The program's folders, in a source of their own outside the unity
  # batches: the only object of the program that names absolute paths.
  # Paths that later lines give the program (fc_test_path) are filled in
  # when the build files are generated.
  set(paths_source ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.cpp)
  file(CONFIGURE OUTPUT ${paths_source}.in @ONLY CONTENT [=[
// Generated: the folders of one test program.
#include "platform/testing/test_paths.h"

namespace platform::testing {

const std::string& TestDataDir() { static const std::string dir = "@A_DIR@/data"; return dir; }
const std::string& SourceDir() { static const std::string dir = "@FC_SOURCE_DIR@"; return dir; }
const std::string& ScreenshotDir() { static const std::string dir = "@CMAKE_BINARY_DIR@/screenshots"; return dir; }
const std::string& TestRcFiles() { static const std::string files = "@rc_list@"; return files; }

std::string TestPath(std::string_view name) {
  // NAME=path entries separated by '|'.
  const std::string_view paths = "$<JOIN:$<TARGET_PROPERTY:@target@,FC_TEST_PATHS>,|>";
  std::size_t start = 0;
  while (start < paths.size()) {
    std::size_t end = paths.find('|', start);
    if (end == std::string_view::npos) end = paths.size();
    const std::string_view entry = paths.substr(start, end - start);
    if (entry.size() > name.size() && entry.substr(0, name.size()) == name && entry[name.size()] == '=')
      return std::string(entry.substr(name.size() + 1));
    start = end + 1;
  }
  return {};
}

}  // namespace platform::testing
]=])
  file(GENERATE OUTPUT ${paths_source} INPUT ${paths_source}.in)
  target_sources(${target} PRIVATE ${paths_source})
  # Two standard headers only: loading a precompiled header would cost more
  # than the source itself.
  set_source_files_properties(${paths_source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(A_QT)
    set(leaks "ASAN_OPTIONS=detect_leaks=0")
  else()
    set(leaks "ASAN_OPTIONS=detect_leaks=1")
  endif()
  # No shared settings file: ctest runs the cases of one program side by side,
  # and the test main gives each process a file of its own.
  set(environment "QT_QPA_PLATFORM=offscreen;${leaks}")
  # One ctest entry per test, so a crash in one test does not hide the rest
  # of its program. The list of a test program is read right after it links.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
  # The tests that check that texts fit their windows run once more on a
  # screen of 120 pixels per inch.
  if(A_QT)
    add_test(NAME ${target}.TextsFitAt120Dpi COMMAND ${target} --gtest_filter=*TextsFit*)
    set_tests_properties(${target}.TextsFitAt120Dpi PROPERTIES TIMEOUT 600 ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${FC_SOURCE_DIR}/platform/qt/testing/screen_120dpi.json;QT_ENABLE_HIGHDPI_SCALING=0;${leaks}")
  endif()
  # The discovery cannot pass a list-valued property through, so ctest sets
  # the environment on the discovered tests from a file of its own.
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(CONFIGURE OUTPUT ${environment_file} @ONLY CONTENT [=[
if(@target@_TESTS)
  set_tests_properties(${@target@_TESTS} PROPERTIES ENVIRONMENT "@environment@")
endif()
]=])
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()
