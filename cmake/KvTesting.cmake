# Test, fuzz and benchmark targets.
#
#   kv_add_test(<target> SOURCES ... [LIBRARIES ...] [QT] [WIDGETS] [WHOLE_APP] [NO_LOCALE_RUN] [CONCURRENT]
#               [SERIAL] [OWN_LINES] [TIMEOUT s] [LOCK <resource> TESTS <Suite.Test>...])
#
# One GoogleTest binary per assembly, registered with CTest test by test.
# Tests are named <target>.<Suite>.<Test>.  Every test also runs a second
# time under LC_ALL=de_DE.UTF-8 (prefix "de_DE.", label "locale"): numbers
# written into files must not follow the user's locale.  QT runs the tests on
# a QGuiApplication, offscreen; WIDGETS on a QApplication, as the app runs
# (its print and file dialogs are widgets).
#
# CONCURRENT marks a binary that holds code run on several threads: it joins
# the target kv_concurrent_tests and its tests carry the label "concurrent",
# which `./kv test` builds and runs under ThreadSanitizer.
#
# WHOLE_APP marks a binary that runs the whole application in its process,
# with its window, thread pool and timers: each of its tests counts as two
# of CTest's parallel jobs, so a loaded machine does not starve them.
#
# SERIAL runs each of the binary's tests with no other test beside it: a
# real device's stream (the sound server's capture) starves on a machine
# busy with every other test, and the recording comes out empty.
#
# OWN_LINES marks a binary whose tests read its own line tables (a crash
# record names its frames): KV_STRIP_PROGRAMS leaves it whole.
#
# LOCK gives the named TESTS (in both runs) a CTest resource lock: tests that
# hold the same lock never run at the same time, whatever their binary.
#
# Every test binary joins the target kv_tests, which builds what the tests
# run and nothing else (no benchmark, no fuzz target).

# Each test and benchmark program links the whole app, half of it debug
# sections: some 100 of them fill gigabytes of a shared CI disk. Linked
# without them, stacks still name their functions.
option(KV_STRIP_PROGRAMS "Link test and benchmark programs without debug sections" OFF)

#   kv_strip_program(<target>)
#
# A test's or benchmark's program, or a helper program a test runs, linked
# without debug sections under KV_STRIP_PROGRAMS.
function(kv_strip_program target)
  if(KV_STRIP_PROGRAMS)
    target_link_options(${target} PRIVATE LINKER:--strip-debug)
  endif()
endfunction()

include(GoogleTest)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

