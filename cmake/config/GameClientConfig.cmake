# find_package(GameClient): the installed client libraries (GameClient::client
# links them all) and what they need from the system.
include(CMakeFindDependencyMacro)
find_dependency(Threads)
find_dependency(tinyxml2)
find_dependency(CURL)
include(${CMAKE_CURRENT_LIST_DIR}/GameClientTargets.cmake)
