# How much the build compiles and how fast it links; `./kv build --timings`
# shows what each choice costs.

# Debug information is most of what the compiler writes. Line tables (-g1)
# still give a sanitizer's report its file and line; CI sets that.
set(KV_DEBUG_INFO "full" CACHE STRING "Debug information: full (-g), lines (-g1) or none (-g0)")
set_property(CACHE KV_DEBUG_INFO PROPERTY STRINGS full lines none)
if(KV_DEBUG_INFO STREQUAL "lines")
  set(kv_debug_flag -g1)
elseif(KV_DEBUG_INFO STREQUAL "none")
  set(kv_debug_flag -g0)
elseif(NOT KV_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "KV_DEBUG_INFO is full, lines or none, not '${KV_DEBUG_INFO}'")
endif()
if(kv_debug_flag)
  # Last on the command line, so it wins over the build type's -g.
  add_compile_options(${kv_debug_flag})
endif()
# Each of the app's test programs links the whole app: full debug
# information copied into every one of them filled 55 GB and more. Split
# out, it stays in one file beside each object, which the debugger and the
# crash report's reader find from the program; the line tables stay in it.
if(KV_DEBUG_INFO STREQUAL "full")
  add_compile_options(-gsplit-dwarf)
endif()

# lld links the engine's test binaries several times as fast as ld.bfd. mold
# is faster still but took 13 GiB to link the engine library here.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld KV_HAVE_LLD)
if(KV_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
  # Split debug information comes with name tables for the debugger. Merged
  # into one index they let it start at once, but an index names all that
  # its program links: half of each test program over the app. The program
  # people debug and the shared libraries keep one (KV_DEBUGGER_INDEX); the
  # debugger indexes a test program itself as it loads it, a second or so
  # more.
  if(KV_DEBUG_INFO STREQUAL "full")
    add_link_options("$<$<OR:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>,$<BOOL:$<TARGET_PROPERTY:KV_DEBUGGER_INDEX>>>:LINKER:--gdb-index>")
  endif()
endif()

#   kv_drop_debugger_names(<target>)
#
# A program linked without an index still carries the compiler's name
# tables, which only the index is made from and the debugger does not read:
# a fifth of what is left of a test program. They go after the link.
function(kv_drop_debugger_names target)
  if(KV_DEBUG_INFO STREQUAL "full" AND CMAKE_OBJCOPY)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --remove-section=.debug_gnu_pubnames --remove-section=.debug_gnu_pubtypes
        $<TARGET_FILE:${target}>
      VERBATIM)
  endif()
endfunction()

# Line tables are most of a test program's size: each of the app's test
# programs carries some 170 MB of them. Compressed when linked, they take a
# quarter of that; the sanitizers and the crash report read them as they are.
if(KV_DEBUG_INFO STREQUAL "lines" OR KV_DEBUG_INFO STREQUAL "full")
  check_linker_flag(CXX "LINKER:--compress-debug-sections=zlib" KV_HAVE_COMPRESSED_DEBUG)
  if(KV_HAVE_COMPRESSED_DEBUG)
    add_link_options("LINKER:--compress-debug-sections=zlib")
  endif()
endif()

# The static libraries are linked here and never installed: as thin
# archives they name their objects where they lie instead of holding a
# second copy of them (a gigabyte of the tree with full debug information).
foreach(kv_language C CXX)
  set(CMAKE_${kv_language}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${kv_language}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# Unity builds compile a batch of a target's sources as one translation unit,
# so the heavy headers are parsed once a batch instead of once a file. Names
# with internal linkage must therefore be unique within their target.
option(KV_UNITY_BUILD "Compile each target's sources in batches" ON)
set(KV_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch (0: the whole target)")
if(KV_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${KV_UNITY_BATCH_SIZE})
  # g++ takes every source after a batch's first for a header, and warns when
  # a class outside an anonymous namespace uses one declared inside; that
  # holds within each source, as it did when compiled alone.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
endif()

#   kv_optimise_for_build(<target>)
#
# A test program's own code (its cases, fixtures and the test framework's
# templates it instantiates) is a third of the build at -O2 and runs for
# moments: -Og compiles it in two thirds of the time and keeps it
# debuggable. The product libraries it links keep the build type's level,
# so what a test measures runs as shipped. At -Og the compiler's
# uninitialised-use analysis reports what it proves false at -O2 (the
# standard library's stop_source among them); the product keeps the check.
function(kv_optimise_for_build target)
  if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
    target_compile_options(${target} PRIVATE -Og -Wno-maybe-uninitialized)
  endif()
endfunction()
