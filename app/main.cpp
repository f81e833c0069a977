#include <cstdio>
#include <string>

#include "app/Flags.h"
#include "app/GameRunner.h"

int main(int argc, char** argv) {
  Flags flags;
  std::string error;
  if (!ParseFlags(argc, argv, &flags, &error)) {
    fprintf(stderr, "%s\n%s", error.c_str(), FlagsUsage());
    return 2;
  }
  if (flags.help) {
    fputs(FlagsUsage(), stdout);
    return 0;
  }
  return RunGame(flags);
}
