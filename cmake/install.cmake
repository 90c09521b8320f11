# Where a Debian user looks: the programs with the games (PREFIX/games), the manual pages in
# section 6, the demo word list in share/wordshow, the users' guide and the notices in
# share/doc/wordshow, the window and recording modules in lib/wordshow (the programs find them
# as ../lib/wordshow from games/), the menu entry in share/applications with its icons in the
# hicolor theme, and the XScreenSaver hack. `make install PREFIX=... DESTDIR=...`; `make package` builds the .debs.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME wordshow)

foreach(program wordshow oddword)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION games)
  endif()
endforeach()
install(TARGETS wordshowrecord LIBRARY DESTINATION ${WORDSHOW_MODULEDIR})
if(TARGET wordshowwindow)
  install(TARGETS wordshowwindow LIBRARY DESTINATION ${WORDSHOW_MODULEDIR} COMPONENT window)
endif()
# Manual pages and the changelog go gzipped, as Debian keeps them; -n leaves out the name and
# time, so the same sources give the same bytes.
find_program(WORDSHOW_GZIP gzip REQUIRED)
set(WORDSHOW_DEB_MAINTAINER "Packager to be named in WORDSHOW_DEB_MAINTAINER <packager@example.invalid>"
    CACHE STRING "The Maintainer of the .debs and the signer of their changelog: whoever builds them")
set(compressed)
# compressed <source> <name in the build tree>: <build>/share/<name>.gz made from source.
function(compressed source name)
  set(output ${CMAKE_BINARY_DIR}/share/${name})
  add_custom_command(OUTPUT ${output}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    COMMAND ${WORDSHOW_GZIP} -9nf ${output}
    DEPENDS ${source} VERBATIM)
  set(compressed ${compressed} ${output}.gz PARENT_SCOPE)
endfunction()
compressed(${CMAKE_SOURCE_DIR}/man/wordshow.6 man/man6/wordshow.6)
compressed(${CMAKE_SOURCE_DIR}/man/oddword.6 man/man6/oddword.6)
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
compressed(${CMAKE_BINARY_DIR}/packaging/changelog doc/changelog)
add_custom_target(compresseddocs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_BINARY_DIR}/share/man/man6/wordshow.6.gz ${CMAKE_BINARY_DIR}/share/man/man6/oddword.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(TARGET demowordfile)
  install(FILES ${CMAKE_BINARY_DIR}/share/WORD.DAT DESTINATION ${CMAKE_INSTALL_DATADIR}/wordshow)
endif()
install(FILES WORDSHOW.TXT NOTICE README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wordshow)
# Every package has its own copyright file and changelog, in Debian's forms; the window's are
# only for its package, not for make install.
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/share/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wordshow)
if(TARGET wordshowwindow)
  install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/share/doc/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wordshow-window COMPONENT window EXCLUDE_FROM_ALL)
  install(FILES packaging/wordshow-window.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME wordshow-window COMPONENT window EXCLUDE_FROM_ALL)
endif()
# An XScreenSaver hack as Debian's own are: its settings file where xscreensaver-settings reads
# them, and the program where XScreenSaver looks for hacks, as a link to the one in games/ (which
# finds its modules and the demo list beside itself, wherever it was started from). The menu
# entry and its icons where a desktop looks for them. Both need the window module (the hack's
# --root is drawn by it, and the menu starts the program with no terminal), so they go with it:
# in its package, and only where it is built with X11 for the hack.
if(TARGET wordshow AND TARGET wordshowwindow AND TARGET pcforeign)
  install(FILES packaging/wordshow.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config COMPONENT window)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging/hack)
  file(CREATE_LINK ../../games/wordshow ${CMAKE_BINARY_DIR}/packaging/hack/wordshow SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/hack/wordshow DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver COMPONENT window)
endif()
if(TARGET wordshow AND TARGET wordshowwindow)
  install(FILES packaging/wordshow.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT window)
  # The icons the build draws from the show, in the hicolor theme; the window takes its own
  # from there too (../share/icons beside the program), so each goes to the folder it has under
  # the build's share.
  if(TARGET wordshowicon)
    foreach(icon IN LISTS WORDSHOW_ICONFILES)
      cmake_path(RELATIVE_PATH icon BASE_DIRECTORY ${CMAKE_BINARY_DIR}/share OUTPUT_VARIABLE folder)
      cmake_path(GET folder PARENT_PATH folder)
      install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/${folder} COMPONENT window)
    endforeach()
  endif()
endif()
# The README's pictures, where its links find them.
install(FILES docs/show.gif docs/commandkeys.png docs/editor.png docs/terminal-cells.png docs/sixel.png DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wordshow/docs)

# Two packages: wordshow, and wordshow-window with the window module and so SDL's dependencies.
# wordshow recommends the window, as a program that runs in a terminal without it may: the
# module is loaded only when a window is wanted, and its absence is told, never fatal.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL wordshow)
if(TARGET wordshowwindow)
  list(APPEND CPACK_COMPONENTS_ALL window)
endif()
set(CPACK_DEBIAN_WORDSHOW_PACKAGE_NAME wordshow)
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME wordshow-window)
set(CPACK_DEBIAN_WORDSHOW_PACKAGE_RECOMMENDS "wordshow-window (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "wordshow (= ${PROJECT_VERSION})")
# Each description's first line is its package's summary; the lines after it stay within the
# 80 columns Debian's tools show.
set(CPACK_DEBIAN_WORDSHOW_DESCRIPTION "words growing in colour, and a dictionary with a sense of humour
wordshow shows the words of a list one after another, each growing in a stroked
font out of a trail of its own earlier sizes, on a small virtual PC shown in a
terminal or a window; a command keys screen leads to an editor for the list.
oddword prints one of 35 humorous dictionary entries, chosen by the clock.")
set(CPACK_DEBIAN_WINDOW_DESCRIPTION "wordshow in a desktop window, in the menu and as a screen saver
The window display of wordshow (X11 or Wayland, through SDL 2), which wordshow
loads when there is a desktop; without it wordshow runs in the terminal. With
it come the desktop's menu entry and the XScreenSaver hack (wordshow --root).")
set(CPACK_PACKAGE_NAME wordshow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# A placeholder until the packager gives theirs: make package CMAKE_FLAGS=-DWORDSHOW_DEB_MAINTAINER=...
set(CPACK_PACKAGE_CONTACT "${WORDSHOW_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WORDSHOW_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries each package needs, found by dpkg-shlibdeps in that script rather than by
# CPack's own scan, which would add ldconfig calls for the modules.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/debdepends.cmake)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
