# Run by cpack once every component lies in its staging folder, before the .debs are made: each
# package's Depends gains the shared libraries its ELF files need, as dpkg-shlibdeps finds them.
# CPack's own dependency scan is left off because it comes with ldconfig calls in postinst and
# postrm for any shared object under usr/lib; the modules in usr/lib/wordshow are loaded by path,
# never through the dynamic linker's cache, so no package of ours has anything for ldconfig.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(WORDSHOW_SHLIBDEPS dpkg-shlibdeps)
if(NOT WORDSHOW_SHLIBDEPS)
  message(FATAL_ERROR "dpkg-shlibdeps (dpkg-dev) is needed to find the packages' dependencies")
endif()

foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  set(root ${CPACK_TEMPORARY_DIRECTORY}/${component})
  file(GLOB_RECURSE candidates LIST_DIRECTORIES false ${root}/usr/games/* ${root}/usr/lib/*)
  set(binaries)
  foreach(file IN LISTS candidates)
    file(READ ${file} magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND binaries ${file})
    endif()
  endforeach()
  if(NOT binaries)
    continue()
  endif()
  # dpkg-shlibdeps wants to stand in a source tree: an empty debian/control is enough.
  set(scratch ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps-${component})
  file(WRITE ${scratch}/debian/control "")
  execute_process(COMMAND ${WORDSHOW_SHLIBDEPS} -O --ignore-missing-info ${binaries}
    WORKING_DIRECTORY ${scratch}
    OUTPUT_VARIABLE found ERROR_VARIABLE complaints RESULT_VARIABLE status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REMOVE_RECURSE ${scratch})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps failed on ${component}: ${complaints}")
  endif()
  string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
  string(TOUPPER ${component} upper)
  set(depends CPACK_DEBIAN_${upper}_PACKAGE_DEPENDS)
  if(${depends} AND found)
    set(${depends} "${${depends}}, ${found}")
  elseif(found)
    set(${depends} "${found}")
  endif()
endforeach()
