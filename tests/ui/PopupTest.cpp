// The popup stack: confirm and cancel answers, stacking, limits, the reward slide and the text
// replacement.
#include <gtest/gtest.h>

#include <memory>

#include "ShellReset.h"
#include "UiTestSupport.h"
#include "gfx/PopupCtrl.h"
#include "platform/Log.h"
#include "save/Profile.h"
#include "core/FrameGlobals.h"

namespace {
class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellState();
    sheets = std::make_unique<UiSheets>();
    g_Proc = screen = new MessageScreen();
    delete g_PopupCtrl;
    g_PopupCtrl = pop = new CPopupCtrl();
  }
  void TearDown() override {
    delete g_PopupCtrl;
    g_PopupCtrl = nullptr;
    sheets.reset();
    ResetShellState();
  }
  // A press and release at (x, y) followed by enough frames for the click to arrive.
  int Tap(int x, int y) {
    const int taken = pop->touchIn(x, y);
    pop->touchOut(x, y);
    for (int i = 0; i < 4; ++i) pop->Process();
    return taken;
  }
  std::vector<Message> Answers() const {
    std::vector<Message> out;
    for (const Message& m : screen->messages)
      if (std::get<0>(m) == MSG_POPUP_BUTTON) out.push_back(m);
    return out;
  }

  std::unique_ptr<UiSheets> sheets;
  MessageScreen* screen = nullptr;
  CPopupCtrl* pop = nullptr;
};

// Button centres: yes/no at (400, 300) puts confirm at 340 and cancel at 460; OK at (490, 300) is at 430.
constexpr int kConfirmX = 340, kCancelX = 460, kOkX = 430, kButtonY = 300;

TEST_F(PopupTest, ButtonAnswers) {
  struct Case {
    const char* name;
    int style, code, tapX;
    int countAfter;
    std::vector<Message> answers;
  } cases[] = {
      {"OK without a code just closes", 2, -1, kOkX, 0, {}},
      {"confirm sends the code and stays open", 1, 57, kConfirmX, 1, {{MSG_POPUP_BUTTON, 57, 8, 0}}},
      {"OK with a code sends it", 2, 31, kOkX, 1, {{MSG_POPUP_BUTTON, 31, 8, 0}}},
      {"cancel closes without a message", 1, 57, kCancelX, 0, {}},
      {"beside the buttons nothing happens", 1, 57, 600, 1, {}},
  };
  for (const Case& c : cases) {
    while (pop->isPopCtrl()) pop->Destroy();
    screen->messages.clear();
    pop->Create("<R> test", 255, 255, 255, 20, c.style, c.code, 8);
    Tap(c.tapX, kButtonY);
    EXPECT_EQ(pop->GetCount(), c.countAfter) << c.name;
    EXPECT_EQ(Answers(), c.answers) << c.name;
  }
}

TEST_F(PopupTest, OnlyTheTopPopupTakesPresses) {
  pop->Create("yes or no", 255, 255, 255, 20, 1, 56, 0);
  pop->Create("notice", 255, 255, 255, 20, 2, -1, 0);
  EXPECT_EQ(pop->GetCurPopupStyle(), 2);
  // The lower popup's cancel button lies outside the upper one's OK button: not reachable.
  EXPECT_EQ(pop->touchIn(kCancelX + 30, kButtonY), 0);
  EXPECT_EQ(pop->touchIn(kOkX, kButtonY), 1);
  pop->touchOut(kOkX, kButtonY);
  for (int i = 0; i < 4; ++i) pop->Process();
  EXPECT_EQ(pop->GetCount(), 1);
  EXPECT_EQ(pop->GetCode(0), 56);
  EXPECT_TRUE(Answers().empty());
  // Now the yes/no popup is on top and answers.
  Tap(kConfirmX, kButtonY);
  EXPECT_EQ(Answers(), (std::vector<Message>{{MSG_POPUP_BUTTON, 56, 0, 0}}));
}

TEST_F(PopupTest, TouchResultsTellWhetherThePopupTookTheFinger) {
  EXPECT_EQ(pop->touchMove(kOkX, kButtonY), 0);  // nothing open
  EXPECT_EQ(pop->touchOut(kOkX, kButtonY), 0);
  pop->Create("notice", 255, 255, 255, 20, 2, -1, 0);
  EXPECT_EQ(pop->touchMove(kOkX, kButtonY), 0);  // open, but no button held
  EXPECT_EQ(pop->touchOut(kOkX, kButtonY), 0);
  ASSERT_EQ(pop->touchIn(kOkX, kButtonY), 1);
  EXPECT_EQ(pop->touchMove(kOkX + 5, kButtonY), 1);  // still on the button
  EXPECT_EQ(pop->touchMove(700, 100), 0);            // slid off: cancelled
  EXPECT_EQ(pop->touchOut(700, 100), 0);
  ASSERT_EQ(pop->touchIn(kOkX, kButtonY), 0);  // not yet back to idle
  for (int i = 0; i < 3; ++i) pop->Process();
  ASSERT_EQ(pop->touchIn(kOkX, kButtonY), 1);
  EXPECT_EQ(pop->touchOut(kOkX, kButtonY), 1);
}

