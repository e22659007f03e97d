# Helpers every target of the project uses: one warnings list, the making of every Qt target,
# and test registration.

add_library(velarim_warnings INTERFACE)
target_compile_options(velarim_warnings INTERFACE -Wall -Wextra -Wpedantic
  # g++ 12 at -O2 reports "literal" + std::string as overlapping copies (a known false
  # positive of its -Wrestrict); the warning says nothing about our code.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

# velarim_qt_library(NAME [STATIC] SOURCES...) and velarim_qt_executable(NAME SOURCES...)
# make every target that uses Qt, so that all of them build alike: moc and rcc run on their
# sources (AUTOMOC, AUTORCC), Qt's lower-case keywords are off (QT_NO_KEYWORDS: Q_SIGNALS,
# Q_SLOTS, Q_EMIT), the warnings list applies, and src/ and Qt Widgets are there to use
# (public for a library). A Qt-free build refuses them.
function(velarim_qt_library name)
  add_library(${name} ${ARGN})
  _velarim_qt_target(${name} PUBLIC)
endfunction()

function(velarim_qt_executable name)
  add_executable(${name} ${ARGN})
  _velarim_qt_target(${name} PRIVATE)
endfunction()

function(_velarim_qt_target name scope)
  if(VELARIM_QT_FREE_ONLY)
    message(FATAL_ERROR "${name} uses Qt, which VELARIM_QT_FREE_ONLY leaves out")
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  target_compile_definitions(${name} ${scope} QT_NO_KEYWORDS)
  target_include_directories(${name} ${scope} "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} ${scope} Qt6::Widgets PRIVATE velarim_warnings)
endfunction()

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
# Builds a GoogleTest program, with the test support of tests/support, and registers its tests
# with CTest, one CTest test per case.
function(velarim_gtest)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;FIXTURES" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} velarim_test_support velarim_gtest_main
                                            GTest::gtest GTest::gmock velarim_warnings)
  target_compile_definitions(${ARG_NAME} PRIVATE
      VELARIM_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}"
      VELARIM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      VELARIM_TEST_HOME="${VELARIM_TEST_HOME}")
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