set(KV_TEST_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_custom_target(kv_concurrent_tests)
add_custom_target(kv_tests)

function(kv_add_test target)
  cmake_parse_arguments(T "QT;WIDGETS;WHOLE_APP;NO_LOCALE_RUN;CONCURRENT;SERIAL;OWN_LINES" "TIMEOUT;LOCK" "SOURCES;LIBRARIES;TESTS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${target} ${T_SOURCES})
  if(T_WIDGETS)
    target_link_libraries(${target} PRIVATE kv_test_main_widgets)
  elseif(T_QT)
    target_link_libraries(${target} PRIVATE kv_test_main_qt)
  else()
    target_link_libraries(${target} PRIVATE kv_test_main)
  endif()
  target_link_libraries(${target} PRIVATE ${T_LIBRARIES})
  # A test's own helpers are included from its folder; helpers of several
  # test binaries live in testing/.
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV_TEST_OUTPUT_DIRECTORY})
  if(NOT T_OWN_LINES)
    kv_strip_program(${target})
  endif()
  kv_drop_debugger_names(${target})
  kv_optimise_for_build(${target})

  add_dependencies(kv_tests ${target})
  set(labels "")
  if(T_CONCURRENT)
    add_dependencies(kv_concurrent_tests ${target})
    set(labels LABELS concurrent)
  endif()
  set(processors "")
  if(T_WHOLE_APP)
    set(processors PROCESSORS 2)
  endif()
  if(T_SERIAL)
    list(APPEND processors RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "${target}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT} ${processors} ${labels})
  if(NOT T_NO_LOCALE_RUN)
    gtest_discover_tests(${target}
      TEST_PREFIX "de_DE.${target}."
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT ${T_TIMEOUT} ${processors} LABELS locale ENVIRONMENT LC_ALL=de_DE.UTF-8)
  endif()
  if(T_LOCK)
    kv_lock_tests(${target} ${T_LOCK} ${T_TESTS})
  endif()
endfunction()

# The tests are discovered when CTest runs, so the lock is set by a script
# CTest includes after discovery; it names each test in both runs (CTest
# passes over a name it does not know, as in a build whose test main skips).
function(kv_lock_tests target lock)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_locks.cmake)
  set(content "")
  foreach(test IN LISTS ARGN)
    foreach(name IN ITEMS "${target}.${test}" "de_DE.${target}.${test}")
      string(APPEND content "set_tests_properties(\"${name}\" PROPERTIES RESOURCE_LOCK ${lock})\n")
    endforeach()
  endforeach()
  file(GENERATE OUTPUT ${script} CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

#   kv_add_header_checks(<library> INCLUDE <dir> [C])
#
# A CTest test PublicHeaderAlone.<library>.<header> for each header under
# <dir>: it compiles a file that includes that header alone, so a header
# that leans on another's includes fails (C headers also as C with C).
# Only in the plain build: the sanitizers change nothing here.
function(kv_add_header_checks library)
  cmake_parse_arguments(H "C" "INCLUDE" "" ${ARGN})
  if(KV_SANITIZE OR KV_SANITIZE_THREAD)
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${H_INCLUDE} ${H_INCLUDE}/*.h ${H_INCLUDE}/*.hpp)
  set(languages CXX)
  if(H_C)
    list(APPEND languages C)
  endif()
  foreach(header IN LISTS headers)
    foreach(language IN LISTS languages)
      if(language STREQUAL "C")
        set(compiler ${CMAKE_C_COMPILER})
        set(standard -std=c11)
        set(suffix .c)
      else()
        set(compiler ${CMAKE_CXX_COMPILER})
        set(standard -std=c++20)
        set(suffix "")
      endif()
      add_test(NAME PublicHeaderAlone.${library}.${header}${suffix}
        COMMAND ${CMAKE_COMMAND}
          -DCOMPILER=${compiler} -DSTANDARD=${standard} -DLANGUAGE=${language}
          -DINCLUDE=${H_INCLUDE} -DHEADER=${header}
          -DOUT=${CMAKE_CURRENT_BINARY_DIR}/header-checks
          -P ${CMAKE_SOURCE_DIR}/cmake/CheckHeaderAlone.cmake)
      set_tests_properties(PublicHeaderAlone.${library}.${header}${suffix} PROPERTIES TIMEOUT 60 LABELS header)
    endforeach()
  endforeach()
endfunction()

#   kv_add_benchmark(<target> [QT_MAIN] SOURCES ... [LIBRARIES ...])
#
# Google Benchmark binaries land in build/bench and run only from `./kv bench`.
# QT_MAIN: the benchmarks run on the main thread under a QGuiApplication.
function(kv_add_benchmark target)
  cmake_parse_arguments(B "QT_MAIN" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${target} ${B_SOURCES})
  if(B_QT_MAIN)
    # Its main comes first, so the library's own is never taken.
    target_link_libraries(${target} PRIVATE kv_bench_main_qt)
  endif()
  target_link_libraries(${target} PRIVATE ${B_LIBRARIES} benchmark::benchmark_main)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  kv_strip_program(${target})
  kv_drop_debugger_names(${target})
endfunction()

#   kv_add_export_check(<name> LIBRARY <shared target> HEADER <path> MACRO <macro>)
#
# A CTest test that fails unless the library exports exactly what its
# public header declares.
function(kv_add_export_check name)
  cmake_parse_arguments(E "" "LIBRARY;HEADER;MACRO" "" ${ARGN})
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND}
      -DLIBRARY=$<TARGET_FILE:${E_LIBRARY}> -DHEADER=${E_HEADER} -DMACRO=${E_MACRO}
      -P ${CMAKE_SOURCE_DIR}/cmake/CheckExports.cmake)
  set_tests_properties(${name} PROPERTIES TIMEOUT 60)
endfunction()

#   kv_add_layer_check(<name> SOURCE <dir> ORDER <folder>...)
#
# A CTest test that fails on any #include from a folder of SOURCE to a
# folder later in ORDER (lowest layer first), and on a folder ORDER lacks.
function(kv_add_layer_check name)
  cmake_parse_arguments(L "" "SOURCE" "ORDER" ${ARGN})
  list(JOIN L_ORDER "," order)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${L_SOURCE} -DORDER=${order}
      -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludeLayers.cmake)
  set_tests_properties(${name} PROPERTIES TIMEOUT 60)
endfunction()

#   kv_add_install_check(<name> LIBRARY <shared target> SOURCE <.c>)
#
# A CTest test that installs the library alone into a temporary prefix and
# builds and runs a C program against it through pkg-config only.  Left out
# of sanitizer builds: a plain program cannot load an instrumented library.
function(kv_add_install_check name)
  cmake_parse_arguments(I "" "LIBRARY;SOURCE" "" ${ARGN})
  if(KV_SANITIZE OR KV_SANITIZE_THREAD)
    return()
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND}
      -DBUILD=${CMAKE_BINARY_DIR} -DCOMPONENT=${I_LIBRARY} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/${name}
      -DSOURCE=${I_SOURCE} -DCC=${CMAKE_C_COMPILER}
      -DSONAME=$<TARGET_SONAME_FILE_NAME:${I_LIBRARY}>
      -P ${CMAKE_SOURCE_DIR}/cmake/CheckInstalledLibrary.cmake)
  set_tests_properties(${name} PROPERTIES TIMEOUT 120)
endfunction()

# kv_add_fuzzer(<target> SOURCES <files...> LIBRARIES <libs...> [INSTRUMENT <libs...>]
#               [REGRESSIONS <folder>])
# A fuzz target in ${CMAKE_BINARY_DIR}/fuzz. The tests fuzz nothing; they
# replay each input of the REGRESSIONS folder (those on which the target once
# found a fault) through it, as the test <target>_regressions, so kv_tests
# builds it. With KV_FUZZ the INSTRUMENT libraries get libFuzzer's coverage
# hooks.
function(kv_add_fuzzer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "REGRESSIONS" "SOURCES;LIBRARIES;INSTRUMENT")
  add_executable(${target} ${arg_SOURCES})
  if(arg_REGRESSIONS)
    file(GLOB inputs CONFIGURE_DEPENDS ${arg_REGRESSIONS}/*)
    if(NOT inputs)
      message(FATAL_ERROR "${target}: no inputs in ${arg_REGRESSIONS}")
    endif()
    list(SORT inputs)
    add_test(NAME ${target}_regressions COMMAND ${target} ${inputs})
    set_tests_properties(${target}_regressions PROPERTIES TIMEOUT 300)
    add_dependencies(kv_tests ${target})
  endif()
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  kv_drop_debugger_names(${target})
  if(KV_FUZZ)
    foreach(library IN LISTS arg_INSTRUMENT)
      target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${target} PRIVATE kv_fuzz_driver)
  endif()
endfunction()
