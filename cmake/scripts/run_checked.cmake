# cmake -P run_checked.cmake -- <program> [args...]
# Runs the program with its output passed straight through and fails when it
# does not exit 0. A CTest case that passes on a line of its output otherwise
# ignores how the program ended, and a crash or a sanitizer's exit while a
# table is left or at exit would pass once the line was printed.
if(CMAKE_ARGC LESS 5 OR NOT CMAKE_ARGV3 STREQUAL "--")
  message(FATAL_ERROR "usage: cmake -P run_checked.cmake -- <program> [args...]")
endif()
set(command)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 4 ${last})
  list(APPEND command "${CMAKE_ARGV${i}}")
endforeach()
execute_process(COMMAND ${command} RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  # The case's fail pattern matches this line (kestov_program_test).
  message(FATAL_ERROR "checked program ended badly: ${status}")
endif()
