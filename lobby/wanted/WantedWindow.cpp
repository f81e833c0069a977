// The wanted window: region tabs, the two targets of the chosen region with their catches, the
// recruit buttons, and the reveal of a general just recruited.
#include <cstdio>

#include "battle/BattleGlobals.h"
#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/special/SpecialDraw.h"
#include "lobby/wanted/WantedHunt.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/WantedRules.h"

using namespace wanted_ids;

// The one state shared by the window and the map. It is built at the first call and outlives both,
// so a pointer left in it after an unload would still be seen by the next drawing.
WantedHuntState& WantedHunt() {
  static WantedHuntState state;
  return state;
}

// Only the region is counted from 1: region 0 with target 1 gives "w1_1.btl". A path longer than
// size - 1 characters is cut, so the buffer must hold the whole name.
void WantedBattlePath(int region, int target, char* out, int size) {
  std::snprintf(out, size, "battledata/wanted/w%d_%d.btl", region + 1, target);
}

namespace {
constexpr int kTabY = 116, kTabStep = 96, kTabFirstX = 160;
// Centres of the two rows. Each row is 80 high, so they cover 156 to 236 and 248 to 328, with 12
// pixels between them.
constexpr int kRowY[kWantedTargets] = {196, 288};
constexpr int kTargetX = 330, kRecruitX = 462, kCatchX = 560, kFaceX = 648;
constexpr int kFaceBox = 68;
constexpr int kAdditive = 0x1000000;
const char* const kRegionNames[kWantedRegions] = {"황건적의 난", "반동탁 연합", "군웅할거", "적벽대전", "한중공방", "오장원"};

int ClampedTab() { return g_WantedTab >= 0 && g_WantedTab < kWantedRegions ? g_WantedTab : 0; }

// faceUnit remembers which unit the slot was loaded for, so SetWantedTab may call this at each
// refresh without loading again. The old face is unloaded before its pointer is overwritten.
void LoadFace(WantedHuntState& s, int t, int unit) {
  if (s.faceUnit[t] == unit) return;
  if (s.face[t]) Pictures().UnloadImage(s.face[t]);
  char name[32];
  std::snprintf(name, sizeof name, "face/rect/%d", unit);
  s.face[t] = Pictures().LoadImage(name);
  s.faceUnit[t] = unit;
}

// Sets faceUnit to -1 along with the pointer. With the old unit left there, LoadFace would take
// the slot as filled and the face would stay empty.
void DropFaces(WantedHuntState& s) {
  for (int t = 0; t < kWantedTargets; ++t) {
    if (s.face[t]) Pictures().UnloadImage(s.face[t]);
    s.face[t] = nullptr;
    s.faceUnit[t] = -1;
  }
}

void EnterWanted(CLobby& lobby) {
  // What a window left before a battle was given back when the battle started.
  WantedHuntState& s = WantedHunt();
  // The assignment forgets the pointers without unloading anything, so the pictures must have been
  // given back earlier, by the leave handlers or by ReleaseWantedPictures. It has to come before
  // the loads below.
  s = WantedHuntState{};
  Pictures().LoadSprite(kSheetSlot, "reward/reward");
  LoadRevealPictures(s.reveal);
  CUICtrl* ui = lobby.Ctrl();
  for (int r = 0; r < kWantedRegions; ++r)
    ui->Create(UI_BUTTON, kTabFirst + r, static_cast<float>(kTabFirstX + kTabStep * r), kTabY, 0, 0);
  for (int t = 0; t < kWantedTargets; ++t) {
    ui->Create(UI_BUTTON, kTarget0 + t, kTargetX, static_cast<float>(kRowY[t]), 0, 0);
    ui->SetImage(kTarget0 + t, kSheetSlot, 13 + t);
    ui->Create(UI_BUTTON, kRecruit0 + t, kRecruitX, static_cast<float>(kRowY[t]), 0, 0);
    ui->SetImage(kRecruit0 + t, kSheetSlot, 17 + t);
  }
  // A saved region that is not open (or out of range) falls back to the first.
  if (!WantedRegionOpen(ClampedTab())) g_WantedTab = 0;
  // Comes after the buttons are created and the sheet is loaded, since it sets the images and
  // enabled states of those buttons and loads both faces.
  SetWantedTab(lobby, ClampedTab());
  LOG_DEBUG("WANTED", "window open, region %d, %d tickets", g_WantedTab, g_WantedCnt);
}

// Gives back what EnterWanted and SetWantedTab took. The event picture and the region map are not
// touched here; LeaveMap unloads them.
void LeaveWanted(CLobby& lobby) {
  WantedHuntState& s = WantedHunt();
  CUICtrl* ui = lobby.Ctrl();
  for (int id = kTabFirst; id <= kRecruit1; ++id) ui->Destroy(id);
  DropFaces(s);
  FreeRevealPictures(s.reveal);
  Pictures().UnloadSprite(kSheetSlot);
}

void ProcessWanted(CLobby&) {
  WantedHuntState& s = WantedHunt();
  StepReveal(s.reveal);
  // Runs through 0..19 and starts again; DrawWanted makes the glow of the chosen tab from it.
  s.pulse = (s.pulse + 1) % 20;
}

// A negative unit means that nobody was recruited, and nothing changes. Otherwise the reveal and
// the rest flag are set first and SetWantedTab runs last, because it reads both to decide which
// buttons answer.
void Recruit(CLobby& lobby, int target) {
  const int region = ClampedTab();
  const int unit = RecruitWanted(region, target);
  if (unit < 0) return;
  WantedHuntState& s = WantedHunt();
  // The grade for the reveal is read from the last entry of the inventory. Without an inventory or
  // an entry it is shown as 0.
  const int owned = g_Inventory ? g_Inventory->m_GetUnitCnt - 1 : -1;
  const _GETUNIT* u = g_Inventory ? g_Inventory->GetUnit(owned) : nullptr;
  ShowReveal(s.reveal, unit, u ? u->grade : 0);
  if (target == 1) s.recruit1Used = true;
  SetWantedTab(lobby, region);
  LOG_INFO("WANTED", "general %d recruited frame %d", unit, g_FrameNumber);
}

// While a reveal is up it uses every touch, even one that RevealTakesTouch does not accept yet.
// Closing it calls SetWantedTab again, because the buttons were disabled for as long as it was
// shown.
bool WantedTouch(CLobby& lobby, int, int) {
  WantedHuntState& s = WantedHunt();
  if (!s.reveal.shown) return false;
  if (RevealTakesTouch(s.reveal)) {
    s.reveal.shown = false;
    SetWantedTab(lobby, ClampedTab());
    LOG_DEBUG("WANTED", "reveal closed frame %d", g_FrameNumber);
  }
  return true;
}

bool WantedButton(CLobby& lobby, int id) {
  WantedHuntState& s = WantedHunt();
  // Under a reveal the window's own buttons and Back are swallowed, so Back cannot close the
  // window before the reveal has been dismissed by a touch.
  if (s.reveal.shown) return id == lobby_ctrl::kBack || (id >= kTabFirst && id <= kRecruit1);
  if (id >= kTabFirst && id < kTabFirst + kWantedRegions) {
    if (!WantedRegionOpen(id - kTabFirst)) return true;
    g_WantedTab = id - kTabFirst;
    // The rest belongs to the region just left, so it ends before SetWantedTab works out the
    // buttons of the new one.
    s.recruit1Used = false;
    SetWantedTab(lobby, g_WantedTab);
    return true;
  }
  switch (id) {
    case kTarget0:
    case kTarget1:
      if (!WantedTargetOpen(ClampedTab(), id - kTarget0)) return true;
      // Set before the map opens, because the map's Target() reads it for the bar text and for the
      // battle path.
      g_SelectThief = id - kTarget0;
      lobby.OpenOverlay(kMapWindow);
      lobby.Notice("<R>  <R>이 지역 어딘가의 도시에 현상범이 숨어 있습니다.<R>제한 횟수 내에 지역을 탐색하여 현상범을 처단하세요!");
      return true;
    case kRecruit0: Recruit(lobby, 0); return true;
    case kRecruit1: Recruit(lobby, 1); return true;
    case lobby_ctrl::kBack: g_WantedState = 0; return false;  // the window closes
    default: return false;
  }
}

void DrawTargetRow(CLobby& lobby, int region, int t) {
  WantedHuntState& s = WantedHunt();
  const int y = kRowY[t];
  const bool open = WantedTargetOpen(region, t);
  DrawSpecialRow(112, y - 40, 584, 80, open);
  SpecialText(SpecialUnitName(WantedUnit(region, t)), 126, y - 30, 20, 0, 96, 50, 20);
  SpecialText(open ? (t == 0 ? "현상금 표적" : "거물 표적") : "보통 난이도 개방 필요", 126, y + 2, 14, 0,
              open ? 136 : 170, open ? 69 : 60, open ? 38 : 50);
  CUICtrl* ui = lobby.Ctrl();
  ui->Draw(kTarget0 + t);
  ui->Draw(kRecruit0 + t);
  // A button that does not answer gets a grey layer over its 120 by 44 area. The enabled state set
  // by SetWantedTab decides this, so both buttons also turn grey under a reveal.
  if (!ui->GetEnable(kTarget0 + t)) g_Grp->FillRectAlpha(kTargetX - 60, y - 22, 120, 44, 60, 60, 60, 140);
  if (!ui->GetEnable(kRecruit0 + t)) g_Grp->FillRectAlpha(kRecruitX - 60, y - 22, 120, 44, 60, 60, 60, 140);
  char text[16];
  std::snprintf(text, sizeof text, "%d/%d", WantedCatches(region, t), kWantedCatchesToRecruit);
  SpecialText("체포", kCatchX, y - 28, 14, 1, 136, 69, 38);
  SpecialText(text, kCatchX, y - 8, 22, 1, 150, 40, 30);
  // The face, clipped to its box.
  const int left = kFaceX - kFaceBox / 2, top = y - kFaceBox / 2;
  g_Grp->FillRect(left - 3, top - 3, kFaceBox + 6, kFaceBox + 6, 136, 69, 38, 255);
  // The face may be larger than its box, so drawing is limited to 68 by 68 pixels: for the first
  // row, from 614, 162. The clip must end before the next drawing, or that would be cut as well.
  g_Grp->SetClip(left, top, kFaceBox, kFaceBox);
  if (s.face[t]) g_Grp->DrawImage3(s.face[t], kFaceX, y + 2, 1.1f, 1.1f, 0, 4);
  g_Grp->EndClip();
  if (!open) g_Grp->FillRectAlpha(left, top, kFaceBox, kFaceBox, 40, 40, 40, 150);
}

void DrawWanted(CLobby& lobby) {
  if (!g_Grp) return;
  WantedHuntState& s = WantedHunt();
  const int region = ClampedTab();
  lobby.DrawBaseBackGround(kSheetSlot, 0);
  CUICtrl* ui = lobby.Ctrl();
  for (int r = 0; r < kWantedRegions; ++r) {
    ui->Draw(kTabFirst + r);
    const int x = kTabFirstX + kTabStep * r;
    if (r == region) {
      // The chosen tab glows, brighter and dimmer over twenty frames.
      const int glow = s.pulse < 10 ? s.pulse : 20 - s.pulse;
      // The glow climbs from 0 to 10 and falls back: pulse 5 and pulse 15 both give 5, hence a
      // strength of 40 + 60 = 100. The range is 40 to 160.
      g_Grp->SpriteBlt2(kSheetSlot, 7 + r, x, kTabY, 40 + 12 * glow, kAdditive, 0, 0);
    } else if (!ui->GetEnable(kTabFirst + r)) {
      g_Grp->FillRectAlpha(x - 45, kTabY - 18, 90, 36, 40, 40, 40, 150);
    }
  }
  for (int t = 0; t < kWantedTargets; ++t) DrawTargetRow(lobby, region, t);
  char text[48];
  std::snprintf(text, sizeof text, "오늘 남은 추적 %d/%d", g_WantedCnt, kWantedDailyTickets);
  SpecialText(text, 400, 344, 18, 1, 255, 230, 160);
  SpecialText("다섯 번 체포한 현상범은 장수로 등용할 수 있습니다", 400, 374, 14, 1, 240, 220, 190);
  if (s.reveal.shown) DrawReveal(s.reveal);
}
}  // namespace

