# Where a Debian user looks: the programs with the games (PREFIX/games), the manual pages in
# section 6, the demo word list in share/wordshow, the users' guide and the notices in
# share/doc/wordshow. `make install PREFIX=... DESTDIR=...`; `make package` builds a .deb.
include(GNUInstallDirs)

foreach(program wordshow oddword)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION games)
  endif()
endforeach()
install(FILES man/wordshow.6 man/oddword.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(TARGET demowordfile)
  install(FILES ${CMAKE_BINARY_DIR}/share/WORD.DAT DESTINATION ${CMAKE_INSTALL_DATADIR}/wordshow)
endif()
install(FILES WORDSHOW.TXT NOTICE README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wordshow)
install(FILES NOTICE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wordshow RENAME copyright)
# The README's pictures, where its links find them.
install(FILES docs/show.gif docs/commandkeys.png docs/editor.png DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wordshow/docs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordshow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "wordshow maintainers <wordshow@localhost>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "wordshow maintainers <wordshow@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "words growing in colour, and a dictionary with a sense of humour")
set(CPACK_PACKAGE_DESCRIPTION "wordshow shows the words of a list one after another, each growing in a
stroked font out of a trail of its own earlier sizes, on a small virtual PC shown in a
terminal or a window; a command keys screen leads to an editor for the list.
oddword prints one of 35 humorous dictionary entries, chosen by the clock.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
