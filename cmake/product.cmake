# The client as a library that a host application consumes, and the flags every
# target of ours is built with. Called once from the top CMakeLists.txt after
# every area is added (kestov_finish_targets), so that no area lists itself here.
#
# - Warnings: every target of the project is built with the options of the one
#   interface target kestov_warnings (-Wall -Wextra, and -Werror with
#   KESTOV_WERROR, as CI builds).
# - ALIAS names: every static library of the product areas (android_log,
#   host_bridge, engine, client_common, GameClient) is also GameClient::<name>,
#   and GameClient::client links them all: the whole client, what the Android
#   application loads. Test kits (*_testing, *_reference, testkit), the games'
#   scripted servers (*_dealer, the server's side) and the JNI objects built into
#   the Android library stay out.
# - Install: the libraries, the headers of each library's include folders (under
#   include/<their path in the tree>, generated ones under include/generated/),
#   and lib/cmake/GameClient/GameClientConfig.cmake, so that a host project does
#
#     find_package(GameClient REQUIRED)
#     target_link_libraries(app PRIVATE GameClient::client)

add_library(kestov_warnings INTERFACE)
target_compile_options(kestov_warnings INTERFACE -Wall -Wextra $<$<BOOL:${KESTOV_WERROR}>:-Werror>)
# The engine's two-step construction (create() calls an init(...) of the class's own
# arguments) hides Node::init() on purpose; clang would warn on every widget.
target_compile_options(kestov_warnings INTERFACE $<$<CXX_COMPILER_ID:Clang>:-Wno-overloaded-virtual>)

set(KESTOV_PRODUCT_AREAS android_log host_bridge engine client_common GameClient)

# The targets defined in dir and below.
function(kestov_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kestov_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Rewrites the target's include folders for export: each folder of the tree
# becomes a build-time folder and include/<its path> once installed; the headers
# of the folder are installed there.
function(kestov_export_includes target)
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(NOT dirs)
    return()
  endif()
  set(rewritten)
  # Staged folders (kestov_public_headers): the headers install under include/<prefix>.
  get_target_property(staged ${target} KESTOV_PUBLIC_HEADERS)
  if(staged)
    foreach(pair IN LISTS staged)
      string(REPLACE "|" ";" pair "${pair}")
      list(GET pair 0 prefix)
      list(GET pair 1 from)
      install(DIRECTORY ${from}/ DESTINATION include/${prefix}
        FILES_MATCHING PATTERN "*.h" PATTERN "testing" EXCLUDE)
    endforeach()
  endif()
  foreach(dir IN LISTS dirs)
    if(dir MATCHES "^\\$<BUILD_INTERFACE:(.*)>$")
      set(dir ${CMAKE_MATCH_1})
    elseif(dir MATCHES "\\$<")
      list(APPEND rewritten ${dir})
      continue()
    endif()
    get_filename_component(dir ${dir} ABSOLUTE)
    if(dir STREQUAL "${PROJECT_BINARY_DIR}/include/${target}")
      list(APPEND rewritten $<BUILD_INTERFACE:${dir}> $<INSTALL_INTERFACE:include>)
      continue()
    endif()
    file(RELATIVE_PATH from_binary ${PROJECT_BINARY_DIR} ${dir})
    file(RELATIVE_PATH from_source ${PROJECT_SOURCE_DIR} ${dir})
    if(NOT from_binary MATCHES "^\\.\\.")
      set(installed include/generated/${from_binary})
    elseif(NOT from_source MATCHES "^\\.\\.")
      set(installed include/${from_source})
    else()
      list(APPEND rewritten ${dir})
      continue()
    endif()
    string(REGEX REPLACE "/$" "" installed ${installed})
    list(APPEND rewritten $<BUILD_INTERFACE:${dir}> $<INSTALL_INTERFACE:${installed}>)
    install(DIRECTORY ${dir}/ DESTINATION ${installed}
      FILES_MATCHING PATTERN "*.h" PATTERN "*_fill.h" EXCLUDE PATTERN "testing" EXCLUDE)
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${rewritten}")
endfunction()

function(kestov_finish_targets)
  kestov_targets_below(${PROJECT_SOURCE_DIR} all)
  foreach(target IN LISTS all)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      # The interface target's options, taken as the target's own: linking it would
      # put it into the link interface of every static library.
      set_property(TARGET ${target} APPEND PROPERTY
        COMPILE_OPTIONS $<TARGET_PROPERTY:kestov_warnings,INTERFACE_COMPILE_OPTIONS>)
    endif()
  endforeach()

  set(product)
  foreach(target IN LISTS all)
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${dir})
    string(REGEX REPLACE "/.*" "" area "${where}")
    if(type STREQUAL "STATIC_LIBRARY" AND area IN_LIST KESTOV_PRODUCT_AREAS
       AND NOT target MATCHES "(_testing|_reference|_dealer|jni)$")
      list(APPEND product ${target})
    endif()
  endforeach()
  foreach(target IN LISTS product)
    if(NOT TARGET GameClient::${target})
      add_library(GameClient::${target} ALIAS ${target})
    endif()
    kestov_export_includes(${target})
  endforeach()

  add_library(gameclient_client INTERFACE)
  target_link_libraries(gameclient_client INTERFACE ${product})
  set_target_properties(gameclient_client PROPERTIES EXPORT_NAME client)
  add_library(GameClient::client ALIAS gameclient_client)

  install(TARGETS ${product} gameclient_client EXPORT GameClientTargets
    ARCHIVE DESTINATION lib LIBRARY DESTINATION lib)
  install(EXPORT GameClientTargets NAMESPACE GameClient:: DESTINATION lib/cmake/GameClient)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/config/GameClientConfig.cmake DESTINATION lib/cmake/GameClient)
endfunction()
