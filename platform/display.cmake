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

add_executable(headless_probe ${CMAKE_CURRENT_LIST_DIR}/tests/headless_probe.cpp)
target_link_libraries(headless_probe PRIVATE pcdisplay)
set_target_properties(headless_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WORDSHOW_TESTBIN})
wordshow_test(headless_test ${CMAKE_CURRENT_LIST_DIR}/tests/headless_test.cpp)
target_compile_definitions(headless_test PRIVATE HEADLESS_PROBE="$<TARGET_FILE:headless_probe>")
add_dependencies(headless_test headless_probe)
