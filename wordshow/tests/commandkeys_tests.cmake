# The command keys screen's tests; included from wordshow/CMakeLists.txt with wordshowcore.
if(TARGET pcdisplay)
  wordshow_test(wordshow_commandkeys_test tests/commandkeys_test.cpp)
  target_link_libraries(wordshow_commandkeys_test PRIVATE wordshowcore pcdisplay wordedittestkit)
  add_dependencies(wordshow_commandkeys_test wordshow)
endif()
