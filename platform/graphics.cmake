# pcgraphics: the graphics interface over the machine's pages, with the driver and stroked
# font images linked in (made at build time by tools/makeimage) and page recording.
find_package(PNG REQUIRED)
find_package(GIF REQUIRED)

add_executable(makeimage ${CMAKE_SOURCE_DIR}/tools/makeimage.cpp)
target_include_directories(makeimage PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(makeimage PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(HERSHEY_FONTS /usr/share/hershey-fonts CACHE PATH "Where the Hershey .jhf fonts are")
set(graphicsimages ${CMAKE_CURRENT_BINARY_DIR}/graphicsimages)
file(MAKE_DIRECTORY ${graphicsimages})

function(graphics_image out)
  add_custom_command(OUTPUT ${graphicsimages}/${out}
    COMMAND makeimage ${ARGN}
    DEPENDS makeimage ${CMAKE_SOURCE_DIR}/tools/makeimage.cpp
            ${CMAKE_SOURCE_DIR}/platform/graphicsformat.h
    VERBATIM)
endfunction()

# Font 1 Triplex, font 3 Sans Serif; the CGA image drives the CGA and MCGA, the EGA/VGA image
# the EGA, its variants and the VGA.
graphics_image(triplexfont.cpp font 1 triplexfontimage ${HERSHEY_FONTS}/rowmant.jhf
               ${graphicsimages}/triplexfont.cpp)
graphics_image(sansseriffont.cpp font 3 sansseriffontimage ${HERSHEY_FONTS}/futural.jhf
               ${graphicsimages}/sansseriffont.cpp)
graphics_image(cgadriver.cpp driver 1 cgadriverimage CGA ${graphicsimages}/cgadriver.cpp 1 2)
graphics_image(egavgadriver.cpp driver 3 egavgadriverimage EGAVGA
               ${graphicsimages}/egavgadriver.cpp 3 4 5 9)

add_library(pcgraphics STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/graphicsdriver.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/graphicsfill.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/graphicsimage.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/graphicsinit.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/graphicsline.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/graphicspage.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/graphicspalette.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/graphicsstate.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/graphicstext.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/record.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/recordgif.cpp
  # The text screens are drawn with the window display's font, built where that display is.
  $<$<TARGET_EXISTS:pcwindow>:${CMAKE_CURRENT_SOURCE_DIR}/recordtext.cpp>
  ${graphicsimages}/triplexfont.cpp
  ${graphicsimages}/sansseriffont.cpp
  ${graphicsimages}/cgadriver.cpp
  ${graphicsimages}/egavgadriver.cpp)
target_include_directories(pcgraphics PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(pcgraphics PUBLIC pcmachine PRIVATE PNG::PNG GIF::GIF $<TARGET_NAME_IF_EXISTS:pcwindow>)
target_compile_definitions(pcgraphics PRIVATE $<$<TARGET_EXISTS:pcwindow>:WORDSHOW_TEXTRECORDING=1>)

wordshow_test(graphics_init_test ${CMAKE_CURRENT_SOURCE_DIR}/tests/graphics_init_test.cpp)
target_link_libraries(graphics_init_test PRIVATE pcgraphics)

wordshow_test(graphics_text_test ${CMAKE_CURRENT_SOURCE_DIR}/tests/graphics_text_test.cpp)
target_link_libraries(graphics_text_test PRIVATE pcgraphics)

wordshow_test(graphics_page_test ${CMAKE_CURRENT_SOURCE_DIR}/tests/graphics_page_test.cpp)
target_link_libraries(graphics_page_test PRIVATE pcgraphics PNG::PNG)
