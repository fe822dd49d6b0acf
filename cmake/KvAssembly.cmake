# Application assemblies.
#
#   kv_add_assembly(<name> SOURCES <files...>)
#
# One static library per assembly directory, named like the directory.
# Its headers are included as "<name>/File.h": the directory above it is a
# public include directory.  Link with target_link_libraries as usual.
function(kv_add_assembly name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
  add_library(${name} STATIC ${arg_SOURCES})
  get_filename_component(root ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  target_include_directories(${name} PUBLIC ${root})
endfunction()
