// The program around the game: its version, a lone --headless, the log file and the installed copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunProgram.h"
#include "platform/Renderer.h"
#include "shell/Title.h"

namespace {
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(DesktopProgramTest, VersionAndHelpPrintAndExitZero) {
  // The same version the title screen shows in its corner.
  ProgramResult version = RunProgram({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // Built from kBuildNumber, so a new build number needs no edit here. The whole output is
  // compared, so any extra line fails the test.
  EXPECT_EQ(version.output, "stoneharbors 1.0." + std::to_string(kBuildNumber) + "\n");
  ProgramResult help = RunProgram({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // rfind limited to position 0 matches only at the very start, which makes this a prefix check.
  EXPECT_EQ(help.output.rfind("usage: stoneharbors", 0), 0u) << help.output;
}

TEST(DesktopProgramTest, ALoneHeadlessRunsTheDemoLengthAndEnds) {
  // No --frames is given, so the 300 frames checked below are the program's own default for a
  // headless run. The line that reports them is at debug level, hence --log debug.
  ProgramResult r = RunProgram({"--headless", "--log", "debug"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "[DEBUG] APP: ran 300 frames")) << r.output;
}

TEST(DesktopProgramTest, TheLogFileKeepsThisRunAndTheFourBefore) {
  // Six runs, each told apart by the data folder it cannot write (under a plain file).
  std::string dir = MakeTempDir("logs");
  // A plain file cannot hold folders, so each --data path below it must fail, and the message
  // naming that path marks the run.
  std::ofstream(dir + "/file") << "x";
  ProgramRun run;
  // All six runs share this state folder, otherwise there would be no older logs to rotate.
  run.env = {{"XDG_STATE_HOME", dir + "/state"}, {"XDG_DATA_HOME", dir + "/data"}};
  ProgramResult last;
  for (int n = 1; n <= 6; ++n) {
    run.args = {"--headless", "--frames", "1", "--data", dir + "/file/run" + std::to_string(n)};
    last = RunProgramWith(run);
    ASSERT_EQ(last.exitCode, 0) << last.output;
  }
  const std::string logs = dir + "/state/stoneharbors/stoneharbors.log";
  // The file has what stderr had, after a header naming the program.
  EXPECT_EQ(last.logFile.rfind("# stoneharbors ", 0), 0u) << last.logFile;
  EXPECT_TRUE(Has(last.output, "/file/run6 (")) << last.output;
  EXPECT_TRUE(Has(last.logFile, last.output)) << last.logFile;
  for (int back = 0; back <= 4; ++back) {
    // The number in the suffix counts runs back: back 0 reads stoneharbors.log and expects run6,
    // back 4 reads stoneharbors.log.4 and expects run2.
    std::string text = ReadText(back == 0 ? logs : logs + "." + std::to_string(back));
    EXPECT_TRUE(Has(text, "/file/run" + std::to_string(6 - back) + " (")) << back << ": " << text;
  }
  // Run 1 has dropped out, since only four older logs are kept.
  EXPECT_FALSE(std::filesystem::exists(logs + ".5"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/data/stoneharbors"));  // --data was given each time
  std::filesystem::remove_all(dir);
}

TEST(DesktopProgramTest, TheInstalledProgramRunsFromItsPrefix) {
  std::string prefix = MakeTempDir("prefix");
  // The build folder comes from the path of the tested binary, so the install step copies that
  // same build.
  const std::string build = std::filesystem::path(STONEHARBORS_BINARY).parent_path().string();
  ProgramRun install;
  install.binary = STONEHARBORS_CMAKE;
  install.args = {"--install", build, "--prefix", prefix};
  ProgramResult installed = RunProgramWith(install);
  ASSERT_EQ(installed.exitCode, 0) << installed.output;

  for (const char* file : {"bin/stoneharbors", "share/stoneharbors/stoneharbors-assets.txt",
                           "share/stoneharbors/title/title.png", "share/applications/stoneharbors.desktop",
                           "share/icons/hicolor/256x256/apps/stoneharbors.png", "share/man/man6/stoneharbors.6"})
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix + "/" + file)) << file;
  std::string desktop = ReadText(prefix + "/share/applications/stoneharbors.desktop");
  // The newlines on both sides make this match a whole line. Exec and Icon hold bare names, which
  // a desktop looks up on the PATH and in the icon theme, so the entry works under any prefix.
  EXPECT_TRUE(Has(desktop, "\nExec=stoneharbors\n")) << desktop;
  EXPECT_TRUE(Has(desktop, "\nIcon=stoneharbors\n")) << desktop;
  std::vector<uint8_t> icon;
  int w = 0, h = 0;
  EXPECT_TRUE(ReadPng(prefix + "/share/icons/hicolor/256x256/apps/stoneharbors.png", &icon, &w, &h));
  EXPECT_EQ(w, 256);
  EXPECT_EQ(h, 256);

  // Run from the prefix, the program finds the assets there and draws the title.
  ProgramRun game;
  game.binary = prefix + "/bin/stoneharbors";
  game.args = {"--headless", "--frames", "110", "--log", "debug", "--data", prefix + "/data",
               "--screenshot", "110:" + prefix + "/title.png"};
  ProgramResult r = RunProgramWith(game);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The newline after the path rules out a longer one that merely starts the same way.
  EXPECT_TRUE(Has(r.output, "[DEBUG] FILE: assets: " + prefix + "/share/stoneharbors\n")) << r.output;
  std::vector<uint8_t> title;
  ASSERT_TRUE(ReadPng(prefix + "/title.png", &title, &w, &h));
  int lit = 0;
  // Four bytes per pixel, alpha ignored. A pixel counts when its colours sum to more than 60: (20,
  // 20, 20) does not, (21, 20, 20) does.
  for (size_t i = 0; i + 3 < title.size(); i += 4) lit += title[i] + title[i + 1] + title[i + 2] > 60;
  EXPECT_GT(lit, 300000);
  std::filesystem::remove_all(prefix);
}
}  // namespace
