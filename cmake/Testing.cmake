include(GoogleTest)

# Outside vectors copied into the repository, with their licences (tests/data/README.md).
set(VELKORA_TEST_DATA_DIR "${CMAKE_SOURCE_DIR}/tests/data")

# GoogleTest and GoogleMock, parsed once for every test program instead of once in each batch of its sources;
# made on the first velkora_add_test, so with the flags of the test tree. The compiler takes the precompiled
# header only where the macros it was made with are the same, and GTK's flags bring -pthread (_REENTRANT) to
# some test programs: all of them, and the header, are compiled with it.
function(velkora_test_headers)
  set(source ${CMAKE_BINARY_DIR}/test_headers.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "")
  add_library(velkora_test_headers OBJECT ${source})
  velkora_warnings(velkora_test_headers)
  target_compile_options(velkora_test_headers PRIVATE -pthread)
  target_link_libraries(velkora_test_headers PRIVATE GTest::gmock GTest::gtest)
  target_precompile_headers(velkora_test_headers PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
endfunction()

# velkora_add_test(<name> SOURCES <files...> [LIBS <targets...>])
function(velkora_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET velkora_test_headers)
    velkora_test_headers()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_precompile_headers(${name} REUSE_FROM velkora_test_headers)
  target_compile_options(${name} PRIVATE -pthread)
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
