# Compiles a file that includes HEADER (under INCLUDE) and nothing else, with
# the project's warnings as errors. Run by the PublicHeaderAlone tests.
foreach(var COMPILER STANDARD LANGUAGE INCLUDE HEADER OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckHeaderAlone: ${var} not set")
  endif()
endforeach()

string(MAKE_C_IDENTIFIER "${HEADER}" stem)
if(LANGUAGE STREQUAL "C")
  set(source ${OUT}/${stem}.c)
  set(language_flag -xc)
else()
  set(source ${OUT}/${stem}.cpp)
  set(language_flag -xc++)
endif()
file(MAKE_DIRECTORY ${OUT})
# Included twice: the second include proves the guard.
file(WRITE ${source} "#include <${HEADER}>\n#include <${HEADER}>\n")

execute_process(
  COMMAND ${COMPILER} ${language_flag} ${STANDARD} -fsyntax-only
    -Wall -Wextra -Wpedantic -Werror -I${INCLUDE} ${source}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${HEADER} does not compile alone (${LANGUAGE}):\n${output}")
endif()
