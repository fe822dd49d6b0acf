# Installing the shared libraries as Linux libraries.
#
#   kv_install_library(<shared target> HEADERS <files...> DESCRIPTION <text>)
#
# Gives the library a versioned SONAME, and installs it, its public headers
# and a pkg-config file <target>.pc, all in the component <target>, so one
# library installs alone with `cmake --install <build> --component <target>`.
# The .pc file finds its prefix relative to itself: an installed tree can be
# moved.

include(GNUInstallDirs)

# While the major version is 0 every minor release may change the interface
# (0.1.0 gives libX.so.1); from 1.0 on the major version counts.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(KV_SOVERSION ${PROJECT_VERSION_MINOR})
else()
  set(KV_SOVERSION ${PROJECT_VERSION_MAJOR})
endif()

function(kv_install_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION" "HEADERS")
  set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${KV_SOVERSION})
  install(TARGETS ${target}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${target} NAMELINK_COMPONENT ${target})
  install(FILES ${arg_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT ${target})

  file(RELATIVE_PATH to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
  string(REGEX REPLACE "/$" "" to_prefix "${to_prefix}")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}.pc CONTENT [=[
prefix=${pcfiledir}/@to_prefix@
libdir=${prefix}/@CMAKE_INSTALL_LIBDIR@
includedir=${prefix}/@CMAKE_INSTALL_INCLUDEDIR@

Name: @target@
Description: @arg_DESCRIPTION@
Version: @PROJECT_VERSION@
Libs: -L${libdir} -l@target@
Cflags: -I${includedir}
]=] @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${target}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT ${target})
endfunction()
