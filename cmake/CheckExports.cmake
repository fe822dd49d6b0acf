# cmake -DLIBRARY=<.so> -DHEADER=<.h> -DMACRO=<export macro> -P CheckExports.cmake
#
# Fails unless the library's dynamic symbol table defines exactly the
# functions the header declares.

execute_process(COMMAND nm -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE nm_out RESULT_VARIABLE nm_rc)
if(NOT nm_rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" nm_lines "${nm_out}")
set(exported "")
foreach(line IN LISTS nm_lines)
  if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] ([^ @]+)")
    list(APPEND exported ${CMAKE_MATCH_1})
  endif()
endforeach()

file(READ ${HEADER} header_text)
string(REGEX MATCHALL "\n[ \t]*${MACRO}[^;(]*\\(" decls "\n${header_text}")
set(declared "")
foreach(decl IN LISTS decls)
  string(REGEX REPLACE ".*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*)[ \t\n]*\\($" "\\1" name "${decl}")
  list(APPEND declared ${name})
endforeach()

list(SORT exported)
list(SORT declared)
set(extra ${exported})
list(REMOVE_ITEM extra ${declared})
set(missing ${declared})
list(REMOVE_ITEM missing ${exported})
list(LENGTH declared declared_count)
if(extra OR missing)
  message(FATAL_ERROR "exports differ from ${HEADER}\n  not declared: ${extra}\n  not exported: ${missing}")
endif()
message(STATUS "${declared_count} exports match ${HEADER}")
