// The lobby's screens: the number registry, the town's buttons and the back button, the top bar,
// the shortage questions, the returns from battle and the command-center detour.
#include <gtest/gtest.h>

#include <algorithm>

#include "LobbyFixture.h"
#include "battle/BattleGlobals.h"
#include "core/FrameGlobals.h"
#include "gfx/PopupCtrl.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/town/Videos.h"
#include "save/AdTimers.h"
#include "save/Encryption.h"
#include "save/Profile.h"

namespace {
bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(LobbyIds, NoNumberHasTwoOwnersAndEveryScreenIsRegistered) {
  for (int i = 0; i < kLobbyIdCount; ++i) {
    // Each pair is compared once, and only within one kind, so a number may appear again under
    // another kind. Both ends belong to a range: 100..105 and 105..110 would clash on 105, while
    // 100..105 and 106..110 pass.
    const LobbyIdRange& a = kLobbyIds[i];
    EXPECT_LE(a.first, a.last) << a.owner;
    for (int j = i + 1; j < kLobbyIdCount; ++j) {
      const LobbyIdRange& b = kLobbyIds[j];
      if (a.kind != b.kind) continue;
      EXPECT_TRUE(a.last < b.first || b.last < a.first)
          << "kind " << a.kind << ": " << a.owner << " " << a.first << ".." << a.last << " and " << b.owner << " "
          << b.first << ".." << b.last;
    }
  }
  int count = 0;
  const LobbyScreen* const* rows = LobbyScreens(&count);
  for (int i = 0; i < count; ++i) {
    const int n = rows[i]->number;
    if (n == 0 || n == 663 || n == 667) continue;  // the town and the two screens without a button
    EXPECT_NE(LobbyIdOwner(kLobbyControl, n), nullptr) << rows[i]->name;
  }
}

class LobbyScreens : public LobbyTest {
 protected:
  // The base set-up must come first: it throws away the old roster, which MakeReturningPlayer then
  // fills. The lobby opens last, so it starts with the party already in place.
  void SetUp() override {
    LobbyTest::SetUp();
    MakeReturningPlayer();
    OpenLobby();
  }
};

TEST_F(LobbyScreens, EveryTownButtonOpensItsScreenAndTheBackButtonReturnsToTheTown) {
  struct Case {
    int button;
    bool mode;  // a mode, else an overlay window
  };
  const Case cases[] = {{100, true},  {105, true},  {106, true},  {107, true},  {108, true},  {109, true},
                        {113, true},  {115, true},  {103, false}, {104, false}, {110, false}, {111, false},
                        {114, false}, {116, false}, {117, false}};
  for (const Case& c : cases) {
    // Emptied for each button, so that the line looked for below can only come from this click.
    log.clear();
    Click(c.button);
    if (c.mode) {
      EXPECT_EQ(lobby->Mode(), c.button);
      EXPECT_TRUE(Has(Lines("LOBBY"), "LOBBY: mode " + std::to_string(c.button) + " (")) << c.button;
    } else {
      // An overlay lies over the town, so the mode stays 0 and only the overlay stack tells what
      // is open.
      EXPECT_EQ(lobby->Mode(), 0);
      EXPECT_EQ(lobby->TopOverlay(), c.button);
      EXPECT_TRUE(Has(Lines("LOBBY"), "LOBBY: overlay " + std::to_string(c.button) + " open frame")) << c.button;
    }
    EXPECT_EQ(lobby->isPop(), 1);
    // The town's buildings do not answer over a screen.
    Click(c.button == 105 ? 106 : 105);
    // The button clicked above is never the open screen's own: 105 is tried with 106 and the
    // others with 105. An unchanged number therefore means that the click was ignored, not that
    // the same screen opened again.
    EXPECT_EQ(c.mode ? lobby->Mode() : lobby->TopOverlay(), c.button);
    Click(lobby_ctrl::kBack);
    EXPECT_EQ(lobby->Mode(), 0) << c.button;
    EXPECT_EQ(lobby->OverlayDepth(), 0) << c.button;
    EXPECT_EQ(lobby->isPop(), 0);
  }
  EXPECT_EQ(g_Proc->SendMess(10012, 0, 0, 0), 0);
}

TEST_F(LobbyScreens, TopBarPlusButtonsOpenEachScreensExchange) {
  struct Case {
    int mode, button, buyPopup;
    bool notice;
  };
  // The same button leads to different exchanges by screen: 90 gives 3 in the town, 0 in mode 105
  // and 4 in mode 109. Rows with a notice expect a popup of code -1 and g_BuyPopup left at 0.
  const Case cases[] = {{0, 90, 3, false},   {0, 91, 0, false},   {0, 92, 2, false},   {105, 90, 0, false},
                        {105, 91, 0, true},  {105, 92, 4, false}, {108, 90, 0, true},  {108, 92, 2, false},
                        {109, 90, 4, false}, {109, 92, 2, false}, {107, 90, 3, false}, {107, 92, 2, false}};
  for (const Case& c : cases) {
    // Mode 0 is the town itself, which the lobby already shows, so that row neither enters nor
    // leaves a mode.
    if (c.mode) lobby->EnterMode(c.mode);
    g_BuyPopup = 0;
    Click(c.button);
    EXPECT_EQ(g_BuyPopup, c.buyPopup) << c.mode << " " << c.button;
    EXPECT_EQ(PopupCode() == -1, c.notice) << c.mode << " " << c.button;
    while (g_PopupCtrl && g_PopupCtrl->isPopCtrl()) g_PopupCtrl->Destroy();
    if (c.mode) lobby->LeaveMode();
  }
  g_BuyPopup = 0;
}

TEST_F(LobbyScreens, ShortageQuestionsOpenTheirExchangeOnYes) {
  // Yes must do two things: close the question, seen as -100, and choose the exchange. Codes 2 and
  // 3 end up in g_BuyPopup as they are, while code 1 leaves 0 there.
  for (int code : {1, 2, 3}) {
    g_BuyPopup = 0;
    lobby->Shortage(code);
    ASSERT_EQ(PopupCode(), code);
    ConfirmPopup();
    EXPECT_EQ(PopupCode(), -100) << code;
    EXPECT_EQ(g_BuyPopup, code == 1 ? 0 : code) << code;
  }
  g_BuyPopup = 0;
}

TEST_F(LobbyScreens, BattlesReturnToTheirScreenAndPayOnlyAfterAVictory) {
  struct Case {
    int playState;
    int outcome;  // 1 victory, 2 defeat, 3 quit
    int mode, outer, inner;
    int jewel, brass, popular;
    int code;  // the notice's code; -100 none
  };
  // Each row sets the globals as a battle leaves them and lets one frame act on them. Playing
  // state 102 shows the rule: victory and defeat both open window 103, but only the victory adds 6
  // jewels and the notice 62. The outer number is the lowest overlay and the inner one the top, so
  // a single window gives the same number twice and the bare town gives 0 twice.
  const Case cases[] = {
      {100, 1, 100, 0, 0, 0, 0, 0, -100},     {101, 2, 0, 104, 378, 0, 0, 0, -100},
      {102, 1, 0, 103, 103, 6, 0, 0, 62},      {102, 2, 0, 103, 103, 0, 0, 0, -100},
      {103, 1, 0, 104, 433, 0, 0, 0, -1},      {104, 1, 0, 104, 380, 0, 1000, 0, 64},
      {104, 2, 0, 104, 380, 0, 0, 0, -100},    {105, 3, 0, 104, 377, 0, 0, 0, -100},
      {106, 1, 0, 0, 0, 0, 0, 40, -1},         {106, 3, 0, 0, 0, 0, 0, 0, -100},
      {107, 1, 0, 104, 379, 0, 0, 0, -100},    {108, 2, 0, 104, 381, 0, 0, 0, -100},
      {109, 1, 0, 0, 0, 0, 0, 0, -100},        {555, 1, 0, 0, 0, 0, 0, 0, -100},
  };
  for (const Case& c : cases) {
    OpenLobby();
    // The totals are globals that carry over from row to row, so only the difference made by this
    // row's frame is compared.
    const int jewel = g_Enc->GetValue(&g_Jewel), brass = g_Enc->GetValue(&g_Gold), popular = g_Popular;
    const int caught = g_CatchCnt1[0];
    g_PlayState = c.playState;
    g_BattleOutcome = c.outcome;
    g_VsSocre = c.outcome == 1 ? 1 : 0;  // what a 1 vs 1 leaves
    g_WantedState = 1;
    lobby->Process();
    // The frame must use up the state, or the next one would open the screens and pay again.
    EXPECT_EQ(g_PlayState, 0);
    EXPECT_EQ(lobby->Mode(), c.mode) << c.playState;
    EXPECT_EQ(lobby->OverlayAt(0), c.outer) << c.playState;
    EXPECT_EQ(lobby->TopOverlay(), c.inner) << c.playState;
    EXPECT_EQ(g_Enc->GetValue(&g_Jewel) - jewel, c.jewel) << c.playState;
    EXPECT_EQ(g_Enc->GetValue(&g_Gold) - brass, c.brass) << c.playState;
    EXPECT_EQ(g_Popular - popular, c.popular) << c.playState;
    EXPECT_EQ(PopupCode(), c.code) << c.playState << " " << c.outcome;
    if (c.playState == 103) {
      EXPECT_EQ(g_CatchCnt1[0], caught + 1);
    }
    EXPECT_EQ(g_VsSocre, c.playState == 104 ? 0 : g_VsSocre);
    while (g_PopupCtrl && g_PopupCtrl->isPopCtrl()) g_PopupCtrl->Destroy();
  }
}

TEST_F(LobbyScreens, BackClosesTheInnermostWindowFirst) {
  // This state builds a stack of two, window 104 with 378 on it, so the two back clicks can be
  // told apart.
  g_PlayState = 101;
  lobby->Process();
  ASSERT_EQ(lobby->OverlayDepth(), 2);
  Click(lobby_ctrl::kBack);
  EXPECT_EQ(lobby->OverlayDepth(), 1);
  EXPECT_EQ(lobby->TopOverlay(), 104);
  Click(lobby_ctrl::kBack);
  EXPECT_EQ(lobby->OverlayDepth(), 0);
  // Another overlay replaces the open one.
  Click(114);
  Click(104);
  EXPECT_EQ(lobby->OverlayDepth(), 1);
  EXPECT_EQ(lobby->TopOverlay(), 114);  // the town's buttons do not answer over an overlay
}

TEST_F(LobbyScreens, CommandCenterFromABattlePopupReturnsToThatPopup) {
  struct Case {
    int playState, oldState, mode, depth;
  };
  // In each row oldState is playState minus 100, the number that the click stores to find the way
  // back. The depths cover one to three windows, and state 100 covers the return to a mode with no
  // window at all.
  const Case cases[] = {{101, 1, 0, 2}, {102, 2, 0, 1}, {103, 3, 0, 3}, {108, 8, 0, 2}, {105, 5, 0, 2}, {100, 0, 100, 0}};
  for (const Case& c : cases) {
    OpenLobby();
    g_PlayState = c.playState;
    lobby->Process();
    // Kept because the depth alone would not show that the same window came back on top.
    const int top = lobby->TopOverlay();
    Click(lobby_ctrl::kGoCommandCenter);
    EXPECT_EQ(g_OldState, c.oldState) << c.playState;
    // The stored number is checked right after the click, but the new mode only after a Draw, so a
    // caller must not count on the mode having changed when the click returns.
    lobby->Draw();
    EXPECT_EQ(lobby->Mode(), 106) << c.playState;
    // The command center clears the whole stack, so the back click below has to rebuild the
    // windows from g_OldState rather than uncover them.
    EXPECT_EQ(lobby->OverlayDepth(), 0);
    Click(lobby_ctrl::kBack);
    EXPECT_EQ(lobby->Mode(), c.mode) << c.playState;
    EXPECT_EQ(lobby->OverlayDepth(), c.depth) << c.playState;
    EXPECT_EQ(lobby->TopOverlay(), top) << c.playState;
    // The detour is over: the next back leaves as usual.
    Click(lobby_ctrl::kBack);
    EXPECT_NE(lobby->Mode(), 106);
    while (g_PopupCtrl && g_PopupCtrl->isPopCtrl()) g_PopupCtrl->Destroy();
  }
}
}  // namespace

