# component_services_test(<name> SOURCES ... LIBS ...): a test program of
# components that meet the platform services (fresh for every case).
function(component_services_test name)
  cmake_parse_arguments(C "" "" "SOURCES;LIBS" ${ARGN})
  set(gameengine_tests ${PROJECT_SOURCE_DIR}/tests/GameClient/lobby/include/GameEngine)
  kestov_test(${name}
    SOURCES ${C_SOURCES}
    LIBS ${C_LIBS} gameengine_test_env engine_testing)
  if(TARGET ${name})
    target_include_directories(${name} PRIVATE
      ${CMAKE_CURRENT_FUNCTION_LIST_DIR} ${gameengine_tests})
  endif()
endfunction()
