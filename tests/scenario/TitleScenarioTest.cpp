// The title screen through the real program: its blinking prompt, the banner gate and the touch
// that asks for the lobby.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AccountServer.h"
#include "RunProgram.h"
#include "platform/Renderer.h"

namespace {
int DiffersIn(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      size_t i = (static_cast<size_t>(y) * 800 + x) * 4;
      n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
    }
  return n;
}

TEST(TitleScenarioTest, PromptBlinksWithA40FramePeriod) {
  // From frame 62 on, frame n draws with the frame counter at n - 1: frame 150 draws it hidden
  // (149 % 40 = 29), frames 170 and 210 visible (9), frame 190 hidden (29).
  std::string dir = MakeTempDir("blink");
  ProgramResult r = RunProgram({"--headless", "--frames", "211", "--data", dir,
                                "--screenshot", "150:" + dir + "/off.png", "--screenshot", "170:" + dir + "/on.png",
                                "--screenshot", "190:" + dir + "/off2.png", "--screenshot", "210:" + dir + "/on2.png"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<uint8_t> off, on, off2, on2;
  int w, h;
  ASSERT_TRUE(ReadPng(dir + "/off.png", &off, &w, &h));
  ASSERT_TRUE(ReadPng(dir + "/on.png", &on, &w, &h));
  ASSERT_TRUE(ReadPng(dir + "/off2.png", &off2, &w, &h));
  ASSERT_TRUE(ReadPng(dir + "/on2.png", &on2, &w, &h));
  // The prompt sits round (400, 440); the logo floats, so compare only the prompt's band.
  EXPECT_GT(DiffersIn(off, on, 250, 425, 550, 458), 500);
  EXPECT_LT(DiffersIn(off, off2, 250, 425, 550, 458), 50);
  EXPECT_LT(DiffersIn(on, on2, 250, 425, 550, 458), 50);
  std::filesystem::remove_all(dir);
}

TEST(TitleScenarioTest, WithoutABannerTheTitleIgnoresTouches) {
  // Registered with an account server that has no banners of other games, so nothing covers the title.
  AccountServer server({"--banners", MakeTempDir("nobanners")});
  ASSERT_TRUE(server.Running());
  std::string dir = MakeTempDir("nobanner");
  std::string input = dir + "/input.txt";
  std::ofstream(input) << "1 wait-log HTTP result :: protocol 1\n+40 down 400 240\n+1 up 400 240\n";
  ProgramRun held;
  held.args = {"--headless", "--frames", "400", "--input", input, "--data", dir, "--log", "debug"};
  held.env = {{"STONEHARBORS_BANNER_DELAY_FRAMES", "-1"}, {"STONEHARBORS_ACCOUNT_SERVER_HOST", server.Host()}};
  ProgramResult heldRun = RunProgramWith(held);
  ProgramRun normal = held;
  normal.args = {"--headless", "--input", input, "--data", dir, "--log", "debug", "--exit-on", "SCREEN: show lobby"};
  normal.env.erase("STONEHARBORS_BANNER_DELAY_FRAMES");
  ProgramResult normalRun = RunProgramWith(normal);
  ASSERT_EQ(heldRun.exitCode, 0) << heldRun.output;
  ASSERT_EQ(normalRun.exitCode, 0) << normalRun.output;
  // A touch that starts the game leads to the town.
  EXPECT_EQ(heldRun.output.find("SCREEN: show lobby"), std::string::npos) << heldRun.output;
  EXPECT_NE(normalRun.output.find("SCREEN: show lobby"), std::string::npos) << normalRun.output;
  std::filesystem::remove_all(dir);
}
}  // namespace

namespace {
TEST(TitleScenarioTest, SignInFailureShowsItsPopupAndItsOkEndsTheGame) {
  std::string dir = MakeTempDir("signin");
  std::string input = dir + "/input.txt";
  std::ofstream(input) << "125 down 410 300\n126 up 410 300\n";
  setenv("STONEHARBORS_SIGNIN_FAILS", "1", 1);
  ProgramResult r = RunProgram({"--headless", "--frames", "300", "--input", input, "--data", dir,
                                "--screenshot", "120:" + dir + "/popup.png", "--screenshot", "299:" + dir + "/late.png"});
  unsetenv("STONEHARBORS_SIGNIN_FAILS");
  // The late shot is never reached, which the exit code reports.
  ASSERT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("screenshot 299"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("sign-in failed"), std::string::npos) << r.output;
  // The popup was up over the title, and its OK closed the program before frame 299.
  std::vector<uint8_t> popup;
  int w, h;
  ASSERT_TRUE(ReadPng(dir + "/popup.png", &popup, &w, &h));
  EXPECT_FALSE(std::filesystem::exists(dir + "/late.png"));
  std::filesystem::remove_all(dir);
}
}  // namespace
