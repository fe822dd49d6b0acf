# cmake -DBUILD=<dir> -DCOMPONENT=<library target> -DPREFIX=<dir> -DSOURCE=<.c>
#       -DCC=<compiler> -DSONAME=<expected> -P CheckInstalledLibrary.cmake
#
# Installs one library's component into PREFIX, builds SOURCE against it
# with nothing but `pkg-config --cflags --libs`, checks the SONAME and runs
# the program.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "${command} failed (${rc}):\n${out}${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${PREFIX})
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} --component ${COMPONENT})

file(GLOB_RECURSE pc_files ${PREFIX}/*/${COMPONENT}.pc)
list(LENGTH pc_files pc_count)
if(NOT pc_count EQUAL 1)
  message(FATAL_ERROR "expected one ${COMPONENT}.pc under ${PREFIX}, found: ${pc_files}")
endif()
get_filename_component(pc_dir ${pc_files} DIRECTORY)
get_filename_component(lib_dir ${pc_dir} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
run(pkg-config --cflags --libs ${COMPONENT})
separate_arguments(flags UNIX_COMMAND "${run_output}")

if(NOT EXISTS ${lib_dir}/${SONAME})
  message(FATAL_ERROR "${lib_dir}/${SONAME} is not installed")
endif()
run(readelf -d ${lib_dir}/${SONAME})
if(NOT run_output MATCHES "\\(SONAME\\)[^\n]*\\[${SONAME}\\]")
  message(FATAL_ERROR "${SONAME} does not name itself:\n${run_output}")
endif()

run(${CC} -std=c11 -Wall -Werror ${SOURCE} ${flags} -o ${PREFIX}/check)
set(ENV{LD_LIBRARY_PATH} ${lib_dir})
run(${PREFIX}/check)
message(STATUS "${run_output}")
