// The frame loop: black start-up screen, screen switches, timer wrap, pause and the render-target
// rebuild, driven frame by frame with a recording screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingHost.h"
#include "ShellReset.h"
#include "TestScreen.h"
#include "core/DrawPhase.h"
#include "shell/LoadManager.h"
#include "shell/MainFrame.h"
#include "core/FrameGlobals.h"

namespace {
// The factory handed to SetScreenFactory is a plain function with no access to the fixture, so the
// running test's log reaches it through this pointer. SetUp points it at the fixture's log and
// TearDown clears it, because the log is gone once the fixture is destroyed.
std::vector<std::string>* g_factoryLog = nullptr;
IProcess* MakeTestScreen(int) {
  // Screens are made by the frame loop's hand-over, never from inside a draw.
  if (InDrawPhase() && g_factoryLog) g_factoryLog->push_back("made in a draw");
  // A screen made here writes to the same log as the factory, so the tests can count its calls
  // next to any "made in a draw" entry.
  return new TestScreen(g_factoryLog);
}

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellState();
    // With 1 as the standing answer the start-up black can end; a test about the black screen
    // replaces it with its own answers.
    host.Answer("ReadyGoogle", {1});
    g_factoryLog = &log;
    SetScreenFactory(MakeTestScreen);
  }
  void TearDown() override {
    ResetShellState();
    g_factoryLog = nullptr;
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) g_MainFrame->Update();
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

  RecordingHost host;
  ScopedHost scoped{&host};
  std::vector<std::string> log;
};

// The queued answers are used one per call. Frames 1 to 60 ask nothing, 61 and 62 get 0, 63 gets
// 1, and frame 64 is the first to reach the screen. The final count of 3 shows that the asking
// stops once the black screen has ended.
TEST_F(FrameLoopTest, BlackScreenRunsNoScreenCodeThenAsksForSignIn) {
  g_Proc = new TestScreen(&log);
  host.Answer("ReadyGoogle", {0, 0, 1});
  Frame(60);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(host.CountCalls("ReadyGoogle"), 0);
  // The frame timer runs on through the black screen although no screen code does.
  EXPECT_EQ(g_ProcTimer, 60);
  Frame(2);  // frames 61 and 62 answer 0: still black
  EXPECT_TRUE(g_StartBlack);
  EXPECT_TRUE(log.empty());
  Frame(1);  // answer 1 ends the black screen, but this frame still draws nothing of the screen
  EXPECT_FALSE(g_StartBlack);
  EXPECT_TRUE(log.empty());
  Frame(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Process", "Draw"}));
  EXPECT_EQ(host.CountCalls("ReadyGoogle"), 3);
}

TEST_F(FrameLoopTest, SignInFailureAlsoEndsTheBlackScreen) {
  host.Answer("ReadyGoogle", {2});
  // Frame 61 is the first that asks, so a single answer of 2 is enough.
  Frame(61);
  EXPECT_FALSE(g_StartBlack);
}

// A request is only noted in NextState; the old screen still gets its whole frame before it is
// freed and destroyed. Afterwards g_ProcState already names the requested state while g_Proc is
// still the loading screen, and NextState is back at -1.
TEST_F(FrameLoopTest, LastSwitchRequestOfAFrameWinsAndGoesThroughLoading) {
  SkipStartBlack();
  g_Proc = new TestScreen(&log);
  SetProcess(PROC_LOBBY);
  SetProcess(PROC_GAME);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Process", "Draw", "Free", "destroyed"}));
  EXPECT_EQ(g_ProcState, PROC_GAME);
  EXPECT_EQ(NextState, -1);
  ASSERT_NE(dynamic_cast<CLoadManager*>(g_Proc), nullptr);
}

// For the lobby, 30 frames must leave the loading screen in place and the 31st hands over. Init
// belongs to that last frame, but the new screen's first Process comes one frame later. Each case
// starts from the screen the case before it left behind.
TEST_F(FrameLoopTest, LoadingTakesOneFramePerStepThenInitsTheNewScreen) {
  struct Case {
    int state, frames;
  } cases[] = {{PROC_TITLE, 31}, {PROC_LOBBY, 31}, {PROC_GAME, 41}};
  SkipStartBlack();
  g_Proc = new TestScreen(nullptr);
  for (const Case& c : cases) {
    SetProcess(c.state);
    Frame();  // the switch happens at the end of this frame
    // Drops what the outgoing screen wrote, so the counts below belong to the new screen alone.
    log.clear();
    for (int i = 0; i < c.frames - 1; ++i) {
      Frame();
      ASSERT_NE(dynamic_cast<CLoadManager*>(g_Proc), nullptr) << "state " << c.state << " frame " << i;
    }
    EXPECT_EQ(Count("Init"), 0);
    Frame();  // last step: still the loading screen's draw, then the hand-over
    EXPECT_EQ(dynamic_cast<CLoadManager*>(g_Proc), nullptr) << "state " << c.state;
    EXPECT_EQ(Count("Init"), 1);
    EXPECT_EQ(Count("made in a draw"), 0);
    EXPECT_EQ(Count("Process"), 0);
    Frame();
    EXPECT_EQ(Count("Process"), 1);
  }
}

TEST_F(FrameLoopTest, SwitchWhileLoadingRestartsFromStepZero) {
  SkipStartBlack();
  g_Proc = new TestScreen(nullptr);
  SetProcess(PROC_LOBBY);
  // The first of the five frames only puts the loading screen in place; the other four advance it
  // one step each, hence step 4.
  Frame(5);
  auto* first = dynamic_cast<CLoadManager*>(g_Proc);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetStep(), 4);
  SetProcess(PROC_TITLE);
  Frame();
  auto* fresh = dynamic_cast<CLoadManager*>(g_Proc);
  ASSERT_NE(fresh, nullptr);
  // The new loader is recognised by its step, not by its address, since the allocator may hand out
  // the freed address again.
  EXPECT_EQ(fresh->GetStep(), 0);
  EXPECT_EQ(g_ProcState, PROC_TITLE);
}

