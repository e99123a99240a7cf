# kestov_game_module(<Name> SOURCES ... [MESSAGES <file.msg>] [MANIFEST <file>]
#                    [LIBS ...] [TEST_LIBS ...])
#
# One call per game module, in GameClient/qipai/<Name>/CMakeLists.txt, so that the
# 21 modules read alike:
#
#   kestov_game_module(Lord
#     SOURCES Classes/LordTipHelp.cpp Classes/LordTable.cpp ...
#     MESSAGES Classes/lord_messages.msg     # "Lord/lord_messages.h"
#     MANIFEST lord.manifest                 # resource_manifest/lord.manifest
#     LIBS qipai_CardCommon uikit
#     TEST_LIBS qipai_card_text)
#
# builds:
# - the static library qipai_<Name> (ALIAS GameClient::qipai_<Name>) of the
#   sources, its Classes folder as its include folder, linked PUBLIC to LIBS;
# - its message catalogue from its own description, with kestov_messages and the
#   include prefix <Name>;
# - a check that its resource manifest exists (the engine reads every manifest
#   of resource_manifest/ in tests);
# - its registration as a game module (cmake/game_modules.cmake): the programs
#   that play every game (the Android library, the desktop host, the hostile-server
#   harness) link it whole, so that its factory's registration is kept;
# - when tests are built, the test program qipai_<Name>_test of every *_test.cpp
#   in tests/GameClient/qipai/<Name>/, linked to the module, TEST_LIBS, the
#   engine's test fixture and the table test environment with its seating at a
#   game's table (testkit/TableTestEnv.h, testkit/GameTableEnv.h), and, when
#   the reference Protocol Buffers classes of the catalogue are built, to them
#   and to the cross-check helpers. A tests folder with a CMakeLists.txt of its
#   own builds itself instead.
function(kestov_game_module name)
  cmake_parse_arguments(G "" "MESSAGES;MANIFEST" "SOURCES;LIBS;TEST_LIBS" ${ARGN})
  set(target qipai_${name})
  add_library(${target} STATIC ${G_SOURCES})
  add_library(GameClient::${target} ALIAS ${target})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/Classes>)
  if(G_LIBS)
    target_link_libraries(${target} PUBLIC ${G_LIBS})
  endif()
  if(G_MESSAGES)
    kestov_messages(${target} DESCRIPTION ${G_MESSAGES} INCLUDE_PREFIX ${name})
  endif()
  kestov_register_game_module(${target})
  if(G_MANIFEST)
    set(manifest ${PROJECT_SOURCE_DIR}/resource_manifest/${G_MANIFEST})
    if(NOT EXISTS ${manifest})
      message(FATAL_ERROR "kestov_game_module(${name}): no resource manifest ${manifest}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  endif()

  set(tests ${PROJECT_SOURCE_DIR}/tests/GameClient/qipai/${name})
  if(NOT KESTOV_TESTS OR NOT IS_DIRECTORY ${tests} OR EXISTS ${tests}/CMakeLists.txt)
    return()
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS ${tests}/*_test.cpp)
  if(NOT test_sources)
    return()
  endif()
  set(test_libs ${target} ${G_TEST_LIBS} engine_testing testkit_table testkit_game_table)
  if(TARGET ${target}_reference)
    list(APPEND test_libs ${target}_reference protobuf::libprotobuf)
  endif()
  kestov_test(${target}_test SOURCES ${test_sources} LIBS ${test_libs} WORKING_DIRECTORY ${tests})
  target_include_directories(${target}_test PRIVATE
    ${tests} ${PROJECT_SOURCE_DIR}/tests/client_common/source/protocol)
endfunction()
