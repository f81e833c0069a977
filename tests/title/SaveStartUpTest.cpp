// The save steps of start-up through the real frame loop: the cloud mark is asked first, its
// answer (or a failed sign-in) makes the save system ready and the local sections are read; the
// retry box takes the touches while a save has failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HeadlessGL.h"
#include "RecordingHost.h"
#include "ShellReset.h"
#include "core/FrameGlobals.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "save/CloudTransfer.h"
#include "save/FileManager.h"
#include "save/Profile.h"
#include "shell/MainFrame.h"

namespace {
class SaveStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessApp();
    FilesSetAssetRoot(STONEHARBORS_ASSETS);
    ResetShellState();
    host.AnswerBytes("PhoneInfo", "1");
  }
  void TearDown() override { ResetShellState(); }
  // A "data" section with 4321 brass coins, as the player left it.
  void WriteData() {
    g_Enc->SetValue(&g_Gold, 4321);
    const std::string text = g_FileManager->SectionText(kSecData);
    std::ofstream(FilesWritableDir() + "/data", std::ios::binary) << text;
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) g_MainFrame->Update();
  }
  RecordingHost host;
  ScopedHost scoped{&host};
};

TEST_F(SaveStartUp, TheCloudMarkIsAskedFirstAndEveryAnswerEndsTheCloudStep) {
  struct Case {
    int result;
    std::string bytes;
    bool ready;
    int uploadState;
  } cases[] = {{2, "", true, 0}, {1, "1;2026;1;4;9;30;", true, 5}, {1, "0;2026;1;4;9;30;", true, 0}, {0, "", false, 0}};
  for (const Case& c : cases) {
    ResetShellState();
    WriteData();
    host.calls.clear();
    host.Answer("ReadyGoogle", {1});
    g_MainFrame->Initialize();
    SkipStartBlack();
    RunFrames(1);
    EXPECT_EQ(host.CountCalls("LoadGoogle"), 1) << c.result;
    EXPECT_FALSE(IsSaveSystemReady());
    EXPECT_EQ(g_Enc->GetValue(&g_Gold), 1500);  // the local sections wait behind the mark
    Native_SendLoadResult(c.bytes.data(), static_cast<int>(c.bytes.size()), c.result);
    RunFrames(1);
    EXPECT_EQ(IsSaveSystemReady(), c.ready) << c.result;
    EXPECT_EQ(g_UploadDataState, c.uploadState) << c.result;
    EXPECT_EQ(g_FileManager->ErrorFlag(), !c.ready) << c.result;  // a failed answer shows the retry box
    if (c.ready) {
      EXPECT_FALSE(g_FileManager->CloudMode());
      EXPECT_EQ(g_Enc->GetValue(&g_Gold), 4321) << c.result;
    }
    if (c.uploadState == 5) {
      EXPECT_STREQ(g_strUploadInfo, "2026-1-4   9:30");
    }
  }
}

TEST_F(SaveStartUp, NotSignedInWaitsAndAsksAgainEverySixtyFrames) {
  WriteData();
  host.Answer("ReadyGoogle", {1});
  g_MainFrame->Initialize();
  SkipStartBlack();
  RunFrames(1);
  Native_SendLoadResult("", 0, 3);
  EXPECT_EQ(host.CountCalls("googleConnect"), 1);
  EXPECT_EQ(g_FileManager->EntryState(0), kEntrySignIn);
  host.Answer("ReadyGoogle", {0, 1});
  const int asked = host.CountCalls("ReadyGoogle");
  RunFrames(60);
  EXPECT_EQ(host.CountCalls("ReadyGoogle"), asked + 1);
  RunFrames(60);
  EXPECT_EQ(host.CountCalls("LoadGoogle"), 2);  // signed in: the mark is asked again
}

TEST_F(SaveStartUp, ASignInFailureKeepsTheLocalLoads) {
  WriteData();
  host.Answer("ReadyGoogle", {2});
  g_MainFrame->Initialize();
  SkipStartBlack();
  RunFrames(1);
  EXPECT_TRUE(IsSaveSystemReady());
  EXPECT_EQ(host.CountCalls("LoadGoogle"), 0);
  EXPECT_EQ(g_Enc->GetValue(&g_Gold), 4321);
}

TEST_F(SaveStartUp, ACloudStepWithoutAnswerTimesOutIntoTheRetryBox) {
  VirtualClock clock;
  SetClock(&clock);
  host.Answer("ReadyGoogle", {1});
  g_MainFrame->Initialize();
  SkipStartBlack();
  RunFrames(1);
  clock.AdvanceMillis(120001);
  RunFrames(1);
  SetClock(nullptr);
  EXPECT_TRUE(g_FileManager->ErrorFlag());
  EXPECT_EQ(host.CountCalls("ShowToast"), 1);
  // The touch goes to the retry box and starts the entry again.
  g_MainFrame->TouchesBegan({TouchPoint{0, 400, 240}});
  EXPECT_FALSE(g_FileManager->ErrorFlag());
  RunFrames(1);
  EXPECT_EQ(host.CountCalls("LoadGoogle"), 2);
  // A late answer for the first call would be for no running entry... the second one is taken.
  Native_SendLoadResult("", 0, 2);
  Native_SendLoadResult("", 0, 2);  // a duplicate is dropped
  EXPECT_TRUE(IsSaveSystemReady());
}
}  // namespace
