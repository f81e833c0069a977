#include <cstdio>
#include <string>

#include "app/Flags.h"
#include "app/GameRunner.h"

// Under the address sanitizer: Mesa's GL drivers keep allocations until exit, which the leak
// checker would report from unknown modules.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "detect_leaks=0";
}

int main(int argc, char** argv) {
  Flags flags;
  std::string error;
  if (!ParseFlags(argc, argv, &flags, &error)) {
    fprintf(stderr, "%s\n%s%s", error.c_str(), FlagsUsage(), BattleFlagsUsage());
    return 2;
  }
  if (flags.help) {
    fputs(FlagsUsage(), stdout);
    fputs(BattleFlagsUsage(), stdout);
    return 0;
  }
  if (flags.version) {
    printf("%s\n", VersionText());
    return 0;
  }
  return RunGame(flags);
}
