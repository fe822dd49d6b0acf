# QML resources compiled when the program is built.
#
#   kv_add_qml_resources(<target> <name> PREFIX <prefix> [BASE <dir>] FILES <files...>)
#
# Takes the same arguments as qt_add_resources and adds the files to
# <target>'s resources the same way, so every qrc: address stays as it was.
# Each .qml or .js file among them is also compiled by qmlcachegen to byte
# code, and a loader hands the engine the compiled unit for its qrc: address:
# a start no longer parses and compiles the views (nor needs a disk cache).
# The files themselves stay in the resources, where directory imports and
# file lookups find them.
function(kv_add_qml_resources target name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "PREFIX;BASE" "FILES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_PREFIX)
    message(FATAL_ERROR "kv_add_qml_resources(${target} ${name}): PREFIX and FILES expected")
  endif()
  set(base_option)
  set(base ${CMAKE_CURRENT_SOURCE_DIR})
  if(arg_BASE)
    set(base_option BASE ${arg_BASE})
    get_filename_component(base ${arg_BASE} ABSOLUTE)
  endif()
  qt_add_resources(${target} ${name} PREFIX ${arg_PREFIX} ${base_option} FILES ${arg_FILES})

  set(qmlcachegen $<TARGET_FILE:Qt6::qmlcachegen>)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/.qmlcache/${name})
  string(REGEX REPLACE "/+$" "" prefix "${arg_PREFIX}")
  set(units)
  set(resource_paths)
  foreach(file IN LISTS arg_FILES)
    if(NOT file MATCHES "\\.(qml|js|mjs)$")
      continue()
    endif()
    get_filename_component(absolute ${file} ABSOLUTE)
    file(RELATIVE_PATH relative ${base} ${absolute})
    set(resource_path "${prefix}/${relative}")
    string(REGEX REPLACE "\\.(qml|js|mjs)$" "_\\1.cpp" unit "${out_dir}/${relative}")
    get_filename_component(unit_dir ${unit} DIRECTORY)
    add_custom_command(
      OUTPUT ${unit}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${unit_dir}
      COMMAND ${qmlcachegen} --only-bytecode --resource-path ${resource_path} -o ${unit} ${absolute}
      DEPENDS ${absolute} ${qmlcachegen}
      COMMENT "Compiling QML ${resource_path}"
      VERBATIM)
    list(APPEND units ${unit})
    list(APPEND resource_paths ${resource_path})
  endforeach()
  if(NOT units)
    return()
  endif()

  # The loader's generated name must end in qmlcache_loader.cpp: qmlcachegen
  # chooses what to write by it.
  set(list_file ${out_dir}/${name}_qmlcache_files.rsp)
  set(loader ${out_dir}/${name}_qmlcache_loader.cpp)
  list(JOIN resource_paths "\n" list_content)
  file(GENERATE OUTPUT ${list_file} CONTENT "${list_content}\n")
  add_custom_command(
    OUTPUT ${loader}
    COMMAND ${qmlcachegen} --resource-name qmlcache_${name} -o ${loader} @${list_file}
    DEPENDS ${list_file} ${qmlcachegen}
    COMMENT "Generating the QML unit loader of ${name}"
    VERBATIM)

  set(units_target ${target}_${name}_qmlcache)
  add_library(${units_target} OBJECT ${loader} ${units})
  set_target_properties(${units_target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(${units_target} PRIVATE Qt6::Qml)
  # The loader's global static ends with a fence ThreadSanitizer cannot
  # follow; it runs at exit, after every thread the tests check.
  if(KV_SANITIZE_THREAD)
    target_compile_options(${units_target} PRIVATE -Wno-tsan)
  endif()
  # The loader registers itself from a static constructor, which nothing
  # references: a static library would drop it, so its objects go to the
  # programs and shared libraries that link <target>, as Qt's resources do.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    target_sources(${target} INTERFACE
      "$<$<NOT:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,STATIC_LIBRARY>>:$<TARGET_OBJECTS:${units_target}>>")
  else()
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${units_target}>)
  endif()
endfunction()
