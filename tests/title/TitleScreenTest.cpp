// The title screen's logo float, its touch gate and its exit answer.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShellReset.h"
#include "shell/Bridge.h"
#include "shell/MainFrame.h"
#include "core/FrameGlobals.h"
#include "save/FileManager.h"
#include "shell/Title.h"

namespace {
class TitleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellState();
    g_LoadBanner = false;
    g_FileManager->SetUploadInfoRead(true);  // the save system has done its start-up work
    title.Init();
  }
  void TearDown() override {
    g_LoadBanner = false;
    ResetShellState();
  }
  CTitle title;
};

TEST_F(TitleScreenTest, LogoFloatsBetweenItsExtremesIn52Steps) {
  EXPECT_EQ(g_LoginState, 5);
  int low = 0, high = 0, lowStep = -1, highStep = -1;
  for (int step = 1; step <= 300; ++step) {
    title.Process();
    int v = title.GetFloatOffset();
    if (v < low) low = v, lowStep = step;
    if (v > high && lowStep > 0 && highStep < 0 && v == 26) highStep = step;
    high = std::max(high, v);
  }
  EXPECT_EQ(low, -26);
  EXPECT_EQ(high, 26);
  EXPECT_EQ(lowStep, 26);             // sinking first, one step per frame
  EXPECT_EQ(highStep - lowStep, 52);  // then the whole way up
}

TEST_F(TitleScreenTest, TouchStartsTheLobbyOnlyOnceTheBannerIsLoaded) {
  title.TouchIn(400, 240, 0);
  EXPECT_EQ(NextState, -1);
  Native_SetLoadBanner(1);
  title.TouchIn(400, 240, 0);
  EXPECT_EQ(NextState, PROC_LOBBY);
}

TEST_F(TitleScreenTest, AnswersTheExitCheckWithZeroAndEndsTheGameOnCode56) {
  EXPECT_EQ(title.SendMess(MSG_EXIT_CHECK, 0, 0, 0), 0);
  EXPECT_EQ(title.SendMess(MSG_POPUP_BUTTON, 57, 0, 0), 0);
  EXPECT_FALSE(IsDirectorEnded());
  EXPECT_EQ(title.SendMess(MSG_POPUP_BUTTON, 56, -1, 0), 0);
  EXPECT_TRUE(IsDirectorEnded());
}
}  // namespace
