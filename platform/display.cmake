# pcdisplay: the headless front-end, the choice of front-end, power-on and program end.
add_library(pcdisplay STATIC
  ${CMAKE_CURRENT_LIST_DIR}/display/headless.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display/choose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/power.cpp)
target_include_directories(pcdisplay PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(pcdisplay PUBLIC pcmachine)
foreach(frontendlib pcgraphics pcterminal pcwindow)
  if(TARGET ${frontendlib})
    target_link_libraries(pcdisplay PUBLIC ${frontendlib})
  endif()
endforeach()
