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

wordshow_test(terminal_keys_test ${CMAKE_CURRENT_LIST_DIR}/tests/terminal_keys_test.cpp)
target_link_libraries(terminal_keys_test PRIVATE pcterminal)

wordshow_test(terminal_cp437_test ${CMAKE_CURRENT_LIST_DIR}/tests/terminal_cp437_test.cpp)
target_link_libraries(terminal_cp437_test PRIVATE pcterminal)

wordshow_test(terminal_compose_test ${CMAKE_CURRENT_LIST_DIR}/tests/terminal_compose_test.cpp)
target_link_libraries(terminal_compose_test PRIVATE pcterminal)

if(PkgConfig_FOUND)
  pkg_check_modules(VTERM QUIET IMPORTED_TARGET vterm)
endif()
if(TARGET PkgConfig::VTERM)
  wordshow_test(terminal_frame_test ${CMAKE_CURRENT_LIST_DIR}/tests/terminal_frame_test.cpp)
  target_link_libraries(terminal_frame_test PRIVATE pcterminal PkgConfig::VTERM)
else()
  message(STATUS "libvterm not found: terminal_frame_test is not built")
endif()

# The show in a real terminal (a tmux pane), on the built program.
add_test(NAME terminal_tmux_test COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tests/terminal_tmux_test.sh)
set_tests_properties(terminal_tmux_test PROPERTIES
  ENVIRONMENT "WORDSHOW_BIN=${CMAKE_BINARY_DIR}/bin"
  SKIP_RETURN_CODE 77
  TIMEOUT 600
  RESOURCE_LOCK terminal_tmux)
