// Popups inside the real frame loop: drawn after the screen, finger-down taken first, move and up
// passed on when not taken, answers reaching the screen; the sign-in failure notice.
#include <gtest/gtest.h>

#include <memory>

#include "RecordingHost.h"
#include "ShellReset.h"
#include "UiTestSupport.h"
#include "gfx/PopupCtrl.h"
#include "shell/MainFrame.h"
#include "core/FrameGlobals.h"

namespace {
// Opens a yes/no question on its first frame and closes it when the answer comes.
class AskingScreen : public MessageScreen {
 public:
  void Process() override {
    if (!asked) g_PopupCtrl->Create("<R> <R>   Really?", 255, 255, 255, 20, 1, 57, 3);
    asked = true;
  }
  int SendMess(int code, int a, int b, int c) override {
    MessageScreen::SendMess(code, a, b, c);
    if (code == MSG_POPUP_BUTTON && a == 57) g_PopupCtrl->Destroy();
    return 0;
  }
  bool asked = false;
};

class PopupFrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellState();
    delete g_PopupCtrl;
    g_PopupCtrl = new CPopupCtrl();
    sheets = std::make_unique<UiSheets>();
  }
  void TearDown() override {
    sheets.reset();
    ResetShellState();
    delete g_PopupCtrl;
    g_PopupCtrl = nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) g_MainFrame->Update();
  }
  // Touches in screen coordinates, sent as the host does: design space with y up.
  static std::vector<TouchPoint> At(int x, int y) { return {TouchPoint{1, static_cast<float>(x), 480.0f - y}}; }

  RecordingHost host;
  ScopedHost scoped{&host};
  std::unique_ptr<UiSheets> sheets;
};

TEST_F(PopupFrameLoopTest, YesNoAnswerReachesTheScreen) {
  host.Answer("ReadyGoogle", {1});
  SkipStartBlack();
  auto* screen = new AskingScreen();
  g_Proc = screen;
  Frames(1);
  ASSERT_TRUE(g_PopupCtrl->isPopCtrl());

  // A finger beside the buttons: down is swallowed, move and up reach the screen.
  g_MainFrame->TouchesBegan(At(700, 50));
  g_MainFrame->TouchesMoved(At(710, 60));
  g_MainFrame->TouchesEnded(At(710, 60));
  EXPECT_EQ(screen->touches, (std::vector<std::string>{"move 710 60", "out 710 60"}));
  screen->touches.clear();

  // The confirm button: nothing of the gesture reaches the screen, the answer does.
  g_MainFrame->TouchesBegan(At(340, 300));
  g_MainFrame->TouchesMoved(At(342, 301));
  g_MainFrame->TouchesEnded(At(342, 301));
  EXPECT_TRUE(screen->touches.empty());
  Frames(4);
  EXPECT_EQ(screen->messages,
            (std::vector<Message>{{0, kPopupConfirmId, 2, 0}, {MSG_POPUP_BUTTON, 57, 3, 0}}));
  EXPECT_FALSE(g_PopupCtrl->isPopCtrl());

  // With the popup closed the screen has its touches again.
  g_MainFrame->TouchesBegan(At(340, 300));
  EXPECT_EQ(screen->touches, (std::vector<std::string>{"in 340 300"}));
}

TEST_F(PopupFrameLoopTest, SignInFailureShowsTheNoticeThatEndsTheGame) {
  host.Answer("ReadyGoogle", {2});
  SkipStartBlack();
  ASSERT_TRUE(g_PopupCtrl->isPopCtrl());
  EXPECT_EQ(g_PopupCtrl->GetCode(0), 56);
  EXPECT_EQ(g_PopupCtrl->GetArgument(0), -1);
  EXPECT_EQ(g_PopupCtrl->GetCurPopupStyle(), 2);

  auto* screen = new MessageScreen();
  g_Proc = screen;
  g_MainFrame->TouchesBegan(At(430, 300));
  g_MainFrame->TouchesEnded(At(430, 300));
  Frames(4);
  EXPECT_EQ(screen->messages,
            (std::vector<Message>{{0, kPopupConfirmId, 2, 0}, {MSG_POPUP_BUTTON, 56, -1, 0}}));
}

TEST_F(PopupFrameLoopTest, SignInFailureCreatesThePopupStackWhenMissing) {
  delete g_PopupCtrl;
  g_PopupCtrl = nullptr;
  host.Answer("ReadyGoogle", {2});
  SkipStartBlack();
  ASSERT_NE(g_PopupCtrl, nullptr);
  EXPECT_EQ(g_PopupCtrl->GetCode(0), 56);
}
}  // namespace
