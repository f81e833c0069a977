// Start-up values, the battle input style and the title music, through the real start-up.
#include <gtest/gtest.h>

#include "HeadlessGL.h"
#include "RecordingHost.h"
#include "ShellReset.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "save/Encryption.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "shell/LoadManager.h"
#include "shell/MainFrame.h"
#include "core/FrameGlobals.h"
#include "shell/StartValues.h"

namespace {
// Each test starts from a reset shell with a recording host in place, and calls Initialize itself
// so that it can set answers or observers first.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessApp();
    FilesSetAssetRoot(STONEHARBORS_ASSETS);
    ResetShellState();
    host.AnswerBytes("PhoneInfo", "-42");
  }
  void TearDown() override {
    // The observer is removed first, because it may hold a reference to a list local to the test
    // body, which is already gone here.
    AudioSetObserver(nullptr);
    ResetShellState();
  }
  RecordingHost host;
  // Declared after host, so it is destroyed first, while the host still exists.
  ScopedHost scoped{&host};
};

TEST_F(StartUpTest, FirstRunWithoutSavesHasTheStartingPurse) {
  g_MainFrame->Initialize();
  EXPECT_EQ(g_Enc->GetValue(&g_Gold), 1500);
  EXPECT_EQ(g_Enc->GetValue(&g_Token), 30);
  EXPECT_EQ(g_Enc->GetValue(&g_MAXToken), 30);
  EXPECT_EQ(g_Enc->GetValue(&g_Key), 3);
  EXPECT_EQ(g_Enc->GetValue(&g_MiJu), 1);
  EXPECT_EQ(g_Enc->GetValue(&g_Jewel), 0);
  // The host's PhoneInfo text becomes a number with its sign kept.
  EXPECT_EQ(g_DeviceID, -42);
  EXPECT_EQ(g_BossRaidTime, 10800000);
  EXPECT_EQ(g_StarRewards[9 * 5 + 7], 5);
  EXPECT_EQ(g_StarValue[9 * 5 + 8], 30);
  EXPECT_EQ(g_UnityAdTimer[21].coolSeconds, 86400);
  EXPECT_EQ(g_VungleTimer.coolSeconds, 900);
  // A loading screen is current with the title requested.
  EXPECT_NE(dynamic_cast<CLoadManager*>(g_Proc), nullptr);
  EXPECT_EQ(NextState, PROC_TITLE);
}

TEST_F(StartUpTest, StartUpAndTitleDrawNothingFromTheSharedTable) {
  host.Answer("ReadyGoogle", {1});
  g_MainFrame->Initialize();
  // The count is taken after Initialize, so only violations added by the 240 frames can fail the
  // test.
  const int violations = g_RandTable.DrawPhaseViolations();
  for (int frame = 0; frame < 240; ++frame) g_MainFrame->Update();
  EXPECT_EQ(g_ProcState, PROC_TITLE);
  EXPECT_EQ(dynamic_cast<CLoadManager*>(g_Proc), nullptr);  // the title is up
  EXPECT_EQ(g_RandTable.DrawPhaseViolations(), violations);
}

TEST_F(StartUpTest, TitleMusicStartsLoopingDuringStartUp) {
  std::vector<AudioRequest> requests;
  // Set before Initialize, or the requests made during start-up would be missed.
  AudioSetObserver([&](const AudioRequest& r) { requests.push_back(r); });
  g_MainFrame->Initialize();
  bool preloaded = false, playing = false;
  for (const AudioRequest& r : requests) {
    if (r.kind == AudioRequest::Kind::PreloadMusic && r.path.find("sound/bg_title_co.mp3") != std::string::npos)
      preloaded = true;
    // The preload must come earlier in the list than the looping play request, so the order is
    // tested too.
    if (r.kind == AudioRequest::Kind::PlayMusic && preloaded && r.loop) playing = true;
  }
  EXPECT_TRUE(preloaded);
  EXPECT_TRUE(playing);
}

TEST(GameTypeTest, StoredModeSelectsTheInputStyle) {
  struct Case {
    int gameType, noCombo, uiType, targetType;
  } cases[] = {{0, 1, 0, 0}, {1, 0, 0, 1}, {2, 0, 1, 2}, {7, 9, 9, 9}};
  for (const Case& c : cases) {
    g_GameType = c.gameType;
    // No known mode in the table writes 9, so a 9 left over shows a value that was not set, as
    // with mode 7.
    g_NoCombo = g_GameUIType = g_TargetType = 9;  // an unknown mode leaves these alone
    ApplyGameTypeAtStart();
    EXPECT_EQ(g_NoCombo, c.noCombo) << c.gameType;
    EXPECT_EQ(g_GameUIType, c.uiType) << c.gameType;
    EXPECT_EQ(g_TargetType, c.targetType) << c.gameType;
  }
  // This test has no fixture to reset the global, so it leaves a known mode behind instead of 7.
  g_GameType = 1;
}
}  // namespace
