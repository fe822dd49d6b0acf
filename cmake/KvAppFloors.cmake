# The app's floors as libraries (the table: Source/Kv.App/AppFloors.cmake,
# included before these are called).
#
#   kv_add_app_floors(SOURCES <files...>)
#
# One static library per floor (kv_add_assembly), each over the listed
# sources its table entries place there and linking the floor below it
# publicly, so a floor's users get everything beneath it. A source no entry
# places fails the configuration.
#
#   kv_add_app_resources(<name> [QML] PREFIX <prefix> [BASE <dir>] FILES <files...>)
#
# The files as resources of the floors that place them, one resource group
# per floor under the same prefix, so every qrc: address stays as it is and a
# floor's tests find its own markup. QML: compiled ahead (kv_add_qml_resources).
#
#   kv_add_app_floors_check(<name>)
#
# A CTest test that fails on an include that runs up a floor
# (cmake/CheckAppFloors.cmake).

function(kv_add_app_floors)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "SOURCES")
  foreach(floor IN LISTS KV_APP_FLOORS)
    set(sources_${floor} "")
  endforeach()
  foreach(source IN LISTS arg_SOURCES)
    kv_app_floor_of(${source} floor)
    if(NOT floor)
      message(FATAL_ERROR "${source}: no floor of Source/Kv.App/AppFloors.cmake places it")
    endif()
    list(APPEND sources_${floor} ${source})
  endforeach()
  set(below "")
  foreach(floor IN LISTS KV_APP_FLOORS)
    set(target ${KV_APP_FLOOR_TARGET_${floor}})
    kv_add_assembly(${target} SOURCES ${sources_${floor}})
    if(below)
      target_link_libraries(${target} PUBLIC ${below})
    endif()
    set(below ${target})
  endforeach()
endfunction()

function(kv_add_app_resources name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "QML" "PREFIX;BASE" "FILES")
  foreach(floor IN LISTS KV_APP_FLOORS)
    set(files_${floor} "")
  endforeach()
  foreach(file IN LISTS arg_FILES)
    kv_app_floor_of(${file} floor)
    if(NOT floor)
      message(FATAL_ERROR "${file}: no floor of Source/Kv.App/AppFloors.cmake places it")
    endif()
    list(APPEND files_${floor} ${file})
  endforeach()
  set(base "")
  if(arg_BASE)
    set(base BASE ${arg_BASE})
  endif()
  foreach(floor IN LISTS KV_APP_FLOORS)
    if(NOT files_${floor})
      continue()
    endif()
    if(arg_QML)
      kv_add_qml_resources(${KV_APP_FLOOR_TARGET_${floor}} ${name}_${floor} PREFIX ${arg_PREFIX} ${base}
                           FILES ${files_${floor}})
    else()
      qt_add_resources(${KV_APP_FLOOR_TARGET_${floor}} ${name}_${floor} PREFIX ${arg_PREFIX} ${base}
                       FILES ${files_${floor}})
    endif()
  endforeach()
endfunction()

function(kv_add_app_floors_check name)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR} -DFLOORS=${CMAKE_CURRENT_SOURCE_DIR}/AppFloors.cmake
      -DSKIP=tests,bench -P ${CMAKE_SOURCE_DIR}/cmake/CheckAppFloors.cmake)
  set_tests_properties(${name} PROPERTIES TIMEOUT 60)
endfunction()
