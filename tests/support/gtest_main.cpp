// The entry point of every GoogleTest program: gives the tests the environment they run in
// (offscreen windows, SDL's dummy audio driver, the source tree's dados/ as the default data
// that seeds a new home), whether they are started by CTest or by hand.
#include <cstdlib>

#include <gtest/gtest.h>

// Leak reports from the toolkits' one-time allocations would drown real faults; the sanitizer
// still catches every bad access.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("VELARIM_DATA_DIR", VELARIM_SOURCE_DATA_DIR, 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
