// The desktop's page opener, notices, banner commands and sign-in report, as the module's host calls
// reach them.
#include <gtest/gtest.h>

#include "ShellReset.h"
#include "app/DesktopHost.h"
#include "app/DesktopServices.h"
#include "app/Settings.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Profile.h"
#include "shell/AdCallbacks.h"
#include "shell/Bridge.h"
#include "shell/HttpCtrl2.h"
#include "shell/SignIn.h"

namespace {
// Runs the services headless on top of a real DesktopHost and records what they log under the HOST
// tag. The log sink and the settings are shared by the whole process, so both are put back after
// each test.
class DesktopServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellState();
    if (!g_Enc) g_Enc = new CEncryption();
    InitProfile();
    saved_ = GetSettings();
    LogSetSink([this](LogLevel, const char* tag, const char* text) {
      if (std::string(tag) == "HOST") lines_.push_back(text);
    });
  }
  void TearDown() override {
    // The sink captures this, so it has to be removed before the fixture object goes away; a later
    // log line would otherwise write into a dead lines_.
    LogSetSink(nullptr);
    GetSettings() = saved_;
    ResetShellState();
  }
  // The address travels as a byte array, which is what [B in the JNI signature stands for; V means
  // that nothing is returned.
  void Open(DesktopServices& s, const std::string& url) { s.CallStatic("OpenSite", "([B)V", {HostArg::Bytes(url)}); }
  Settings saved_;
  std::vector<std::string> lines_;
};

TEST_F(DesktopServicesTest, OnlyWebAddressesAreOpenedAndHeadlessRunsLogThem) {
  DesktopHost host;
  DesktopServices services(&host, true);
  Open(services, "https://127.0.0.1:9200/game/1");
  ASSERT_FALSE(lines_.empty());
  EXPECT_EQ(lines_.back(), "OpenSite https://127.0.0.1:9200/game/1 (headless: not opened)");
  // The refusals cover other schemes, a leading dash, and http addresses that hold a space, shell
  // characters or a line break. Clearing lines_ before each call lets the size check prove that
  // the refusal is the one HOST line logged.
  for (const char* bad : {"market://details?id=mossgate.warroll.stoneharbors", "file:///etc/passwd",
                          "javascript:alert(1)", "-x", "http://a b", "http://x/$(touch /tmp/x)\n", ""}) {
    lines_.clear();
    Open(services, bad);
    ASSERT_EQ(lines_.size(), 1u) << bad;
    EXPECT_EQ(lines_[0].rfind("OpenSite refused", 0), 0u) << bad;
    EXPECT_FALSE(services.Toast().empty()) << "the player is told";
  }
}

TEST_F(DesktopServicesTest, SignInIsReportedOnceAfterItIsFirstReady) {
  GetSettings().Set("signin_id", "desk-7");
  GetSettings().Set("signin_nickname", "유비");
  DesktopHost host;
  DesktopServices services(&host, true);
  // A tick alone must not report the sign-in: g_HttpCtrl stays null until ReadyGoogle has returned
  // 1 and another tick has run.
  services.Tick();
  EXPECT_EQ(g_HttpCtrl, nullptr) << "not before the module asks";
  EXPECT_EQ(services.CallStatic("ReadyGoogle", "()I", {}).number, 1);
  services.Tick();
  ASSERT_NE(g_HttpCtrl, nullptr);
  EXPECT_STREQ(g_GoogleId, "desk-7");
  EXPECT_STREQ(g_NickName, "유비");
  EXPECT_EQ(g_HttpCtrl->GetNetState(), 2);
  services.CallStatic("ReadyGoogle", "()I", {});
  services.Tick();
  EXPECT_EQ(g_HttpCtrl->GetNetState(), 2) << "once only";
}

TEST_F(DesktopServicesTest, BannerCommandsToastsAndTheBackKeyDuringAVideo) {
  DesktopHost host;
  DesktopServices services(&host, true);
  services.CallStatic("SetAdMob", "(I)V", {HostArg::Int(kAdShowBar)});
  EXPECT_TRUE(services.BarShown());
  services.CallStatic("SetAdMob", "(I)V", {HostArg::Int(kAdHideBar)});
  EXPECT_FALSE(services.BarShown());
  // Cleared by hand, so that a true value after the tick can only come from the answer to the
  // reload.
  g_LoadBanner = false;
  services.CallStatic("SetAdMob", "(I)V", {HostArg::Int(kAdReload)});
  services.Tick();
  EXPECT_TRUE(g_LoadBanner) << "a reload is answered on the next frame";

  services.CallStatic("ShowToast", "([B)V", {HostArg::Bytes("CONNECT TIME OVER")});
  EXPECT_EQ(services.Toast(), "CONNECT TIME OVER");
  // 200 ticks is an upper bound for how long a toast stays, not its exact time.
  for (int i = 0; i < 200; ++i) services.Tick();
  EXPECT_TRUE(services.Toast().empty());

  const int jewels = g_Enc->GetValue(&g_Jewel);
  g_AdType = 699;
  services.CallStatic("PlayUnityAd", "()V", {});
  EXPECT_GT(host.VideoFramesLeft(), 0);
  // BackKey returns true when it used the key itself. The skip takes effect inside the call:
  // g_AdType is -1 before any further tick.
  EXPECT_TRUE(services.BackKey()) << "the back key skips the video";
  EXPECT_EQ(g_AdType, -1);
  // Running on well past the skip gives a payout that was still pending the time to show up in the
  // jewel count.
  for (int i = 0; i < 200; ++i) services.Tick();
  EXPECT_EQ(g_Enc->GetValue(&g_Jewel), jewels) << "a skipped video pays nothing";
  EXPECT_FALSE(services.BackKey()) << "no video: the key goes to the game";

  // With the banner held back for good, reloads stay unanswered too.
  GetSettings().Set("banner_delay_frames", "-1");
  DesktopServices never(&host, true);
  g_LoadBanner = false;
  never.CallStatic("SetAdMob", "(I)V", {HostArg::Int(kAdReload)});
  // One tick is enough to tell the difference, since the reload above was answered after a single
  // tick.
  never.Tick();
  EXPECT_FALSE(g_LoadBanner);
}
}  // namespace
