# Helpers every target of the project uses: one warnings list, and test registration.

add_library(velarim_warnings INTERFACE)
target_compile_options(velarim_warnings INTERFACE -Wall -Wextra -Wpedantic
  # g++ 12 at -O2 reports "literal" + std::string as overlapping copies (a known false
  # positive of its -Wrestrict); the warning says nothing about our code.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

# The environment every test runs in: offscreen windows, real sound on SDL's dummy driver.
set(VELARIM_TEST_ENV
    "QT_QPA_PLATFORM=offscreen"
    "SDL_AUDIODRIVER=dummy"
    "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/runtime"
    "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/runtime")
file(CHMOD "${CMAKE_BINARY_DIR}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# velarim_gtest(NAME name SOURCES ... LIBS ... [FIXTURES f ...])
# Builds a GoogleTest program and registers its tests with CTest, one CTest test per case.
function(velarim_gtest)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;FIXTURES" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} velarim_gtest_main GTest::gtest
                                            GTest::gmock velarim_warnings)
  target_compile_definitions(${ARG_NAME} PRIVATE
      VELARIM_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}"
      VELARIM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      VELARIM_TEST_HOME="${CMAKE_BINARY_DIR}/test-home")
  include(GoogleTest)
  # The test environment comes from velarim_gtest_main (a list-valued ENVIRONMENT does not
  # survive test discovery).
  set(props TIMEOUT 600)
  if(ARG_FIXTURES)
    list(APPEND props FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
  gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60
                       PROPERTIES ${props})
endfunction()
