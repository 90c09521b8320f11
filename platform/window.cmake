# pcwindow: the window front-end over SDL2, with its 8x16 code page 437 font built in from
# GNU Unifont by tools/psf2cpp, so the program reads no font file when it runs.
find_package(SDL2 QUIET)
find_package(ZLIB QUIET)
if(NOT SDL2_FOUND OR NOT ZLIB_FOUND OR NOT TARGET pcterminal)
  message(STATUS "window display left out: needs SDL2 (libsdl2-dev), zlib (zlib1g-dev) and pcterminal")
  return()
endif()

set(WORDSHOW_CONSOLEFONT /usr/share/consolefonts/Unifont-APL8x16.psf.gz CACHE FILEPATH
    "GNU Unifont as an 8x16 console font with a Unicode table (psf-unifont)")
set(WORDSHOW_UNIFONTHEX /usr/share/unifont/unifont.hex CACHE FILEPATH
    "GNU Unifont in .hex form, for the glyphs the console font lacks (unifont)")

add_executable(psf2cpp ${CMAKE_SOURCE_DIR}/tools/psf2cpp.cpp ${CMAKE_CURRENT_LIST_DIR}/display/cp437.cpp)
target_include_directories(psf2cpp PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(psf2cpp PRIVATE ZLIB::ZLIB)
set_target_properties(psf2cpp PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(windowfont_cpp ${CMAKE_BINARY_DIR}/generated/windowfont.cpp)
add_custom_command(OUTPUT ${windowfont_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND psf2cpp ${WORDSHOW_CONSOLEFONT} ${WORDSHOW_UNIFONTHEX} ${windowfont_cpp}
  DEPENDS psf2cpp ${WORDSHOW_CONSOLEFONT} ${WORDSHOW_UNIFONTHEX}
  COMMENT "Building the window font from GNU Unifont")

add_library(pcwindow STATIC
  ${CMAKE_CURRENT_LIST_DIR}/display/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/windowkeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/windowpalette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/windowplace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/windowscale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/windowscreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/windowtext.cpp
  ${windowfont_cpp})
target_include_directories(pcwindow PUBLIC ${CMAKE_SOURCE_DIR})
# pcterminal holds the shared code page 437 table.
target_link_libraries(pcwindow PUBLIC pcmachine pcterminal SDL2::SDL2)
# The choice of front-end offers the window only where it is built.
target_compile_definitions(pcwindow INTERFACE WORDSHOW_WINDOW=1)
find_package(X11 QUIET)
if(X11_FOUND)
  target_sources(pcwindow PRIVATE ${CMAKE_CURRENT_LIST_DIR}/display/windowxerrors.cpp)
  target_link_libraries(pcwindow PRIVATE X11::X11)
  target_compile_definitions(pcwindow PRIVATE WORDSHOW_XERRORS=1)
endif()

wordshow_test(window_test
  ${CMAKE_CURRENT_LIST_DIR}/tests/window_keys_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/window_place_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/window_scale_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/window_text_test.cpp)
target_link_libraries(window_test PRIVATE pcwindow)

# The built program in a window on a private X server (Xvfb, xdotool); skipped without them.
if(X11_FOUND)
  wordshow_test(window_endtoend_test
    ${CMAKE_CURRENT_LIST_DIR}/tests/window_endtoend_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/window_xsession.cpp)
  target_link_libraries(window_endtoend_test PRIVATE pcwindow X11::X11)
  target_compile_definitions(window_endtoend_test PRIVATE
    WINDOW_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/tests/window_lsan.supp")

  # Figures for bench/window.sh, measured on the program from the outside.
  add_executable(window_benchprobe
    ${CMAKE_CURRENT_LIST_DIR}/tests/window_benchprobe.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/window_xsession.cpp)
  target_include_directories(window_benchprobe PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(window_benchprobe PRIVATE X11::X11)
  set_target_properties(window_benchprobe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WORDSHOW_TESTBIN})
endif()
