/*
 * Runs the conquest map, where g_SeizeInfo holds a state per city that decides its picture and
 * what a tap does. A won city goes through Conquer, which opens the next one and starts the reward
 * effect; an open or conquered city goes through OpenDetail, which loads its battle file into
 * g_BattleInfo for DrawDetail to show. StartSeize then uses the city remembered in
 * SeizeWindowState. Button images and enabling follow the city state only through ShowCity, so a
 * state change needs a call to it.
 */
#include "lobby/seize/SeizeWindow.h"

#include <cstdio>

#include "battle/BattleCtrl.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "gfx/EffectCtrl.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyScreen.h"
#include "lobby/special/SpecialDraw.h"
#include "lobby/stagemap/StageMap.h"
#include "platform/Log.h"
#include "save/DayChange.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/SaveCalls.h"

using namespace seize_ids;

SeizeWindowState& SeizeWindow() {
  static SeizeWindowState state;
  return state;
}

// File numbers start at 1 while cities start at 0: city 0 reads s1.btl and city 9 reads s10.btl.
void SeizeBattlePath(int city, char* out, int size) { std::snprintf(out, size, "battledata/seize/s%d.btl", city + 1); }

namespace {
constexpr int kCities = kSeizeCities;
// Where each city stands on the map (the centre of its button's picture).
constexpr int kCityX[kCities] = {110, 255, 400, 545, 690, 110, 255, 400, 545, 690};
constexpr int kCityY[kCities] = {170, 200, 170, 200, 170, 350, 320, 350, 320, 350};
}  // namespace

void SeizeCityCentre(int k, int* x, int* y) {
  // An index outside the table falls back to city 0, so both outputs are always written.
  const int c = k >= 0 && k < kCities ? k : 0;
  *x = kCityX[c];
  *y = kCityY[c];
}

