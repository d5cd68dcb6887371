# Helpers shared by every folder of the suite.

# Install folders under the usual names (bin, share/man), which a packager may move.
include(GNUInstallDirs)

# The programs of the suite, one a line as FOLDER/NAME: the folder that builds the program and
# the program's name, in the order of the names. The build, the install rules (programs, manual
# pages, completions), the package, the bad-input suite and the release checks all read this
# list, so a new program is one more line here.
set(suite_program_entries
  autocarve/autocarve
  dumpcarve/dumpcarve
  triage/dumptriage
  batch/hardflag
  batch/keycode
  loopdiag/loopdiag
  loopdiag/loopdiag2
  packjoin/packjoin
  ringview/ringview
  ringweave/ringweave
)
set(SUITE_PROGRAMS)
set(SUITE_PROGRAM_FOLDERS)
foreach(entry ${suite_program_entries})
  cmake_path(GET entry FILENAME name)
  cmake_path(GET entry PARENT_PATH folder)
  list(APPEND SUITE_PROGRAMS ${name})
  list(APPEND SUITE_PROGRAM_FOLDERS ${folder})
endforeach()
list(REMOVE_DUPLICATES SUITE_PROGRAM_FOLDERS)

# Japanese texts are written as UTF-8 in the sources and must leave the programs as
# code page 932 bytes; the compiler converts every string literal of the target.
function(suite_cp932 target)
  target_compile_options(${target} PRIVATE -fexec-charset=CP932)
endfunction()

# suite_gzip(SOURCE COPY): builds COPY.gz, SOURCE compressed as Debian keeps its manual pages and
# changelogs (best compression, no file name or time stamp inside).
function(suite_gzip source copy)
  find_program(GZIP_PROGRAM gzip REQUIRED)
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${GZIP_PROGRAM} -9nf ${copy}
    DEPENDS ${source} VERBATIM)
endfunction()

# suite_program(NAME SOURCES ... [LIBS ...]): one of the programs of the list above, landing in
# bin/; the top folder installs them all.
function(suite_program name)
  if(NOT name IN_LIST SUITE_PROGRAMS)
    message(FATAL_ERROR "program ${name} is missing from the program list in cmake/Suite.cmake")
  endif()
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  suite_cp932(${name})
endfunction()

# suite_program_folder(NAME [UTF8]): a program folder in which everything but main.cpp is the
# static library NAME_lib that the tests link, and main.cpp is the program NAME.
# UTF8: the program writes its Japanese texts as UTF-8, so they stay as the sources hold them.
function(suite_program_folder name)
  cmake_parse_arguments(P "UTF8" "" "" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_library(${name}_lib STATIC ${sources})
  target_link_libraries(${name}_lib PUBLIC common)
  if(NOT P_UTF8)
    suite_cp932(${name}_lib)
  endif()
  suite_program(${name} SOURCES main.cpp LIBS ${name}_lib)
endfunction()

# suite_test(NAME SOURCES ... [LIBS ...]): a GoogleTest executable registered with CTest.
function(suite_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_support GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)
endfunction()
