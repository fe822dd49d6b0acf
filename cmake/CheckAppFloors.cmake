# cmake -DSOURCE=<Source/Kv.App> -DFLOORS=<AppFloors.cmake> -DSKIP=<folder,...> -P CheckAppFloors.cmake
#
# Fails unless every #include "Kv.App/..." of a source under SOURCE names a
# file of the including file's floor or of one below it (FLOORS: the floor
# table, lowest floor first), every source has a floor, and every entry of
# the table still names a file or folder. The folders in SKIP (the tests,
# the benchmarks) are no floor's and are not read.

cmake_policy(SET CMP0057 NEW)

foreach(var SOURCE FLOORS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckAppFloors: ${var} not set")
  endif()
endforeach()
string(REPLACE "," ";" SKIP "${SKIP}")
include(${FLOORS})

set(problems "")
foreach(floor IN LISTS KV_APP_FLOORS)
  list(FIND KV_APP_FLOORS ${floor} rank)
  set(rank_${floor} ${rank})
  foreach(entry IN LISTS KV_APP_FLOOR_${floor})
    file(GLOB named "${SOURCE}/${entry}.*")
    if(NOT IS_DIRECTORY "${SOURCE}/${entry}" AND NOT named)
      string(APPEND problems "\n  ${entry} (${floor}) names no file or folder")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*.h ${SOURCE}/*.cpp)
list(SORT files)
set(checked 0)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" top "${file}")
  if(top IN_LIST SKIP)
    continue()
  endif()
  kv_app_floor_of(${file} floor)
  if(NOT floor)
    string(APPEND problems "\n  ${file} has no floor")
    continue()
  endif()
  file(STRINGS ${SOURCE}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]Kv\\.App/")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "[\"<]Kv\\.App/([^\">]+)[\">]")
      continue()
    endif()
    set(target ${CMAKE_MATCH_1})
    math(EXPR checked "${checked} + 1")
    kv_app_floor_of(${target} target_floor)
    if(NOT target_floor)
      string(APPEND problems "\n  ${file}: ${line} (${target} has no floor)")
    elseif(rank_${target_floor} GREATER rank_${floor})
      string(APPEND problems "\n  ${file} (${floor}): ${line} (${target_floor} is above ${floor})")
    endif()
  endforeach()
endforeach()

list(JOIN KV_APP_FLOORS " < " shown)
if(problems)
  message(FATAL_ERROR "includes against the app's floors ${shown}:${problems}")
endif()
message(STATUS "${checked} includes of the app follow its floors ${shown}")
