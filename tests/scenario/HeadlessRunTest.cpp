// The real program, run headless as scripts and checks run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunProgram.h"
#include "platform/Renderer.h"

namespace {
// A screenshot decoded to four bytes per pixel, row after row. Load must have succeeded before the
// other methods are used, because they index the buffer without checking it.
struct Png {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  bool Load(const std::string& path) { return ReadPng(path, &rgba, &w, &h); }
  // x and y must lie inside the picture. At a width of 800, the pixel (400, 210) starts at byte
  // (210 * 800 + 400) * 4 = 673600.
  RgbaColor At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * w + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  // Exact black and full opacity are both required. An image with no pixels passes too, so its
  // size has to be checked separately.
  bool AllBlack() const {
    for (size_t i = 0; i < rgba.size(); i += 4)
      if (rgba[i] + rgba[i + 1] + rgba[i + 2] != 0 || rgba[i + 3] != 255) return false;
    return true;
  }
  // Pixels in the rectangle that are not black.
  int LitIn(int x0, int y0, int x1, int y1) const {
    // x1 and y1 are exclusive. Colours summing to 60 or less count as black here, unlike in
    // AllBlack.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        RgbaColor c = At(x, y);
        n += c.r + c.g + c.b > 60;
      }
    return n;
  }
};

TEST(HeadlessRunTest, StartUpIsBlackThenLoadingThenTheTitle) {
  std::string dir = MakeTempDir("shot");
  ProgramResult r = RunProgram({"--headless", "--frames", "120", "--screenshot", "30:" + dir + "/black.png",
                                "--screenshot", "80:" + dir + "/loading.png", "--screenshot",
                                "110:" + dir + "/title.png", "--data", dir});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Png black, loading, title;
  ASSERT_TRUE(black.Load(dir + "/black.png")) << r.output;
  ASSERT_TRUE(loading.Load(dir + "/loading.png"));
  ASSERT_TRUE(title.Load(dir + "/title.png"));
  EXPECT_EQ(black.w, 800);
  EXPECT_EQ(black.h, 480);
  EXPECT_TRUE(black.AllBlack());
  // Loading: black corners, spinner dots on their circle round (400, 210), the tip line below.
  EXPECT_EQ(loading.LitIn(0, 0, 100, 100), 0);
  // This 30 by 30 box is centred on (400, 160), 50 pixels above the circle's centre, so it looks
  // for the dot at the top.
  EXPECT_GT(loading.LitIn(385, 145, 415, 175), 20);
  EXPECT_GT(loading.LitIn(150, 340, 700, 385), 200);
  // The title picture fills the screen.
  EXPECT_GT(title.LitIn(0, 0, 800, 480), 300000);
  std::filesystem::remove_all(dir);
}

TEST(HeadlessRunTest, BackKeyOnTheLoadingScreenKeepsRunningAndOnTheTitleCloses) {
  std::string dir = MakeTempDir("back");
  std::string input = dir + "/input.txt";
  // Each line starts with the frame its key press falls on. Frames 70 and 130 must stay within the
  // loading screen and the title, so a change in start-up timing means new numbers here.
  std::ofstream(input) << "70 back   # the loading screen answers 1: the program keeps running\n"
                          "130 back  # the title answers 0: the window closes\n";
  // With 400 frames allowed, the shot at 399 would be taken if the window stayed open, so its
  // absence shows that the second back key ended the run.
  ProgramResult r = RunProgram({"--headless", "--frames", "400", "--input", input, "--data", dir,
                                "--screenshot", "399:" + dir + "/never.png"});
  EXPECT_NE(r.output.find("EXIT->1"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("EXIT->0"), std::string::npos) << r.output;
  // The window closed at frame 130, so the shot at 399 was never taken, and the run says so.
  EXPECT_FALSE(std::filesystem::exists(dir + "/never.png"));
  EXPECT_EQ(r.exitCode, 1) << r.output;
  // The key arrives on frame 130, which makes 129 the last frame completed.
  EXPECT_NE(r.output.find("screenshot 399 (" + dir + "/never.png) not taken: the run ended after frame 129"),
            std::string::npos) << r.output;
  std::filesystem::remove_all(dir);
}

TEST(HeadlessRunTest, BadFlagsExitWithUsage) {
  ProgramResult r = RunProgram({"--frames", "abc"});
  // Exit code 2 tells a bad command line apart from the 1 of a run that missed its screenshot.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("usage:"), std::string::npos);
}
}  // namespace
