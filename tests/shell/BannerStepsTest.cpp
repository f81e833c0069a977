// The advertising banner's frame steps, as the host sees them: a failure answered with command 5
// and a reload every 121 frames, the hide sent again five times half a second apart, and the
// full-screen banner on every third request.
#include <gtest/gtest.h>

#include "RecordingHost.h"
#include "ShellReset.h"
#include "shell/Bridge.h"

namespace {
std::vector<int64_t> Commands(const RecordingHost& host) {
  std::vector<int64_t> out;
  for (const auto& c : host.calls)
    if (c.method == "SetAdMob") out.push_back(c.args.at(0).number);
  return out;
}

class BannerStepsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetShellState(); }
  void TearDown() override { ResetShellState(); }
  RecordingHost host_;
  ScopedHost scoped_{&host_};
};

TEST_F(BannerStepsTest, AFailedBannerIsAnsweredAndReloadedEvery121Frames) {
  Native_SetLoadBanner(0);
  EXPECT_EQ(Commands(host_), std::vector<int64_t>{kAdFailed});
  for (int i = 0; i < 120; ++i) BannerLoadStep();
  EXPECT_EQ(Commands(host_).size(), 1u);
  BannerLoadStep();
  for (int i = 0; i < 121; ++i) BannerLoadStep();
  EXPECT_EQ(Commands(host_), (std::vector<int64_t>{kAdFailed, kAdReload, kAdReload}));
  Native_SetLoadBanner(1);
  g_WaitBanner = true;
  BannerLoadStep();
  EXPECT_EQ(Commands(host_).back(), kAdShowFull);
  EXPECT_FALSE(g_WaitBanner);
}

TEST_F(BannerStepsTest, AHideIsSentAgainFiveTimesThirtyFramesApart) {
  ShowBarBanner(0);
  std::vector<int> sentAt;
  for (int frame = 1; frame <= 400; ++frame) {
    const size_t before = host_.calls.size();
    BannerHideCheck();
    if (host_.calls.size() > before) sentAt.push_back(frame);
  }
  EXPECT_EQ(sentAt, (std::vector<int>{29, 59, 89, 119, 149}));
  EXPECT_EQ(g_hideckeckCnt, 0);
  ShowBarBanner(1);
  EXPECT_EQ(Commands(host_).back(), kAdShowBar);
}

TEST_F(BannerStepsTest, EveryThirdRequestShowsTheFullScreenBannerWhenOneIsLoaded) {
  g_LoadBanner = true;
  for (int i = 0; i < 3; ++i) {
    g_ShowFullBanner = true;
    BannerFullStep(i == 1);  // a pending save step holds the second one back
    BannerFullStep(false);
  }
  EXPECT_EQ(Commands(host_), std::vector<int64_t>{kAdShowFull});
  EXPECT_FALSE(g_LoadBanner) << "the next one is loaded again";
}
}  // namespace
