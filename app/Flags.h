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
  // Run this many frames then exit 0; -1 = until closed (headless: until the input script and the
  // screenshots are done, or kHeadlessDemoFrames when there are neither).
  int frames = -1;
  std::string inputFile;
  std::vector<ScreenshotRequest> screenshots;
  std::string assets;   // asset folder; empty = looked for (app/AssetFolder.h)
  std::string data;     // writable folder; empty = the user's data folder
  bool clockSet = false;
  int64_t clockMillis = 0;  // start of the virtual clock
  std::string logLevel = "info";
  bool fullscreen = false;  // start fullscreen (windowed runs)
  std::vector<std::string> exitOn;  // end the run after the frame in which a log line holds one of these
  bool help = false;
  bool version = false;
  BattleFlags battle;  // the headless battle entry (app/BattleFlags.h)
};

// What a lone --headless runs: five seconds of the virtual clock, start-up to title.
constexpr int kHeadlessDemoFrames = 300;

// Parses argv. On a bad flag returns false with a message in *error.
bool ParseFlags(int argc, char** argv, Flags* out, std::string* error);
const char* FlagsUsage();
// "stoneharbors VERSION".
const char* VersionText();
