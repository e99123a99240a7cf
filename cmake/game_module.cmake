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

# kestov_game_dealer(<Name> [SOURCES ...] [LIBS ...])
#
# The server's side of a game module, in GameClient/qipai/<Name>/Dealer beside
# the client's Classes: its scripted server (dealer, referee) and what plays its
# local seat (seat driver, auto player), for the end-to-end tests, the desktop
# host's --play and the harnesses. It builds qipai_<Name>_dealer (an interface
# library for a kit of headers, without SOURCES), Dealer as its include folder,
# linked PUBLIC to LIBS: the module it serves, other modules' dealers. A game
# module of LIBS is linked into every program but those that link every module
# whole (kestov_link_game_modules), which have it already.
#
# None of it is the client: GameClient::client and libgameclient.so do not link
# it, nothing of it is installed (cmake/product.cmake leaves out every *_dealer),
# and it is only defined when the programs that use it are built. The desktop
# host links every dealer (kestov_link_game_dealers, cmake/game_modules.cmake).
function(kestov_game_dealer name)
  if(NOT (KESTOV_HOST_TOOLS OR KESTOV_TESTS OR KESTOV_BENCHMARKS OR KESTOV_FUZZ))
    return()
  endif()
  cmake_parse_arguments(D "" "" "SOURCES;LIBS" ${ARGN})
  set(target qipai_${name}_dealer)
  get_property(modules GLOBAL PROPERTY KESTOV_GAME_MODULES)
  set(libs)
  foreach(lib IN LISTS D_LIBS)
    if(lib IN_LIST modules)
      # Read for the consuming program: a program linking the module whole again
      # would define it twice.
      set(lib "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:KESTOV_LINKS_GAME_MODULES>>>:${lib}>")
    endif()
    list(APPEND libs "${lib}")
  endforeach()
  if(D_SOURCES)
    add_library(${target} STATIC ${D_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Dealer)
    target_link_libraries(${target} PUBLIC ${libs})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/Dealer)
    target_link_libraries(${target} INTERFACE ${libs})
  endif()
  kestov_register_game_dealer(${target})
endfunction()