// ApplyEvent calls this when the battle starts. Each pointer is cleared after its unload, so the
// draw functions skip the pictures and a later leave handler does not unload them again.
void ReleaseWantedPictures() {
  WantedHuntState& s = WantedHunt();
  DropFaces(s);
  FreeRevealPictures(s.reveal);
  if (s.picture) Pictures().UnloadImage(s.picture);
  if (s.regionMap) Pictures().UnloadImage(s.regionMap);
  s.picture = s.regionMap = nullptr;
  s.pictureShown = false;
}

const char* WantedRegionName(int region) { return kRegionNames[region >= 0 && region < kWantedRegions ? region : 0]; }

// The single place that decides which buttons answer; call it after a change to the region, the
// reveal or recruit1Used. It does not write g_WantedTab, so the caller has to store a new region
// itself.
void SetWantedTab(CLobby& lobby, int region) {
  WantedHuntState& s = WantedHunt();
  const int r = region >= 0 && region < kWantedRegions ? region : 0;
  CUICtrl* ui = lobby.Ctrl();
  const bool idle = !s.reveal.shown;
  for (int k = 0; k < kWantedRegions; ++k) {
    // The chosen tab takes its image from 7 on and the others from 1 on: with region 2 chosen, tab
    // 2 shows image 9 and tab 3 shows image 4.
    ui->SetImage(kTabFirst + k, kSheetSlot, (k == r ? 7 : 1) + k);
    ui->SetEnable(kTabFirst + k, idle && WantedRegionOpen(k) ? 1 : 0);
  }
  for (int t = 0; t < kWantedTargets; ++t) {
    ui->SetEnable(kTarget0 + t, idle && WantedTargetOpen(r, t) ? 1 : 0);
    // Only the second target's button rests; the first stays enabled for as long as
    // WantedCanRecruit allows it.
    const bool rests = t == 1 && s.recruit1Used;
    ui->SetEnable(kRecruit0 + t, idle && !rests && WantedCanRecruit(r, t) ? 1 : 0);
    LoadFace(s, t, WantedUnit(r, t));
  }
}

const LobbyScreen kWantedWindow = {382,           "wanted",    "현상범 토벌", nullptr,     104,         EnterWanted, LeaveWanted,
                                   ProcessWanted, DrawWanted,  WantedTouch,   WantedButton, nullptr};
