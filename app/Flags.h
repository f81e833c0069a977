#pragma once
// The desktop program's command line. Scripts and checks rely on these exact flags.
#include <cstdint>
#include <string>
#include <vector>

#include "app/BattleFlags.h"

struct ScreenshotRequest {
  int frame = 0;  // taken right after this frame's draw (frames count from 1)
  std::string path;
};

struct Flags {
  bool headless = false;
  int frames = -1;  // run this many frames then exit 0; -1 = until closed
  std::string inputFile;
  std::vector<ScreenshotRequest> screenshots;
  std::string assets;   // asset folder; empty = the build's
  std::string data;     // writable folder; empty = the user's data folder
  bool clockSet = false;
  int64_t clockMillis = 0;  // start of the virtual clock
  std::string logLevel = "info";
  bool help = false;
  BattleFlags battle;  // the headless battle entry (app/BattleFlags.h)
};

// Parses argv. On a bad flag returns false with a message in *error.
bool ParseFlags(int argc, char** argv, Flags* out, std::string* error);
const char* FlagsUsage();