namespace {
constexpr int kConquerEffect = 11;
constexpr int kDailySeize = 3, kAchieveSeize = 4;

// Returns a reference, so assigning to City(k) changes g_SeizeInfo itself. The index is not
// checked; callers keep it within 0 to 9.
int& City(int k) { return g_SeizeInfo[0][k]; }

// The sheet holds one block of ten pictures per look: 4 to 13 for open, 14 to 23 for won, 24 to 33
// for conquered. City 2 uses 6, 16 or 26. A locked city shares the open picture, and DrawSeize
// darkens it.
int CityFrame(int k) {
  switch (City(k)) {
    case kCityWon: return 14 + k;
    case kCityConquered: return 24 + k;
    default: return 4 + k;
  }
}

void ShowCity(CUICtrl* ui, int k) {
  ui->SetImage(kCityFirst + k, kMapSlot, CityFrame(k));
  ui->SetEnable(kCityFirst + k, City(k) != kCityLocked ? 1 : 0);
}

// Leaves the city buttons disabled, as OpenDetail set them; a caller that stays on the map has to
// run ShowCity for them afterwards. LeaveSeize calls this whether or not the detail is open.
void CloseDetail(CLobby& lobby) {
  lobby.Ctrl()->Destroy(kStart);
  lobby.Ctrl()->Destroy(kCloseDetail);
  SeizeWindow().detail = false;
}

void EnterSeize(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  Pictures().LoadSprite(kMapSlot, "stage/seize", "stage/seize1");
  Pictures().LoadSprite(kConquerSlot, "stage/conquer");
  for (int k = 0; k < kCities; ++k) {
    // All ten buttons are created at the middle of the screen. The coordinates in kCityX and
    // kCityY do not position them; they serve the veil, the marker and SeizeCityCentre.
    ui->Create(UI_BUTTON, kCityFirst + k, 400, 240, 0, 0);
    ShowCity(ui, k);
  }
  SeizeWindow() = SeizeWindowState{};
  // A valid index is kept, so the marker stays on the city last tapped or fought when the window
  // opens again.
  if (g_CurSeizeIdx < 0 || g_CurSeizeIdx >= kCities) g_CurSeizeIdx = 0;
}

void LeaveSeize(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (int k = 0; k < kCities; ++k) ui->Destroy(kCityFirst + k);
  CloseDetail(lobby);
  Pictures().UnloadSprite(kMapSlot);
  Pictures().UnloadSprite(kConquerSlot);
}

void ProcessSeize(CLobby&) {
  if (g_EffectCtrl) g_EffectCtrl->Process();
}

void OpenDetail(CLobby& lobby, int k) {
  char path[48];
  SeizeBattlePath(k, path, sizeof path);
  // DrawDetail takes the title and the enemy units from g_BattleInfo, so the file is loaded before
  // the detail is marked open.
  CBattleCtrl::Load(&g_BattleInfo, path);
  SeizeWindow().detail = true;
  SeizeWindow().city = k;
  CUICtrl* ui = lobby.Ctrl();
  ui->Create(UI_BUTTON, kStart, 330, 410, 0, 0);
  ui->SetImage(kStart, kConquerSlot, 7);
  ui->Create(UI_BUTTON, kCloseDetail, 470, 410, 0, 0);
  ui->SetImage(kCloseDetail, kConquerSlot, 8);
  // Keeps taps on the detail from reaching the cities beneath it.
  for (int c = 0; c < kCities; ++c) ui->SetEnable(kCityFirst + c, 0);
}

// A won city becomes conquered: the next one opens and becomes current, the reward box plays and
// pays when it ends.
void Conquer(CLobby& lobby, int k) {
  CUICtrl* ui = lobby.Ctrl();
  // Changing the state first means another tap on this city opens its detail instead of conquering
  // and paying again.
  City(k) = kCityConquered;
  ShowCity(ui, k);
  // Opens the next city only if it is still locked, so one that is already further along keeps its
  // state. Conquering city index 2 opens index 3; index 9 has no successor.
  if (k < kCities - 1 && City(k + 1) == kCityLocked) {
    City(k + 1) = kCityOpen;
    ShowCity(ui, k + 1);
    g_CurSeizeIdx = k + 1;
  }
  // Saved before the reward effect is created, so the conquest does not depend on the effect
  // running to its end.
  if (g_SaveCalls) {
    g_SaveCalls->SaveData();
    g_SaveCalls->SaveSeizeOpen();
  }
  if (g_EffectCtrl) g_EffectCtrl->Create(kConquerEffect, 400, 240, k, 0, 0);
  LOG_INFO("LOBBY", "seize: city %d conquered", k + 1);
}

// A negative entry is an empty place; one filled place is enough. A missing inventory counts as an
// empty party.
bool SeizePartyEmpty() {
  if (!g_Inventory) return true;
  for (int g : g_Inventory->m_SeizeParty)
    if (g >= 0) return false;
  return true;
}

void StartSeize(CLobby& lobby) {
  if (!BattleLimitsAllow(lobby)) return;
  if (g_SeizeToken <= 0) {
    lobby.Notice("<R>  <R>          오늘은 더이상 점령전을 이용하실수 없습니다. ");
    return;
  }
  if (SeizePartyEmpty()) {
    lobby.Notice("<R>  <R>            점령전에 참여할 장수를 배치하여 주세요. ");
    return;
  }
  char path[48];
  SeizeBattlePath(SeizeWindow().city, path, sizeof path);
  g_CurSeizeIdx = SeizeWindow().city;
  // From here on the battle is under way. The ticket and both counters are left alone on a failed
  // start, and they count attempts, not victories.
  if (!StartSpecialBattle(BATTLE_SEIZE, path)) return;
  --g_SeizeToken;
  ++g_daySuccCnt[kDailySeize];
  ++g_AchSuccCnt[kAchieveSeize];
  g_SaveAchieve = 1;
  if (g_SaveCalls) g_SaveCalls->SaveMission();
}

bool SeizeButton(CLobby& lobby, int id) {
  if (id >= kCityFirst && id < kCityFirst + kCities) {
    const int k = id - kCityFirst;
    g_CurSeizeIdx = k;
    if (City(k) == kCityWon) Conquer(lobby, k);
    else if (City(k) == kCityOpen || City(k) == kCityConquered) OpenDetail(lobby, k);
    return true;
  }
  if (id == kStart) {
    StartSeize(lobby);
    return true;
  }
  if (id == kCloseDetail) {
    CloseDetail(lobby);
    // OpenDetail disabled every city, so each one gets back the enabling that its state calls for.
    for (int k = 0; k < kCities; ++k) ShowCity(lobby.Ctrl(), k);
    return true;
  }
  return false;
}

void DrawDetail(CLobby& lobby) {
  const int k = SeizeWindow().city;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 176);
  DrawSpecialPanel(150, 70, 500, 370, g_BattleInfo.title);
  char text[96];
  std::snprintf(text, sizeof text, "제 %d 성", k + 1);
  SpecialText(text, 180, 124, 18, 0, 96, 50, 20);
  SpecialText(g_SeizeToken > 0 ? "" : "입장권 없음", 620, 124, 16, 2, 200, 40, 30);
  SpecialText("적 장수", 180, 156, 16, 0, 96, 50, 20);
  for (int i = 0; i < 5; ++i) {
    const int id = g_BattleInfo.unitId[0][i];
    const int x = 170 + 94 * i;
    // An unused enemy place is skipped but keeps its column, so the others do not shift.
    if (id == 0) continue;
    // The stored life has three cases: 0 is a fallen enemy, drawn grey; above 0 is printed as the
    // remaining life; a negative value prints no life at all.
    const bool dead = g_enemyLife[k][i] == 0;
    DrawSpecialRow(x, 178, 88, 54, !dead);
    SpecialText(SpecialUnitName(id), x + 44, 186, 16, 1, dead ? 120 : 60, dead ? 110 : 40, dead ? 100 : 20);
    if (dead) {
      g_Grp->FillRectAlpha(x, 178, 88, 54, 60, 60, 60, 120);
      SpecialText("사망", x + 44, 208, 18, 1, 230, 40, 30);
    } else if (g_enemyLife[k][i] > 0) {
      std::snprintf(text, sizeof text, "생명 %d", g_enemyLife[k][i]);
      SpecialText(text, x + 44, 208, 14, 1, 150, 40, 30);
    }
  }
  SpecialText("점령전 부대", 180, 250, 16, 0, 96, 50, 20);
  for (int p = 0; p < 5 && g_Inventory; ++p) {
    const int x = 170 + 94 * p;
    const int g = g_Inventory->m_SeizeParty[p];
    const _GETUNIT* u = g >= 0 ? g_Inventory->GetUnit(g) : nullptr;
    DrawSpecialRow(x, 272, 88, 54, u != nullptr);
    if (!u) continue;
    SpecialText(SpecialUnitName(u->unitNum), x + 44, 280, 16, 1, 60, 40, 20);
    // The bound keeps g inside m_SeizeLife. A negative life, or an index past the bound, shows the
    // level instead; a life of 0 is still printed as a life.
    const int life = g < kGetUnitMax ? g_Inventory->m_SeizeLife[g] : -1;
    if (life < 0) std::snprintf(text, sizeof text, "Lv.%d", u->level);
    else std::snprintf(text, sizeof text, "생명 %d", life);
    SpecialText(text, x + 44, 302, 14, 1, 136, 69, 38);
  }
  lobby.Ctrl()->Draw(kStart);
  lobby.Ctrl()->Draw(kCloseDetail);
}

