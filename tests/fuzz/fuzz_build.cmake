# The libFuzzer build (clang++ only): every library of the suite is built with coverage
# instrumentation and both sanitizers, and the fuzz targets of this folder are added.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "SUITE_FUZZ needs clang++ (-DCMAKE_CXX_COMPILER=clang++)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer
                    # The catalogues prove their texts at compile time, past the default step limit.
                    -fconstexpr-steps=100000000)
add_link_options(-fsanitize=address,undefined)
# The JSON writer formats what the programs found and parses no outside bytes, yet its byte
# loops, with a coverage call at every comparison, cost a JSON run more than all the reading
# of the dump. It keeps both sanitizers; the fuzzers steer by the code that reads the dumps.
add_compile_options(-fsanitize-coverage-ignorelist=${CMAKE_CURRENT_LIST_DIR}/coverage_ignorelist.txt)

# clang++ writes string literals as UTF-8 only. So that the programs' Japanese texts keep the
# bytes they have in the real build, each source of a converted target is compiled from a copy
# whose literals spell those code page 932 bytes as escapes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(suite_cp932 target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(converted)
  foreach(source ${sources})
    if(NOT IS_ABSOLUTE ${source})
      set(source ${source_dir}/${source})
    endif()
    get_filename_component(name ${source} NAME)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/cp932/${target}/${name})
    add_custom_command(OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/cp932/${target}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/fuzz/cp932_literals.py ${source} ${copy}
      DEPENDS ${source} ${CMAKE_SOURCE_DIR}/tests/fuzz/cp932_literals.py VERBATIM)
    list(APPEND converted ${copy})
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${converted})
  target_include_directories(${target} PRIVATE ${source_dir})
endfunction()

add_subdirectory(${CMAKE_SOURCE_DIR}/tests/fuzz ${CMAKE_BINARY_DIR}/fuzz)
