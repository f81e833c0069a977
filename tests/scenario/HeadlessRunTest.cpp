// The real program, run headless as scripts and checks run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunProgram.h"
#include "platform/Renderer.h"

namespace {
TEST(HeadlessRunTest, ScreenshotOfTheStartUpIsAnAllBlack800x480Png) {
  std::string dir = MakeTempDir("shot");
  std::string shot = dir + "/frame100.png";
  ProgramResult r = RunProgram({"--headless", "--frames", "120", "--screenshot", "100:" + shot, "--data", dir});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(shot, &rgba, &w, &h)) << r.output;
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 480);
  // Frame 100 is the loading screen for the title: a black screen.
  for (size_t i = 0; i < rgba.size(); i += 4) {
    ASSERT_EQ(rgba[i] + rgba[i + 1] + rgba[i + 2], 0) << "pixel " << i / 4;
    ASSERT_EQ(rgba[i + 3], 255);
  }
  std::filesystem::remove_all(dir);
}

TEST(HeadlessRunTest, ScriptedBackKeyIsAnsweredByTheCurrentScreen) {
  std::string dir = MakeTempDir("back");
  std::string input = dir + "/input.txt";
  std::ofstream(input) << "10 back   # the loading screen answers 1: the program keeps running\n"
                          "30 down 400 240\n30 up 400 240\n";
  ProgramResult r = RunProgram({"--headless", "--frames", "40", "--input", input, "--data", dir});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("EXIT->1"), std::string::npos) << r.output;
  std::filesystem::remove_all(dir);
}

TEST(HeadlessRunTest, BadFlagsExitWithUsage) {
  ProgramResult r = RunProgram({"--frames", "abc"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("usage:"), std::string::npos);
}
}  // namespace