void DrawSeize(CLobby& lobby) {
  if (!g_Grp) return;
  g_Grp->FillRect(0, 0, 800, 480, 60, 44, 28, 255);
  g_Grp->FillRect(10, 60, 780, 410, 150, 170, 120, 255);
  g_Grp->FillRect(10, 60, 780, 40, 140, 40, 30, 255);
  SpecialText("점령전: 성을 차례로 점령하세요", 30, 66, 20, 0, 255, 240, 200);
  CUICtrl* ui = lobby.Ctrl();
  for (int k = 0; k < kCities; ++k) {
    ui->Draw(kCityFirst + k);
    if (City(k) == kCityLocked) g_Grp->FillRectAlpha(kCityX[k] - 32, kCityY[k] - 32, 64, 64, 0, 0, 0, 120);
  }
  // The current city's marker bobs above it.
  const int c = g_CurSeizeIdx >= 0 && g_CurSeizeIdx < kCities ? g_CurSeizeIdx : 0;
  // Moves the marker down one pixel every 4 ticks through 0 to 5, then back to the top: a timer of
  // 22 gives 5, and 24 gives 0. Its lower edge stays at least 37 pixels above the city's centre,
  // clear of the 64-pixel square around it.
  const int bob = (g_ProcTimer / 4) % 6;
  g_Grp->FillRect(kCityX[c] - 8, kCityY[c] - 56 + bob, 16, 14, 230, 40, 30, 255);
  DrawTickets(g_SeizeToken, kSeizeTokens, 770, 68);
  if (g_SeizeToken <= 0) SpecialText("입장권이 없습니다", 770, 104, 16, 2, 200, 40, 30);
  if (SeizeWindow().detail) DrawDetail(lobby);
  // Drawn last so that the reward effect lies over the map and the detail.
  if (g_EffectCtrl) g_EffectCtrl->Draw();
}
}  // namespace

const LobbyScreen kSeizeWindow = {378,        "seize",     "점령전",     nullptr, 104, EnterSeize, LeaveSeize,
                                  ProcessSeize, DrawSeize, nullptr, SeizeButton, nullptr};