TEST_F(PopupTest, StackLimitAndEmptyOperations) {
  pop->Destroy();
  pop->Excute(0);
  pop->Excute(-3);
  pop->Process();
  pop->Draw();
  EXPECT_EQ(pop->GetCount(), 0);
  for (int i = 0; i < kPopupMax + 1; ++i) pop->Create("x", 255, 255, 255, 20, 1, 100 + i, i);
  EXPECT_EQ(pop->GetCount(), kPopupMax);
  EXPECT_EQ(pop->GetCode(kPopupMax - 1), 100 + kPopupMax - 1);
  EXPECT_EQ(pop->Buttons().GetSlotIndex(kPopupCancelId + kPopupMax), -1);
  EXPECT_EQ(pop->Buttons().GetCount(), 2 * kPopupMax);
  pop->Create(nullptr, 0, 0, 0, 0, 2, 1, 1);  // still full
  EXPECT_EQ(pop->GetCount(), kPopupMax);
  while (pop->isPopCtrl()) pop->Destroy();
  EXPECT_EQ(pop->Buttons().GetSlotIndex(kPopupConfirmId), -1);
  pop->Create(nullptr, 0, 0, 0, 0, 7, 1, 1);  // no text, no buttons: closed only by code
  EXPECT_EQ(pop->touchIn(kOkX, kButtonY), 0);
  g_Start = 1;
  pop->SetCancel();
  EXPECT_EQ(g_Start, 0);
  EXPECT_FALSE(pop->isPopCtrl());
}

TEST_F(PopupTest, RewardSlidesInBouncesAndSettlesWithItsButton) {
  pop->Create("reward", 255, 255, 255, 20, 2, 64, 500);
  EXPECT_EQ(pop->GetSlideOffset(0), -480);
  std::vector<int> offsets;
  for (int f = 0; f < 80 && pop->GetSlideState(0) != 3; ++f) {
    pop->Draw();
    offsets.push_back(pop->GetSlideOffset(0));
    float x = 0, y = 0;
    pop->Buttons().GetPos(kPopupConfirmId, &x, &y);
    EXPECT_EQ(x, 514.0f);
    EXPECT_EQ(y, static_cast<float>(offsets.back() + 300)) << "frame " << f;
  }
  ASSERT_FALSE(offsets.empty());
  EXPECT_EQ(offsets.front(), -460);
  EXPECT_EQ(*std::max_element(offsets.begin(), offsets.end()), 30);  // overshoot
  const auto top = std::find(offsets.begin(), offsets.end(), 30);
  ASSERT_NE(top, offsets.end());
  const auto low = std::min_element(top, offsets.end());
  const int lowest = *low;
  EXPECT_LT(lowest, -59);  // bounce
  EXPECT_GT(lowest, -70);
  EXPECT_EQ(offsets.back(), 0);
  EXPECT_EQ(pop->GetSlideState(0), 3);
  // Up to the overshoot the popup only falls, after it only rises back, after the bounce only falls.
  EXPECT_TRUE(std::is_sorted(offsets.begin(), top + 1));
  EXPECT_TRUE(std::is_sorted(top, low + 1, std::greater<int>()));
  EXPECT_TRUE(std::is_sorted(low, offsets.end()));
  pop->Draw();
  EXPECT_EQ(pop->GetSlideOffset(0), 0);
  // The button is pressed where it came to rest.
  EXPECT_EQ(pop->touchIn(514 - 60, 300), 1);
}

TEST_F(PopupTest, RewardTextReplacement) {
  struct Case {
    int seizeIdx, lastCityState;
    const char* text;
  } cases[] = {
      {9, 3, "하북 지역 점령을 완료하였습니다.<R>추가 보상을 받을 수 있습니다!"},
      {9, 2, "보상으로 엽전 1000을 획득하셨습니다"},
      {8, 3, "보상으로 엽전 1000을 획득하셨습니다"},
  };
  for (const Case& c : cases) {
    g_CurSeizeIdx = c.seizeIdx;
    g_SeizeInfo[0][9] = c.lastCityState;
    EXPECT_STREQ(PopupRewardText(), c.text) << c.seizeIdx << " " << c.lastCityState;
  }
  g_CurSeizeIdx = 0;
  g_SeizeInfo[0][9] = 0;

  std::vector<std::string> lines;
  LogSetLevel(LogLevel::Debug);
  LogSetSink([&](LogLevel, const char* tag, const char* text) { lines.push_back(std::string(tag) + ":" + text); });
  pop->Create("REWARD", 255, 255, 255, 20, 2, 62, 1000);
  pop->Create("REWARDS", 255, 255, 255, 20, 2, -1, 0);
  LogSetSink(nullptr);
  LogSetLevel(LogLevel::Info);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "POPUP:REWARD"), 1);
}
}  // namespace
