// The main of every test program: headless drivers for SDL, then the tests.
#include <gtest/gtest.h>

#include <cstdlib>

// Mesa's GL drivers keep allocations until exit, which the leak checker reports from unknown
// modules; leak checking is off, the address and undefined-behaviour checks stay on.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "detect_leaks=0";
}

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
