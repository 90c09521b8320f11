# pcmachine: machine state, video BIOS, keyboard, console, DOS files, key table.
add_library(pcmachine STATIC
  ${CMAKE_CURRENT_LIST_DIR}/machine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/videobios.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dosfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keytable.cpp)
target_include_directories(pcmachine PUBLIC ${CMAKE_SOURCE_DIR})

wordshow_test(machine_test ${CMAKE_CURRENT_LIST_DIR}/tests/machine_test.cpp)
target_link_libraries(machine_test PRIVATE pcmachine)

wordshow_test(dosfile_test ${CMAKE_CURRENT_LIST_DIR}/tests/dosfile_test.cpp)
target_link_libraries(dosfile_test PRIVATE pcmachine)

wordshow_test(keytable_test ${CMAKE_CURRENT_LIST_DIR}/tests/keytable_test.cpp)
target_link_libraries(keytable_test PRIVATE pcmachine)
wordshow_test(keyboard_test ${CMAKE_CURRENT_LIST_DIR}/tests/keyboard_test.cpp)
target_link_libraries(keyboard_test PRIVATE pcmachine)
