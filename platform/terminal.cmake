# pcterminal: the terminal front-end (the key decoder, the code page table, the frame writer,
# the text and page composers, the terminal's life) over ncursesw's terminfo.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(NCURSESW QUIET IMPORTED_TARGET ncursesw)
endif()

add_library(pcterminal STATIC
  ${CMAKE_CURRENT_LIST_DIR}/display/cp437.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/termkeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/terminalcolour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/terminalframe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/terminaltext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/terminalscaler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/terminalinfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/terminallife.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/terminal.cpp)
target_include_directories(pcterminal PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(pcterminal PUBLIC pcmachine)
if(TARGET PkgConfig::NCURSESW)
  target_link_libraries(pcterminal PRIVATE PkgConfig::NCURSESW)
else()
  find_library(NCURSESW_LIBRARY NAMES ncursesw REQUIRED)
  find_library(TINFO_LIBRARY NAMES tinfow tinfo)
  target_link_libraries(pcterminal PRIVATE ${NCURSESW_LIBRARY} $<$<BOOL:${TINFO_LIBRARY}>:${TINFO_LIBRARY}>)
endif()
