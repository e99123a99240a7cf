# kestov_public_headers(<target> <prefix>)
#
# Exposes the headers of the current folder to the target's users as
# "<prefix>/<header>", and nothing beside them: the folder is linked into a
# staging folder of the target's own (<build>/include/<target>/<prefix>), which
# becomes the target's public include folder. A library that includes a header
# of another library must then link that library, as it should; before, one
# folder such as client_common/source exposed every library under it to whoever
# linked any one of them. Installed, the headers go to include/<prefix>.
function(kestov_public_headers target prefix)
  set(stage ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${stage}/${prefix} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${stage}/${prefix})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${stage}/${prefix} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${stage}>)
  set_property(TARGET ${target} APPEND PROPERTY KESTOV_PUBLIC_HEADERS "${prefix}|${CMAKE_CURRENT_SOURCE_DIR}")
endfunction()
