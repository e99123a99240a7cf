# Build helpers shared by every area.

# Adds every folder below the given top folders that holds a CMakeLists.txt,
# skipping folders nested inside one already added (that one owns them).
function(kestov_add_areas)
  set(found)
  foreach(top IN LISTS ARGN)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${top})
      file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${top}/CMakeLists.txt)
      list(APPEND found ${lists})
    endif()
  endforeach()
  set(dirs)
  foreach(file IN LISTS found)
    get_filename_component(dir ${file} DIRECTORY)
    list(APPEND dirs ${dir})
  endforeach()
  list(SORT dirs)
  set(added)
  foreach(dir IN LISTS dirs)
    set(nested FALSE)
    foreach(parent IN LISTS added)
      string(FIND "${dir}/" "${parent}/" at)
      if(at EQUAL 0)
        set(nested TRUE)
      endif()
    endforeach()
    if(NOT nested)
      list(APPEND added ${dir})
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# kestov_test(<name> SOURCES ... [LIBS ...] [WORKING_DIRECTORY dir] [TIMEOUT seconds] [COST n])
# One GoogleTest program; each TEST becomes its own CTest case, run in the
# calling folder unless told otherwise, each case within 120 s unless told
# otherwise. COST starts the program's cases before cheaper ones (long cases
# started last would end a parallel run alone).
function(kestov_test name)
  if(NOT KESTOV_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "WORKING_DIRECTORY;TIMEOUT;COST" "SOURCES;LIBS" ${ARGN})
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(NOT T_COST)
    set(T_COST 0)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  # Labelled by program, so that a build of some suites (ThreadSanitizer) runs those.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${T_WORKING_DIRECTORY}
    PROPERTIES TIMEOUT ${T_TIMEOUT} COST ${T_COST} LABELS ${name})
endfunction()

# kestov_program_test(<name> COMMAND program [args...] [EXPECT regex] [TIMEOUT seconds]
#                     [WILL_FAIL])
# A run of a whole program as a CTest case. It fails when the program does not
# exit 0, when its output holds a sanitizer's report (wherever it comes, also
# after the expected line), and, with EXPECT, when no line matches the regex.
# A bare PASS_REGULAR_EXPRESSION decides on its match alone, hence the wrapper.
set(KESTOV_PROGRAM_FAIL_REGEX
    "checked program ended badly|==[0-9]+==ERROR: |runtime error: |Sanitizer: |WARNING: ThreadSanitizer")
function(kestov_program_test name)
  cmake_parse_arguments(P "WILL_FAIL" "EXPECT;TIMEOUT" "COMMAND" ${ARGN})
  if(NOT P_COMMAND)
    message(FATAL_ERROR "kestov_program_test(${name}): no COMMAND")
  endif()
  if(NOT P_TIMEOUT)
    set(P_TIMEOUT 60)
  endif()
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/cmake/scripts/run_checked.cmake -- ${P_COMMAND})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${P_TIMEOUT}
                       FAIL_REGULAR_EXPRESSION "${KESTOV_PROGRAM_FAIL_REGEX}")
  if(DEFINED P_EXPECT)
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${P_EXPECT}")
  endif()
  if(P_WILL_FAIL)
    set_tests_properties(${name} PROPERTIES WILL_FAIL TRUE)
  endif()
endfunction()

# kestov_benchmark(<name> SOURCES ... [LIBS ...])
function(kestov_benchmark name)
  if(NOT KESTOV_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
endfunction()

# kestov_fuzz(<name> SOURCES ... [LIBS ...] [SEEDS dir])
# A libFuzzer target; in a fuzz build it is also a CTest case labelled "fuzz"
# that runs for KESTOV_FUZZ_SECONDS on a scratch copy of the committed seeds.
set(KESTOV_FUZZ_SECONDS 30 CACHE STRING "Seconds each fuzz target runs under ctest -L fuzz")
function(kestov_fuzz name)
  if(NOT KESTOV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "SEEDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS} Threads::Threads)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus)
  add_test(NAME ${name}
    COMMAND sh -c "rm -rf '${work}' && mkdir -p '${work}' && exec \"$0\" -max_total_time=${KESTOV_FUZZ_SECONDS} -rss_limit_mb=2048 '${work}' '${F_SEEDS}'" $<TARGET_FILE:${name}>)
  # scripts/fuzz.sh finds each target's program and seeds through these.
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600
    ENVIRONMENT "KESTOV_FUZZ_PROGRAM=$<TARGET_FILE:${name}>;KESTOV_FUZZ_SEEDS=${F_SEEDS}")
endfunction()
