include(GoogleTest)

# Outside vectors copied into the repository, with their licences (tests/data/README.md).
set(VELKORA_TEST_DATA_DIR "${CMAKE_SOURCE_DIR}/tests/data")

# velkora_add_test(<name> SOURCES <files...> [LIBS <targets...>])
function(velkora_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  velkora_warnings(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VELKORA_TEST_DATA_DIR="${VELKORA_TEST_DATA_DIR}"
                                             VELKORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # A test that hangs fails at its limit instead of holding up the whole run. The limits are generous: GUI tests
  # on a loaded machine, and listing a test program while the machine is busy, take far less.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                       DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 180)
endfunction()
