# Game modules and the programs that link them all.
#
# kestov_game_module (cmake/game_module.cmake) registers the module it builds; a
# game library built otherwise calls, after creating it:
#
#   kestov_register_game_module(qipai_Lord)
#
# A program that plays every game built (the product library, the desktop host,
# the hostile-server harness) calls:
#
#   kestov_link_game_modules(<target>)
#
# which links every registered module whole (at the end of the configuration, so
# the order in which areas are added does not matter): a module registers its
# factory from a static initialiser that nothing else references, and the linker
# would drop it from a static library. The program is marked
# (KESTOV_LINKS_GAME_MODULES): a game's dealer, which links its module for every
# other program, leaves the module to it (linked whole once, never twice).
#
# The desktop host, which plays every game against its scripted server, also calls
#
#   kestov_link_game_dealers(<target>)
#
# which links every dealer library of kestov_game_dealer (cmake/game_module.cmake).

define_property(GLOBAL PROPERTY KESTOV_GAME_MODULES
  BRIEF_DOCS "Libraries of the game modules"
  FULL_DOCS "Filled by kestov_register_game_module, read by kestov_link_game_modules.")
define_property(GLOBAL PROPERTY KESTOV_GAME_DEALERS
  BRIEF_DOCS "Libraries of the game modules' scripted servers"
  FULL_DOCS "Filled by kestov_game_dealer, read by kestov_link_game_dealers.")

function(kestov_register_game_module target)
  set_property(GLOBAL APPEND PROPERTY KESTOV_GAME_MODULES ${target})
endfunction()

function(kestov__link_game_modules_now target)
  get_property(modules GLOBAL PROPERTY KESTOV_GAME_MODULES)
  # Registered by kestov_game_module and perhaps again by hand: linked whole once.
  list(REMOVE_DUPLICATES modules)
  foreach(module IN LISTS modules)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${module}>")
  endforeach()
endfunction()

function(kestov_register_game_dealer target)
  set_property(GLOBAL APPEND PROPERTY KESTOV_GAME_DEALERS ${target})
endfunction()

function(kestov__link_game_dealers_now target)
  get_property(dealers GLOBAL PROPERTY KESTOV_GAME_DEALERS)
  target_link_libraries(${target} PRIVATE ${dealers})
endfunction()

function(kestov_link_game_dealers target)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL kestov__link_game_dealers_now [[${target}]])")
endfunction()

function(kestov_link_game_modules target)
  set_property(TARGET ${target} PROPERTY KESTOV_LINKS_GAME_MODULES ON)
  # A deferred call reads its arguments when it runs: the target name is written in.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL kestov__link_game_modules_now [[${target}]])")
endfunction()
