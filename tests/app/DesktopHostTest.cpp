// The desktop's stand-ins for the phone's services answer as the settings say: the sign-in, with its
// delay, and the rewarded videos (finished, skipped, unavailable) through the module's callbacks.
#include <gtest/gtest.h>

#include "ShellReset.h"
#include "app/DesktopHost.h"
#include "app/Settings.h"
#include "gfx/PopupCtrl.h"
#include "platform/HostBridge.h"
#include "save/Encryption.h"
#include "save/Profile.h"
#include "shell/AdCallbacks.h"
#include "shell/StartValues.h"

namespace {
// GetSettings() hands out one shared object that the cases overwrite, so the fixture keeps a copy
// and writes it back in TearDown. Without that, the answers and delays set here would leak into
// later tests of the same process.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellState();
    // The gold and jewel counters are read through g_Enc, so it must exist before a test body
    // runs; one left by an earlier test is reused.
    if (!g_Enc) g_Enc = new CEncryption();
    InitProfile();
    saved_ = GetSettings();
  }
  void TearDown() override {
    GetSettings() = saved_;
    ResetShellState();
  }
  Settings saved_;
};

TEST_F(DesktopHostTest, SignInAnswersAfterItsDelay) {
  struct Case {
    const char* answer;
    int delay;
    int after;  // the answer once the delay is over
  } cases[] = {{"ok", 0, 1}, {"ok", 3, 1}, {"fail", 2, 2}, {"none", 0, 0}, {"bogus", 0, 1}};
  for (const Case& c : cases) {
    GetSettings().Set("signin_answer", c.answer);
    GetSettings().Set("signin_delay_frames", std::to_string(c.delay));
    DesktopHost host;
    // The sign-in delay is counted in ReadyGoogle calls, with no Tick between them: at a delay of
    // 3, three calls return 0 and the fourth returns 1. An unknown answer such as "bogus" ends up
    // as ok.
    for (int i = 0; i < c.delay; ++i) EXPECT_EQ(host.CallStatic("ReadyGoogle", "()I", {}).number, 0) << c.answer;
    EXPECT_EQ(host.CallStatic("ReadyGoogle", "()I", {}).number, c.after) << c.answer << " delay " << c.delay;
  }
}

TEST_F(DesktopHostTest, VideosReportTheirAnswerWhenTheirTimeIsUp) {
  GetSettings().Set("video_delay_frames", "3");
  const int gold = g_Enc->GetValue(&g_Gold);

  GetSettings().Set("video_answer", "finished");
  {
    DesktopHost host;
    g_AdType = 698;
    host.CallStatic("PlayAd", "()V", {});
    // With a delay of 3, three ticks leave g_AdType at 698; the fourth reports the result and sets
    // it to -1.
    for (int i = 0; i < 3; ++i) host.Tick();
    EXPECT_EQ(g_AdType, 698) << "the video is still playing";
    host.Tick();
    EXPECT_EQ(g_AdType, -1);
    const int paid = g_Enc->GetValue(&g_Gold) - gold;
    EXPECT_TRUE(paid == 500 || paid == 1000 || paid == 1500) << paid;
    ASSERT_NE(g_PopupCtrl, nullptr);
    EXPECT_EQ(g_PopupCtrl->GetCount(), 1);
    EXPECT_EQ(g_daySuccCnt[1], 1);
  }

  GetSettings().Set("video_answer", "skipped");
  {
    DesktopHost host;
    g_AdType = 699;
    const int jewel = g_Enc->GetValue(&g_Jewel);
    host.CallStatic("PlayUnityAd", "()V", {});
    for (int i = 0; i < 4; ++i) host.Tick();
    EXPECT_EQ(g_AdType, -1);
    EXPECT_EQ(g_Enc->GetValue(&g_Jewel), jewel);
  }

  GetSettings().Set("video_answer", "unavailable");
  {
    DesktopHost host;
    g_AdType = 699;
    g_VungleTimer.count = 0;
    g_VungleTimer.remain = 5000;
    // The finished video above already opened a popup, so the count is compared with this starting
    // value and not with 1.
    const int popups = g_PopupCtrl->GetCount();
    host.CallStatic("PlayUnityAd", "()V", {});
    // An unavailable video answers on the first tick, although video_delay_frames is still 3.
    host.Tick();
    EXPECT_EQ(g_AdType, -1);
    EXPECT_EQ(g_PopupCtrl->GetCount(), popups + 1);
    EXPECT_EQ(g_VungleTimer.count, 1);
    EXPECT_EQ(g_VungleTimer.remain, 0);
  }
}
}  // namespace
