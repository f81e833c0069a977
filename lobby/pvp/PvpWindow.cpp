/*
 * Shows the duel window and follows the search for an opponent. ButtonPvp takes a ticket and
 * begins the search, ProcessPvp polls it and returns the ticket if it ends without a battle, and
 * TouchPvp asks for a cancel. They share g_Pvp_, whose searching flag also hides the match button
 * and blocks touches.
 */
#include "lobby/pvp/PvpWindow.h"

#include <cstdio>

#include "battle/BattleGlobals.h"
#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/NetMatch.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyScreen.h"
#include "lobby/stagemap/StageMap.h"
#include "net/NetWorkCtrl.h"
#include "platform/Log.h"
#include "save/DayChange.h"
#include "save/Inventory.h"

namespace {
constexpr int kSheet = 59;      // stage/battleready_2
constexpr int kStart = 319;     // the match button
constexpr int kStartFrame = 18, kStartPressed = 95, kPanelFrame = 94;
constexpr int kStartX = 400, kStartY = 372;

// This window's own state, not to be confused with g_Pvp, which ProcessPvp reads to tell whether a
// battle has begun.
PvpWindowState g_Pvp_;

void Text(const char* t, int x, int y, int size, int r, int g, int b) {
  if (!g_Font) return;
  g_Font->SetSize(size);
  g_Font->DrawText(t, x, y, 1, r, g, b, 255);
}

void EnterPvp(CLobby& lobby) {
  Pictures().LoadSprite(kSheet, "stage/battleready_2");
  g_Pvp_ = PvpWindowState{};
  if (CUICtrl* ui = lobby.Ctrl()) {
    ui->Create(UI_BUTTON, kStart, kStartX, kStartY, 0, 0);
    ui->SetImage(kStart, kSheet, kStartFrame);
    ui->SetSecondImage(kStart, kSheet, kStartPressed);
  }
}

void LeavePvp(CLobby& lobby) {
  // Once the window is gone, ProcessPvp no longer follows the search, so a running one is
  // cancelled here.
  if (g_Pvp_.searching) NetMatchCancel();
  if (CUICtrl* ui = lobby.Ctrl()) ui->Destroy(kStart);
  Pictures().UnloadSprite(kSheet);
}

void ProcessPvp(CLobby& lobby) {
  // The ticket comes back here for a cancelled search as well as a failed one. Clearing searching
  // in the same step keeps it to one refund: 5 tickets become 4 at the start and 5 again here, and
  // the next pass skips this block.
  if (g_Pvp_.searching && !g_Pvp && NetMatchState() == 0) {
    // The search ended and no battle began: the ticket was not used.
    g_Pvp_.searching = 0;
    ++g_PvpToken;
    LOG_INFO("PVP", "search ended without a match%s: ticket returned", g_Pvp_.cancelled ? " (cancelled)" : "");
    // A player who cancelled knows why the search ended, so the notice is left to the other case.
    if (!g_Pvp_.cancelled) lobby.Notice(kTextPvpNoServer);
  }
  if (CUICtrl* ui = lobby.Ctrl()) {
    ui->SetEnable(kStart, g_Pvp_.searching ? 0 : 1);
    ui->SetShow(kStart, g_Pvp_.searching ? 0 : 1);
  }
}

void DrawPvp(CLobby& lobby) {
  if (!g_Grp) return;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  g_Grp->SpriteBlt(kSheet, kPanelFrame, 400, 240);
  Text("결투장", 400, 112, 30, 255, 226, 160);
  char line[64];
  const _GETUNIT* leader = g_Inventory ? g_Inventory->GetUnit(g_Inventory->m_Party[0]) : nullptr;
  if (leader) {
    std::snprintf(line, sizeof line, "대표 장수  Lv.%d", static_cast<int>(leader->level));
  } else {
    std::snprintf(line, sizeof line, "대표 장수가 없습니다");
  }
  Text(line, 400, 178, 20, 240, 220, 190);
  Text("다른 군주와 실시간으로 겨룹니다", 400, 222, 18, 220, 200, 170);
  std::snprintf(line, sizeof line, "오늘의 입장권  %d / %d", g_PvpToken, kPvpTokens);
  Text(line, 400, 300, 20, 255, 226, 160);
  if (CUICtrl* ui = lobby.Ctrl()) ui->Draw(kStart);
  if (!g_Pvp_.searching) return;
  // The search covers the window; only its cancel box answers.
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 255);
  // Gives 0 to 3, used as the precision of %.*s to print that many dots. A timer of 50 gives 2.
  const int dots = (g_ProcTimer / 20) % 4;
  std::snprintf(line, sizeof line, "상대를 찾는 중입니다%.*s", dots, "...");
  Text(line, 400, 210, 24, 255, 255, 255);
  g_Grp->FillRect(kPvpCancelLeft, kPvpCancelTop, kPvpCancelRight - kPvpCancelLeft, kPvpCancelBottom - kPvpCancelTop,
                  150, 40, 30, 255);
  Text("취소", 396, 286, 18, 255, 255, 255);
}

bool TouchPvp(CLobby&, int x, int y) {
  // While searching, every touch is reported as handled, so nothing under the cover reacts. The
  // cancelled flag stops a second tap from cancelling again; searching stays set until ProcessPvp
  // sees the match state at 0.
  if (!g_Pvp_.searching) return false;
  if (x >= kPvpCancelLeft && x <= kPvpCancelRight && y >= kPvpCancelTop && y <= kPvpCancelBottom && !g_Pvp_.cancelled) {
    g_Pvp_.cancelled = 1;
    LOG_INFO("PVP", "search cancelled");
    NetMatchCancel();
  }
  return true;
}

bool ButtonPvp(CLobby& lobby, int id) {
  if (id != kStart) return false;
  if (g_Pvp_.searching) return true;
  // Refusals also return true, since the button was this window's own. No ticket is taken until
  // both checks pass.
  if (!BattleLimitsAllow(lobby)) return true;
  if (g_PvpToken <= 0) {
    lobby.Notice(kTextNoPvpTickets);
    return true;
  }
  --g_PvpToken;
  g_ReadyToturn = 0;
  g_GameStartUP = 0;
  g_Pvp_ = PvpWindowState{};
  // Set before the search begins, so if NetMatchState() is still 0 afterwards, the next ProcessPvp
  // treats the search as ended and returns the ticket.
  g_Pvp_.searching = 1;
  NetMatchBegin();
  return true;
}
}  // namespace

const LobbyScreen kPvpWindow = {377, "pvp", "결투장", nullptr, 104, EnterPvp, LeavePvp, ProcessPvp, DrawPvp, TouchPvp,
                                ButtonPvp, nullptr};
