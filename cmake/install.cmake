# Where a Debian user looks: the programs with the games (PREFIX/games), the manual pages in
# section 6, the demo word list in share/wordshow, the users' guide and the notices in
# share/doc/wordshow, the window and recording modules in lib/wordshow (the programs find them
# as ../lib/wordshow from games/). `make install PREFIX=... DESTDIR=...`; `make package` builds the .debs.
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
install(FILES man/wordshow.6 man/oddword.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(TARGET demowordfile)
  install(FILES ${CMAKE_BINARY_DIR}/share/WORD.DAT DESTINATION ${CMAKE_INSTALL_DATADIR}/wordshow)
endif()
install(FILES WORDSHOW.TXT NOTICE README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wordshow)
install(FILES NOTICE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wordshow RENAME copyright)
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
# Each description's first line is its package's summary.
set(CPACK_DEBIAN_WORDSHOW_DESCRIPTION "words growing in colour, and a dictionary with a sense of humour
wordshow shows the words of a list one after another, each growing in a
stroked font out of a trail of its own earlier sizes, on a small virtual PC shown in a
terminal or a window; a command keys screen leads to an editor for the list.
oddword prints one of 35 humorous dictionary entries, chosen by the clock.")
set(CPACK_DEBIAN_WINDOW_DESCRIPTION "wordshow in a desktop window
The window display of wordshow (X11 or Wayland, through SDL 2), which wordshow loads
when there is a desktop; without it wordshow runs in the terminal.")
set(CPACK_PACKAGE_NAME wordshow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "wordshow maintainers <wordshow@localhost>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "wordshow maintainers <wordshow@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