namespace {
TEST_F(LobbyScreens, AVideoButtonSpendsAViewAndAsksTheHostUntilNoneIsLeft) {
  int asked = 0;
  // The callback captures nothing and reaches the local through this static pointer. The pointer
  // goes stale when the test returns, which is why the callback is taken off in the last line.
  static int* counter = nullptr;
  counter = &asked;
  g_OnVideoAsked = [](int kind) { *counter = kind; };
  Click(lobby_ctrl::kVideoOther);
  EXPECT_EQ(asked, lobby_ctrl::kVideoOther);
  EXPECT_EQ(host.CountCalls("PlayAd"), 1);
  // One click uses up the single view and starts its cooldown of 900000 ms, fifteen minutes.
  EXPECT_EQ(g_VungleTimer.count, 0);
  EXPECT_EQ(g_VungleTimer.remain, 900000);
  Click(lobby_ctrl::kVideoOther);  // none left: nothing is asked
  // The callback runs even when no view is left, but gets -1 instead of the button's number; the
  // count of host calls stays where it was.
  EXPECT_EQ(asked, -1);
  EXPECT_EQ(host.CountCalls("PlayAd"), 1);
  // Each of these 22 clicks must reach the host; the one after them finds no view left and adds no
  // call.
  for (int i = 0; i < 22; ++i) Click(lobby_ctrl::kVideoUnity);
  EXPECT_EQ(host.CountCalls("PlayUnityAd"), 22);
  Click(lobby_ctrl::kVideoUnity);
  EXPECT_EQ(host.CountCalls("PlayUnityAd"), 22);
  EXPECT_EQ(asked, -1);
  g_OnVideoAsked = nullptr;
}
}  // namespace
