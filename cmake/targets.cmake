# Include roots per target: a target's headers are reached as "<folder>/<name>.h" only through
# the targets that link it. Each target gets an include tree of its own under the build
# directory, holding links to the headers of its folder (and of the folder's tests/), so a file
# can include only what its target links.
function(wordshow_includeroot target folder)
  set(scope PUBLIC)
  if(ARGC GREATER 2)
    set(scope ${ARGV2})
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
       ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/tests/*.h)
  foreach(header IN LISTS headers)
    get_filename_component(dir ${root}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# A tool the build runs to make sources or data (the PC font, the drivers and stroked fonts, the
# demo list), in build/tools. A cross build (the web page's) cannot run what it compiles: there
# the name stands for the tool the native build made, in WORDSHOW_HOSTTOOLS/tools, and ARGN is
# not compiled; what the tool itself links is then set by its caller only where it is built.
function(wordshow_tool name)
  if(CMAKE_CROSSCOMPILING)
    set(tool ${WORDSHOW_HOSTTOOLS}/tools/${name})
    if(NOT EXISTS ${tool})
      message(FATAL_ERROR "${tool} is missing: build the target ${name} in the native tree first")
    endif()
    add_executable(${name} IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${tool})
  else()
    add_executable(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  endif()
endfunction()

# The programs users run, in build/bin.
function(wordshow_program name)
  add_executable(${name} ${ARGN})
  if(WORDSHOW_STATIC_CXXRUNTIME)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

# Test executables land in build/tests, programs in build/bin.
function(wordshow_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main testsupport)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WORDSHOW_TESTBIN})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "WORDSHOW_BIN=${CMAKE_BINARY_DIR}/bin;WORDSHOW_SOURCE=${CMAKE_SOURCE_DIR}")
endfunction()

# A shell-scripted end-to-end test: bash runs the script beside the calling CMakeLists.txt,
# told the built programs (WORDSHOW_BIN), the build tree (WORDSHOW_BUILD) and the sources
# (WORDSHOW_SOURCE); its status 77 is a skip (a tool it needs is not installed). TIMEOUT in
# seconds, 300 unless given; RESOURCE_LOCK for tests that must not run side by side. NOSKIP
# for a test that needs nothing beyond the build: its 77 is a failure like any other status.
function(wordshow_scripttest name script)
  cmake_parse_arguments(PARSE_ARGV 2 arg "NOSKIP" "TIMEOUT;RESOURCE_LOCK" "")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${script})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "WORDSHOW_BIN=${CMAKE_BINARY_DIR}/bin;WORDSHOW_BUILD=${CMAKE_BINARY_DIR};WORDSHOW_SOURCE=${CMAKE_SOURCE_DIR}"
    TIMEOUT ${arg_TIMEOUT})
  if(NOT arg_NOSKIP)
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
  if(arg_RESOURCE_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK ${arg_RESOURCE_LOCK})
  endif()
endfunction()

# Modules: parts of a program loaded only by a run that needs them (the window, the recording
# formats). They live in WORDSHOW_MODULEDIR under the prefix and the build tree alike, and a
# program finds one by a path relative to its own folder (games/ installed, bin/ built).
set(WORDSHOW_MODULEDIR lib/wordshow)
function(wordshow_module target file)
  add_library(${target} MODULE ${ARGN})
  # Only the entry point is exported; the static libraries inside stay the module's own.
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${file} CXX_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${WORDSHOW_MODULEDIR})
  file(RELATIVE_PATH relative /prefix/games /prefix/${WORDSHOW_MODULEDIR}/${file}.so)
  set_property(TARGET ${target} PROPERTY WORDSHOW_FROMPROGRAM ${relative})
endfunction()
