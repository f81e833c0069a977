// The mission window: two tabs of rows over a scroll, the claims and their animation.
#include "lobby/missions/Missions.h"

#include <cstdio>

#include "core/Presentation.h"
#include "gfx/BackBuffer.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyScreen.h"
#include "lobby/common/ButtonFrames.h"
#include "lobby/missions/RewardIcon.h"
#include "platform/Log.h"
#include "save/Missions.h"
#include "save/Profile.h"

namespace {
constexpr int kSheet = 36;
constexpr int kTabDaily = 338;
constexpr int kTabAchieve = 339;
constexpr int kScroll = 340;
constexpr int kRowFirst = 341;
// Number of row buttons created, ids 341 to 360. acheiveCnt must not exceed it, since DrawRow
// reads the button of each listed row.
constexpr int kRows = 20;
constexpr int kRowStep = 82;
constexpr int kClipX = 280, kClipY = 116, kClipW = 446, kClipH = 300;

struct MissionWindow {
  int tab = 0;          // 0 daily, 1 achievements
  int acheiveCnt = 8;   // rows listed on the tab
  int animState = 0;    // 0 none, 1 growing, 2 shrinking, 3 waiting
  int animScale = 0;    // tenths of the full size
  MissionReward reward;
  int rewardRow = -1;
  int rewardTab = 0;
  Sprite* complete = nullptr;  // "achieve/achcomplete"
};
MissionWindow g_Window;

// The y of row i's top edge with the list scrolled.
int RowTop(CLobby& lobby, int i) {
  return kClipY + kRowStep * i + static_cast<int>(lobby.Ctrl()->GetSlingPos(kScroll, 1));
}

bool RowDone(int tab, int i) { return tab == 0 ? DayMissionDone(i) : AchievementDone(i); }

// A row answers only while it is listed, finished and its middle is inside the list's clip.
void UpdateRows(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (int i = 0; i < kRows; ++i) {
    const int id = kRowFirst + i;
    const bool listed = i < g_Window.acheiveCnt;
    const int top = RowTop(lobby, i);
    // The button's y is 124 below the row's top, which for row 0 unscrolled gives 116 + 124 = 240,
    // as in CreateAcheive. The clip test below uses the row's middle instead.
    KeepAt(ui, id, 392, static_cast<float>(top + 124));
    const int middle = top + 40;
    const bool inside = middle >= kClipY && middle <= kClipY + kClipH;
    ui->SetShow(id, listed ? 1 : 0);
    // RowDone comes last in the chain so that an index past the tab's list never reaches it. A
    // running claim animation disables all the rows.
    ui->SetEnable(id, listed && inside && g_Window.animState == 0 && RowDone(g_Window.tab, i) ? 1 : 0);
  }
}

void SetAcheiveTab(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  MissionWindow& w = g_Window;
  w.acheiveCnt = w.tab == 0 ? kDayMissionCount : kAchievementsListed;
  ui->SetSlingDir(kScroll, 1);
  ui->SetSlingAccelSpeed(kScroll, 20);
  ui->SetSlingMin(kScroll, 1, 0);
  // The scroll range is the list's height less 296; eight rows would give 656 - 296 = 360. The
  // position goes back to 0 so that a tab opens at its first row.
  ui->SetSlingMax(kScroll, 1, static_cast<float>(kRowStep * w.acheiveCnt - 296));
  ui->SetSlingPos(kScroll, 1, 0);
  // Frame pairs by tab button, one table for each open tab, so both buttons change their look
  // together.
  const int daily[2][2] = {{9, 10}, {6, 8}}, achieve[2][2] = {{5, 7}, {11, 12}};
  const int (*frames)[2] = w.tab == 0 ? daily : achieve;
  for (int k = 0; k < 2; ++k) {
    SetButtonFrames(ui, kTabDaily + k, kSheet, frames[k][0], frames[k][1]);
  }
  UpdateRows(lobby);
}

void CreateAcheive(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  g_Window = MissionWindow();
  ui->Create(UI_BUTTON, kTabDaily, 160, 170, 0, 0);
  ui->Create(UI_BUTTON, kTabAchieve, 160, 220, 0, 0);
  for (int i = 0; i < kRows; ++i) {
    ui->Create(UI_BUTTON, kRowFirst + i, 392, static_cast<float>(240 + kRowStep * i), 0, 0);
    ui->SetImage(kRowFirst + i, kSheet, 3);
  }
  // After the rows, so that a finished row takes a touch before the scroll does.
  ui->Create(UI_SLING, kScroll, kClipX, kClipY, kClipW, kClipH);
  g_Window.complete = Pictures().LoadImage("achieve/achcomplete");
  // Needs the scroll and the rows to exist, as it sets the range of the one and the state of the
  // others.
  SetAcheiveTab(lobby);
}

void DestroyAcheive(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  // Relies on the ids running without a gap from 338 to 360: two tabs, the scroll, then twenty
  // rows.
  for (int id = kTabDaily; id < kRowFirst + kRows; ++id) ui->Destroy(id);
  // Released before the reset below, which clears the pointer.
  if (g_Window.complete) Pictures().UnloadImage(g_Window.complete);
  g_Window = MissionWindow();
}

// Keeps the row, its tab and the payment as they were at the claim, so the box does not depend on
// which tab is open when it is drawn.
void StartClaimAnimation(int tab, int row, const MissionReward& paid) {
  g_Window.animState = 1;
  g_Window.animScale = 0;
  g_Window.reward = paid;
  g_Window.rewardRow = row;
  g_Window.rewardTab = tab;
}

void CheckAchieve(CLobby& lobby, int row) {
  MissionReward paid;
  const bool ok = g_Window.tab == 0 ? ClaimDayMission(row, &paid) : ClaimAchievement(row, &paid);
  // A refused claim leaves the window as it was. After a paid one, UpdateRows runs with the
  // animation already started and so disables the rows at once.
  if (!ok) return;
  StartClaimAnimation(g_Window.tab, row, paid);
  UpdateRows(lobby);
}

void ProcessAcheive(CLobby& lobby) {
  MissionWindow& w = g_Window;
  // animScale goes from 0 to 16 in steps of 2, then down by 1 to 10, which is full size; state 3
  // holds it there until a touch.
  if (w.animState == 1) {
    w.animScale += 2;
    if (w.animScale >= 16) w.animState = 2;
  } else if (w.animState == 2) {
    if (--w.animScale <= 10) w.animState = 3;
  }
  UpdateRows(lobby);
}

void DrawProgress(int count, int goal, int top, int ink) {
  // Keeps the count within 0 and the goal: 12 of 10 is shown as 10/10.
  const int shown = count > goal ? goal : count < 0 ? 0 : count;
  const int barX = 560, barY = top + 68;
  g_Grp->FillRectAlpha(barX - 80, barY - 6, 160, 12, 30, 20, 10, 200);
  // 160LL widens the product before the division, and a goal of 0 gives an empty bar. For 3 of 10,
  // full is 48; the sprite is cut to 48 * 200 / 160 = 60 and drawn at 0.8, which is 48 again.
  const int full = goal > 0 ? static_cast<int>(160LL * shown / goal) : 0;
  if (full > 0) g_Grp->SpriteBlt4(kSheet, 35, barX, barY, 0, 0, full * 200 / 160, 14, 0.8f, 1.0f);
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", shown, goal);
  g_Font->SetSize(14);
  g_Font->DrawText(text, 686, top + 73, 1, ink, ink, ink, 255);
}

void DrawRow(CLobby& lobby, int i) {
  const int top = RowTop(lobby, i);
  if (top + 80 < kClipY || top > kClipY + kClipH) return;
  const bool daily = g_Window.tab == 0;
  // The day counter also carries the claimed mark, so this is settled before the counter is drawn
  // as progress. daily is tested first because i may be an achievement's index.
  const bool claimed = daily && g_daySuccCnt[i] == kDayMissionClaimed;
  // A finished row is a bright button; the others lie on a dark strip.
  const bool ready = lobby.Ctrl()->GetEnable(kRowFirst + i) != 0;
  if (ready) lobby.Ctrl()->Draw(kRowFirst + i);
  else g_Grp->FillRectAlpha(kClipX + 2, top + 2, kClipW - 4, 76, 30, 20, 12, 230);
  const int ink = ready ? 40 : 255;  // dark letters on a bright row
  char text[160];
  g_Font->SetSize(16);
  g_Font->DrawText(daily ? g_strDaytitle[i] : g_strAchtitle[i], 360, top + 30, 0, ready ? 140 : 255, ready ? 60 : 230, ready ? 20 : 90, 255);
  g_Font->SetSize(14);
  if (daily) {
    g_Font->DrawText(g_strDayExplain[i], 360, top + 54, 0, ink, ink, ink, 255);
  } else {
    std::snprintf(text, sizeof text, "%s%d%s", g_strAchExplain[i], AchievementGoal(i), g_strAchExplain2[i]);
    g_Font->DrawText(text, 360, top + 54, 0, ink, ink, ink, 255);
  }
  const int kind = daily ? g_dayRewardType[i] : g_AchType[i];
  const int amount = daily ? g_dayRewardValue[i] : AchievementReward(i);
  DrawRewardIcon(kind, 316, top + 32, 0.8f);
  std::snprintf(text, sizeof text, "%d", amount);
  g_Font->SetSize(14);
  g_Font->DrawText(text, 316, top + 66, 1, ink, ink, ink, 255);
  if (claimed) {
    if (g_Window.complete) g_Grp->DrawImage(g_Window.complete, 682, top + 40, 0, 4);
  } else if (daily) {
    DrawProgress(g_daySuccCnt[i], g_dayRequestCnt[i], top, ink);
  } else {
    DrawProgress(g_AchSuccCnt[i], AchievementGoal(i), top, ink);
  }
}

void DrawClaimBox() {
  const MissionWindow& w = g_Window;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  // The reward box of the shared sheet: its frame and its red title strip.
  g_Grp->SpriteBlt(kRewardBoxSlot, 7, 400, 240);
  g_Grp->SpriteBlt(kRewardBoxSlot, 6, 400, 170);
  DrawRewardIcon(w.reward.kind, 380, 232, 1.2f);
  char text[160];
  std::snprintf(text, sizeof text, "%d", w.reward.amount);
  g_Font->SetSize(20);
  g_Font->DrawText(text, 410, 240, 0, 255, 255, 255, 255);
  if (w.rewardTab == 0 && w.rewardRow >= 0 && w.rewardRow < kDayMissionCount)
    std::snprintf(text, sizeof text, "%s", g_strDaytitle[w.rewardRow]);
  else if (w.rewardRow >= 0 && w.rewardRow < kAchievementCount)
    std::snprintf(text, sizeof text, "[업적]%s", g_strAchtitle[w.rewardRow]);
  g_Font->SetSize(16);
  g_Font->DrawText(text, 400, 300, 1, 255, 230, 90, 255);
  g_Font->DrawText("에 성공하셨습니다!", 400, 320, 1, 255, 255, 255, 255);
}

void DrawAcheive(CLobby& lobby) {
  if (!g_Grp || !g_Font) return;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  g_Grp->SpriteBlt(kSheet, 0, 400, 240);
  lobby.Ctrl()->Draw(kTabDaily);
  lobby.Ctrl()->Draw(kTabAchieve);
  g_Grp->SetClip(kClipX, kClipY, kClipW, kClipH);
  for (int i = 0; i < g_Window.acheiveCnt; ++i) DrawRow(lobby, i);
  g_Grp->EndClip();
  if (g_Window.animState == 0) return;
  const float s = 0.1f * static_cast<float>(g_Window.animScale);
  BackBuffer* bb = g_Grp->m_pBackBuffer;
  // The scale goes to the back buffer, so without a valid one the box is shown at full size
  // throughout.
  if (bb && bb->IsValid()) {
    bb->StartDraw();
    DrawClaimBox();
    bb->SetPosition(400, 240);
    bb->SetRotate(0.0f);
    bb->SetScale(s, s);
    bb->EndDraw();
  } else {
    DrawClaimBox();
  }
}

bool TouchAcheive(CLobby&, int, int) {
  // Any touch ends the claim animation, and does nothing else.
  if (g_Window.animState == 0) return false;
  // The animation may be cut short at any stage; the next ProcessAcheive enables the finished rows
  // again.
  g_Window.animState = 0;
  g_Window.animScale = 0;
  return true;
}

bool ButtonAcheive(CLobby& lobby, int id) {
  if (id == kTabDaily || id == kTabAchieve) {
    g_Window.tab = id - kTabDaily;
    SetAcheiveTab(lobby);
    return true;
  }
  if (id >= kRowFirst && id < kRowFirst + kRows) {
    // The id of an unlisted row is taken but does nothing, so a claim never gets an index beyond
    // the tab's list.
    if (id - kRowFirst < g_Window.acheiveCnt) CheckAchieve(lobby, id - kRowFirst);
    return true;
  }
  return false;
}
}  // namespace

const LobbyScreen kAchievementsScreen = {114,           "achievements", "업적", nullptr, 0, CreateAcheive,
                                         DestroyAcheive, ProcessAcheive, DrawAcheive, TouchAcheive, ButtonAcheive,
                                         nullptr};
