// The program says what went wrong: exit codes and messages for missing assets, screenshots that
// are not written, a data folder it cannot write, and no sound device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunProgram.h"

namespace {
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ProgramFailuresTest, AWrongAssetFolderIsNamedAndExitsOne) {
  std::string dir = MakeTempDir("assets");
  std::ofstream(dir + "/file") << "x";
  std::filesystem::create_directories(dir + "/empty");
  struct Case {
    std::string folder, why;
  } cases[] = {
      {dir + "/missing", "does not exist"},
      {dir + "/file", "is not a folder"},
      {dir + "/empty", "has no stoneharbors-assets.txt"},
  };
  for (const Case& c : cases) {
    ProgramResult r = RunProgram({"--headless", "--frames", "5", "--assets", c.folder, "--log", "off"});
    EXPECT_EQ(r.exitCode, 1) << c.folder << "\n" << r.output;
    // Said even with --log off, and kept in the log file.
    EXPECT_TRUE(Has(r.output, "asset folder " + c.folder + " (--assets) " + c.why)) << r.output;
    EXPECT_TRUE(Has(r.logFile, c.why)) << r.logFile;
  }
  std::filesystem::remove_all(dir);
}

TEST(ProgramFailuresTest, ScreenshotsThatAreNotWrittenFailTheRun) {
  std::string dir = MakeTempDir("shots");
  std::ofstream(dir + "/quit.txt") << "20 quit\n";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  } cases[] = {
      {{"--frames", "12", "--screenshot", "10:" + dir + "/good.png", "--screenshot", "12:" + dir + "/no/such/bad.png"},
       1, "cannot write screenshot " + dir + "/no/such/bad.png"},
      {{"--frames", "12", "--screenshot", "13:" + dir + "/late.png"}, 2, "lies past the last frame (--frames 12)"},
      {{"--input", dir + "/quit.txt", "--screenshot", "50:" + dir + "/after-quit.png"},
       1, "screenshot 50 (" + dir + "/after-quit.png) not taken: the run ended after frame 19"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--data", dir, "--log", "off"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ProgramResult r = RunProgram(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.message << "\n" << r.output;
    EXPECT_TRUE(Has(r.output, c.message)) << r.output;
  }
  // The failed shot did not keep the good one of the same run from being written.
  EXPECT_TRUE(std::filesystem::exists(dir + "/good.png"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/late.png"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/after-quit.png"));
  std::filesystem::remove_all(dir);
}

TEST(ProgramFailuresTest, AnUnwritableDataFolderIsNamedAndTheGameStillRuns) {
  // Under a plain file, so that no user (root included) can make it.
  std::string dir = MakeTempDir("data");
  std::ofstream(dir + "/file") << "x";
  const std::string data = dir + "/file/data";
  ProgramResult r = RunProgram({"--headless", "--frames", "110", "--data", data, "--screenshot", "110:" + dir + "/title.png"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "[WARN] FILE: cannot write to the data folder " + data)) << r.output;
  EXPECT_TRUE(Has(r.output, "not kept this run")) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir + "/title.png"));
  std::filesystem::remove_all(dir);
}

TEST(ProgramFailuresTest, NoSoundDeviceIsOneInfoLineAndTheLibrarysNoiseStaysInDebug) {
  // An empty ALSA configuration has no "default" device on any machine, sound card or not.
  std::string dir = MakeTempDir("alsa");
  std::ofstream(dir + "/alsa.conf") << "";
  ProgramRun run;
  run.env = {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", dir + "/alsa.conf"}};
  run.args = {"--headless", "--frames", "150", "--data", dir};
  ProgramResult quiet = RunProgramWith(run);
  run.args.insert(run.args.end(), {"--log", "debug"});
  ProgramResult debug = RunProgramWith(run);
  ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
  ASSERT_EQ(debug.exitCode, 0) << debug.output;
  EXPECT_EQ(Count(quiet.output, "[INFO] AUDIO: no audio device"), 1) << quiet.output;
  EXPECT_TRUE(Has(quiet.output, "the game runs silent")) << quiet.output;
  EXPECT_FALSE(Has(quiet.output, "ALSA lib")) << quiet.output;
  EXPECT_FALSE(Has(quiet.output, "Unknown PCM")) << quiet.output;
  // Asked for, the library's own words come as debug lines.
  EXPECT_TRUE(Has(debug.output, "[DEBUG] AUDIO: ALSA ")) << debug.output;
  EXPECT_TRUE(Has(debug.output, "Unknown PCM default")) << debug.output;
  EXPECT_FALSE(Has(debug.output, "ALSA lib")) << debug.output;
  std::filesystem::remove_all(dir);
}
}  // namespace