// The timer covers the 16-bit range: 65534 becomes 65535, and the next frame gives 0.
TEST_F(FrameLoopTest, ProcTimerWrapsAfter65535) {
  SkipStartBlack();
  g_ProcTimer = 65534;
  Frame();
  EXPECT_EQ(g_ProcTimer, 65535);
  Frame();
  EXPECT_EQ(g_ProcTimer, 0);
}

TEST_F(FrameLoopTest, PauseSkipsProcessButNotDraw) {
  SkipStartBlack();
  g_Proc = new TestScreen(&log);
  Native_setpause();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Draw"}));
  EXPECT_TRUE(g_bPause);
}

// g_ImgBuffState goes 1 in the background, 2 on return, 3 after the first frame and 0 after the
// second. The screen misses only that second frame, Process included.
TEST_F(FrameLoopTest, RenderTargetIsRebuiltOverTwoFramesAfterResume) {
  SkipStartBlack();
  g_Proc = new TestScreen(&log);
  g_MainFrame->ApplicationDidEnterBackground();
  EXPECT_EQ(g_ImgBuffState, 1);
  EXPECT_FALSE(g_bSetImgBuffer);
  g_MainFrame->ApplicationWillEnterForeground();
  EXPECT_EQ(g_ImgBuffState, 2);
  Frame();  // drawn normally, rebuilt at its end
  EXPECT_EQ(log, (std::vector<std::string>{"Process", "Draw"}));
  EXPECT_EQ(g_ImgBuffState, 3);
  EXPECT_TRUE(g_bSetImgBuffer);
  log.clear();
  Frame();  // rebuilt again at its start, with no screen content
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(g_ImgBuffState, 0);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Process", "Draw"}));
}

TEST_F(FrameLoopTest, ExitFlagEndsTheDirectorAtTheEndOfTheFrame) {
  SkipStartBlack();
  g_Proc = new TestScreen(&log);
  EXPECT_FALSE(IsDirectorEnded());
  g_ExitGame = true;
  Frame();
  EXPECT_TRUE(IsDirectorEnded());
}

// The 7 is an arbitrary answer given to the test screen, so getting it back proves that the value
// is passed through unchanged. The loading screen answers 1, and no screen at all gives 0.
TEST_F(FrameLoopTest, BackKeyReturnsTheScreensAnswer) {
  g_Proc = new TestScreen(&log, 7);
  EXPECT_EQ(Native_checkexit(), 7);
  EXPECT_EQ(log.back(), "SendMess 10013 0 0 0");
  delete g_Proc;
  g_Proc = new CLoadManager();
  EXPECT_EQ(Native_checkexit(), 1);
  delete g_Proc;
  g_Proc = nullptr;
  EXPECT_EQ(Native_checkexit(), 0);
}
}  // namespace
