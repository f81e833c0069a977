// The stage map: entering and leaving, the map of a world and difficulty, choosing a stage, the
// world arrows and the difficulty list, the detail panel and the back key's order.
#include <cstdio>

#include "battle/BattleCtrl.h"
#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/formation/Deck.h"
#include "lobby/stagemap/StageMap.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Profile.h"

namespace {
// The info sheet is only drawn from here: this screen neither loads nor unloads it, unlike the
// icon, name, title and campaign sheets that LeaveStageMap releases.
constexpr int kInfoSheet = 27, kReadySheet = 28, kIconSheet = 31, kTitleSheet = 61, kNameSheet = 87;
// The stage buttons take ids 300 to 309, and StageMapButton turns an id back into a stage by
// subtracting kStageFirst, so no other control may use that range.
constexpr int kBattlePop = 299, kStageFirst = 300, kPrevWorld = 311, kNextWorld = 312, kCloseDetail = 313;
const char* const kDifficultyNames[kStageDifficulties] = {"쉬움", "보통", "어려움"};

// The difficulty list: the toggle box and, when open, one row per difficulty above it.
constexpr int kListLeft = 526, kListTop = 421, kListW = 185, kListH = 30;
// Row tops lie kRowH apart, giving 352..375, 376..399 and 400..423. The last three pixels of the
// easy row overlap the box at 421, which wins because DifficultyTouch tests it first.
constexpr int kRowTop[kStageDifficulties] = {400, 376, 352};  // easy, normal, hard
constexpr int kRowH = 24;

void Save() {
  if (g_FileManager) g_FileManager->SaveData();
}

// Brings the saved selection back into range before it indexes g_ClearStar and the difficulty
// names, which have no check of their own. A bad value falls back to 0, not to the nearest valid
// one.
void Clamp() {
  if (g_SelectLevel < 0 || g_SelectLevel >= kStageDifficulties) g_SelectLevel = 0;
  if (g_CurPlayPage < 0 || g_CurPlayPage >= kStageWorlds) g_CurPlayPage = 0;
  if (g_CurPlayIdx < 0 || g_CurPlayIdx >= kStagesPerWorld) g_CurPlayIdx = 0;
}

// Turning the map on enables only stages with a nonzero clear value. The arrows come on
// regardless, since PreviousWorld and NextWorld decide themselves whether there is anywhere to go.
void EnableMap(CLobby& lobby, bool on) {
  CUICtrl* ui = lobby.Ctrl();
  for (int i = 0; i < kStagesPerWorld; ++i)
    ui->SetEnable(kStageFirst + i, on && StageClear(g_SelectLevel, g_CurPlayPage, i) != 0 ? 1 : 0);
  ui->SetEnable(kPrevWorld, on ? 1 : 0);
  ui->SetEnable(kNextWorld, on ? 1 : 0);
}

// The redraw reads the selection from the globals, so they are set first. Callers pass values
// already in range, because the save happens before SetMapStage clamps.
void ShowWorld(CLobby& lobby, int difficulty, int world, int stage) {
  g_SelectLevel = difficulty;
  g_CurPlayPage = world;
  g_CurPlayIdx = stage;
  Save();
  SetMapStage(lobby);
}

// Steps back to the last stage of the world before, crossing into the easier difficulty at world
// 0: difficulty 1, world 0 leads to difficulty 0, world 5, stage 9. Only that crossing needs the
// target stage to be open.
void PreviousWorld(CLobby& lobby) {
  if (g_CurPlayPage > 0) {
    ShowWorld(lobby, g_SelectLevel, g_CurPlayPage - 1, 9);
  } else if (g_SelectLevel > 0 && StageClear(g_SelectLevel - 1, kStageWorlds - 1, 9) != 0) {
    ShowWorld(lobby, g_SelectLevel - 1, kStageWorlds - 1, 9);
  }
}

// Moves on only when the first stage of the target is open. World 5 of difficulty 0 leads to world
// 0 of difficulty 1; otherwise the arrow does nothing.
void NextWorld(CLobby& lobby) {
  if (g_CurPlayPage < kStageWorlds - 1) {
    if (StageClear(g_SelectLevel, g_CurPlayPage + 1, 0) != 0) ShowWorld(lobby, g_SelectLevel, g_CurPlayPage + 1, 0);
  } else if (g_SelectLevel < kStageDifficulties - 1 && StageClear(g_SelectLevel + 1, 0, 0) != 0) {
    ShowWorld(lobby, g_SelectLevel + 1, 0, 0);
  }
}

// Switches the controls over to the panel. The stage buttons, arrows and plus buttons lie under it
// and are disabled, and DestroyDetail must undo each of these steps.
void CreateDetail(CLobby& lobby) {
  StageMapState& s = lobby.stageMap;
  CUICtrl* ui = lobby.Ctrl();
  s.detail = true;
  s.difficultyList = false;
  // EnterStageMap creates this button disabled; it answers only while the panel is up.
  ui->SetEnable(kBattlePop, 1);
  ui->SetEnable(lobby_ctrl::kBack, 0);
  EnableMap(lobby, false);
  for (int id = lobby_ctrl::kPlusFood; id <= lobby_ctrl::kPlusBrass; ++id) ui->SetEnable(id, 0);
  ui->Create(UI_BUTTON, kCloseDetail, 590, 108, 0, 0);
  ui->SetImage(kCloseDetail, kInfoSheet, 7);
}

void DestroyDetail(CLobby& lobby) {
  StageMapState& s = lobby.stageMap;
  CUICtrl* ui = lobby.Ctrl();
  s.detail = false;
  ui->Destroy(kCloseDetail);
  ui->SetEnable(kBattlePop, 0);
  ui->SetEnable(lobby_ctrl::kBack, 1);
  // Goes through EnableMap so that closed stages stay disabled.
  EnableMap(lobby, true);
  for (int id = lobby_ctrl::kPlusFood; id <= lobby_ctrl::kPlusBrass; ++id) ui->SetEnable(id, 1);
}

// A changed difficulty from the list (or a repeated tap on the box) : true when the touch was the list's.
bool DifficultyTouch(CLobby& lobby, int x, int y) {
  StageMapState& s = lobby.stageMap;
  // The box is tested before the rows, so it opens and closes the list whichever state the list is
  // in.
  if (x >= kListLeft && x <= kListLeft + kListW && y >= kListTop && y <= kListTop + kListH) {
    s.difficultyList = !s.difficultyList;
    return true;
  }
  // The right edge 685 is kListLeft plus the drawn row width of 159; the rows are narrower than
  // the box. A closed list lets the touch through.
  if (!s.difficultyList || x < kListLeft || x >= 685) return false;
  for (int d = 0; d < kStageDifficulties; ++d) {
    if (y < kRowTop[d] || y > kRowTop[d] + kRowH - 1) continue;
    s.difficultyList = false;
    // Tapping the current difficulty just closes the list. Another one keeps the world and stage
    // indexes and redraws; stages whose clear value is 0 there come up disabled.
    if (d != g_SelectLevel) {
      g_SelectLevel = d;
      SetMapStage(lobby);
    }
    return true;
  }
  return false;
}

// The screen rectangle of a frame drawn at (400, 240).
bool FrameRect(int slot, int frame, int* left, int* top, int* w, int* h) {
  const SpriteFrame* f = g_Grp ? g_Grp->GetFrame(slot, frame) : nullptr;
  // On failure the outputs stay untouched, so the caller has to skip the icon.
  if (!f) return false;
  *left = 400 - f->v[4];
  *top = 240 - f->v[5];
  *w = f->v[2];
  *h = f->v[3];
  return true;
}

// Every icon is drawn at the same point (400, 240) and its frame's own offset puts it in place.
// The stars, the selection frame and the marker therefore take their position from FrameRect.
void DrawStageIcons(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (int i = 0; i < kStagesPerWorld; ++i) {
    const int id = kStageFirst + i;
    const int clear = StageClear(g_SelectLevel, g_CurPlayPage, i);
    int left = 0, top = 0, w = 0, h = 0;
    if (!FrameRect(kIconSheet, i, &left, &top, &w, &h)) continue;
    // A closed stage is drawn dimmed straight from the sheet, not through its button, and gets no
    // stars, selection frame or marker.
    if (clear == 0) {
      g_Grp->SpriteBlt2(kIconSheet, i, 400, 240, 120, 0, 0, 0);
      continue;
    }
    ui->Draw(id);
    const int stars = g_ClearStar[g_SelectLevel][g_CurPlayPage][i];
    for (int k = 0; k < 3; ++k) {
      // Three stars 26 pixels apart, centred under the icon: with left 100 and width 60 they stand
      // at 104, 130 and 156.
      const int sx = left + w / 2 - 26 + 26 * k;
      if (k < stars) g_Grp->SpriteBlt(kIconSheet, 10, sx, top + h + 10);
      else g_Grp->SpriteBlt2(kCampaignSheet, 4, sx, top + h + 10, 90, 0, 0, 0);
    }
    if (i == g_CurPlayIdx) g_Grp->DrawRect(left - 4, top - 4, w + 8, h + 8, 255, 240, 160, 3);
    if (i == lobby.stageMap.newest) {
      // The newest open stage: a bobbing marker above its icon.
      const int bob = (g_ProcTimer / 6) % 6;
      // The bob climbs one pixel every six ticks, from 0 to 5, then drops back: timer 35 gives 5,
      // timer 36 gives 0. The narrow lower block starts where the upper one ends, at top - 10, so
      // both move as one arrow.
      g_Grp->FillRect(left + w / 2 - 9, top - 22 - bob, 18, 12, 230, 60, 40, 255);
      g_Grp->FillRect(left + w / 2 - 4, top - 10 - bob, 8, 6, 230, 60, 40, 255);
    }
  }
}

void DrawDifficultyList(CLobby& lobby) {
  const StageMapState& s = lobby.stageMap;
  g_Grp->FillRectAlpha(kListLeft, kListTop, kListW, kListH, 40, 24, 10, 220);
  g_Grp->DrawRect(kListLeft, kListTop, kListW, kListH, 214, 172, 90, 2);
  if (s.difficultyList) {
    for (int d = 0; d < kStageDifficulties; ++d) {
      const bool on = d == g_SelectLevel;
      // The width 159 must match the right edge 685 that DifficultyTouch accepts.
      g_Grp->FillRectAlpha(kListLeft, kRowTop[d], 159, kRowH, on ? 120 : 60, on ? 80 : 40, 20, 230);
      g_Grp->DrawRect(kListLeft, kRowTop[d], 159, kRowH, 214, 172, 90, 1);
    }
  }
  if (!g_Font) return;
  g_Font->SetSize(16);
  char text[48];
  std::snprintf(text, sizeof text, "난이도: %s %s", kDifficultyNames[g_SelectLevel], s.difficultyList ? "▼" : "▲");
  g_Font->DrawText(text, kListLeft + kListW / 2, kListTop + 21, 1, 255, 240, 200, 255);
  if (!s.difficultyList) return;
  g_Font->SetSize(14);
  for (int d = 0; d < kStageDifficulties; ++d) {
    // The first stage stands for the whole difficulty: while it is closed the name is grey.
    const bool open = StageClear(d, 0, 0) != 0;
    g_Font->DrawText(kDifficultyNames[d], kListLeft + 80, kRowTop[d] + 17, 1, open ? 255 : 150, open ? 255 : 150,
                     open ? 255 : 150, 255);
  }
}

void DrawDetail(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  // Darkens the map already drawn; the panel and its two buttons must follow, or they would be
  // dimmed too.
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 120);
  g_Grp->SpriteBlt(kInfoSheet, 0, 400, 240);
  ui->Draw(kBattlePop);
  ui->Draw(kCloseDetail);
  if (!g_Font) return;
  char text[160];
  g_Font->SetSize(20);
  std::snprintf(text, sizeof text, "%s", g_BattleInfo.title);
  g_Font->DrawText(text, 400, 150, 1, 255, 240, 200, 255);
  g_Font->SetSize(16);
  // Draws the description that LoadStageBattleInfo laid out in the font, so that call has to come
  // before the panel is shown.
  g_Font->DrawTextFiled(235, 175, 0);
  std::snprintf(text, sizeof text, "소모 식량: %d", static_cast<int>(g_BattleInfo.food));
  g_Font->DrawText(text, 235, 300, 0, 170, 230, 140, 255);
  std::snprintf(text, sizeof text, "경험치 %d   엽전 %d", static_cast<int>(g_BattleInfo.exp),
                static_cast<int>(g_BattleInfo.coin));
  g_Font->DrawText(text, 565, 300, 2, 255, 230, 150, 255);
}

// Builds the screen in a fixed order: state, pictures and controls first, then the selection, and
// SetMapStage last because it gives images to the buttons created here.
void EnterStageMap(CLobby& lobby) {
  StageMapState& s = lobby.stageMap;
  // This overwrites the image pointers without unloading them; it relies on LeaveStageMap having
  // released them.
  s = StageMapState{};
  BattlePop().open = false;
  s.complete = Pictures().LoadImage("achieve/achcomplete");
  s.back = Pictures().LoadImage("stage/back");
  Pictures().LoadSprite(kNameSheet, "stagename/namebg");
  Pictures().LoadSprite(kTitleSheet, "stage/maptitle");
  Pictures().LoadSprite(kCampaignSheet, "stage/campaign");
  CUICtrl* ui = lobby.Ctrl();
  ui->Create(UI_BUTTON, kBattlePop, 400, 362, 0, 0);
  ui->SetImage(kBattlePop, kInfoSheet, 1);
  ui->SetEnable(kBattlePop, 0);
  // The arrows and stage buttons get no image yet, as their sheet depends on the world and
  // SetMapStage loads it.
  ui->Create(UI_BUTTON, kPrevWorld, 400, 240, 0, 0);
  ui->Create(UI_BUTTON, kNextWorld, 400, 240, 0, 0);
  for (int i = 0; i < kStagesPerWorld; ++i) ui->Create(UI_BUTTON, kStageFirst + i, 400, 240, 0, 0);
  // Back from a won last stage of a world: the world (or difficulty) it opened is shown.
  Clamp();
  if (g_WorldClear == 1 && g_CurPlayIdx == 9 && g_CurPlayPage < kStageWorlds - 1 &&
      StageClear(g_SelectLevel, g_CurPlayPage + 1, 0) != 0) {
    // g_WorldClear is left set on purpose here: SetMapStage still needs it to start the
    // announcement, and Announce clears it.
    g_CurPlayPage += 1;
    g_CurPlayIdx = 0;
  } else if ((g_WorldClear == 2 || g_WorldClear == 3) && StageClear(g_WorldClear - 1, 0, 0) != 0) {
    // Values 2 and 3 name the difficulty counted from one, so 2 selects index 1 and 3 selects
    // index 2.
    g_SelectLevel = g_WorldClear - 1;
    g_CurPlayPage = 0;
    g_CurPlayIdx = 0;
  }
  SetMapStage(lobby);
}

void LeaveStageMap(CLobby& lobby) {
  StageMapState& s = lobby.stageMap;
  CUICtrl* ui = lobby.Ctrl();
  if (s.popup) FreeBattlePop(lobby);
  // The close button goes as well, since the screen can be left with the detail panel open.
  for (int id : {kBattlePop, kPrevWorld, kNextWorld, kCloseDetail}) ui->Destroy(id);
  for (int i = 0; i < kStagesPerWorld; ++i) ui->Destroy(kStageFirst + i);
  for (Sprite** image : {&s.map, &s.back, &s.complete, &s.worldName, &s.win}) {
    if (*image) Pictures().UnloadImage(*image);
    *image = nullptr;
  }
  for (int slot : {kIconSheet, kNameSheet, kTitleSheet, kCampaignSheet}) Pictures().UnloadSprite(slot);
  // The plus buttons are not created by this screen, so an open panel must not leave them disabled
  // for the next one.
  for (int id = lobby_ctrl::kPlusFood; id <= lobby_ctrl::kPlusBrass; ++id) ui->SetEnable(id, 1);
  s.detail = s.popup = false;
}

void ProcessStageMap(CLobby& lobby) { StarChestProcess(lobby); }

// Paints from back to front: map, title, chests, icons, arrows, then the popup or the panel, and
// the top bar. The star dialog and the banner come last because they cover everything.
void DrawStageMap(CLobby& lobby) {
  if (!g_Grp) return;
  StageMapState& s = lobby.stageMap;
  CUICtrl* ui = lobby.Ctrl();
  if (s.map) g_Grp->DrawImage(s.map, 0, 0, 0, 0);
  if (!s.popup) g_Grp->SpriteBlt(kTitleSheet, g_CurPlayPage + 1, 400, 78);
  // The chests stand in a column the icons of some worlds cross: the icons stay on top.
  DrawStarChests(lobby);
  DrawStageIcons(lobby);
  ui->Draw(kPrevWorld);
  ui->Draw(kNextWorld);
  if (!s.popup) DrawDifficultyList(lobby);
  if (s.popup) {
    DrawBattlePop(lobby);
  } else if (s.detail) {
    DrawDetail(lobby);
  }
  lobby.DrawTop(100);
  DrawStarDialog(lobby);
  DrawWorldBanner(lobby);
}

// Asks the layers from the top down: star dialog and announcement, battle popup, detail panel,
// difficulty list. True ends the touch here; with the panel up false is returned so that its
// buttons can still get it.
bool StageMapTouch(CLobby& lobby, int x, int y) {
  StageMapState& s = lobby.stageMap;
  if (StarChestTouch(lobby, x, y)) return true;
  if (s.popup) return BattlePopTouch(lobby, x, y);
  if (s.detail) return false;
  return DifficultyTouch(lobby, x, y);
}

bool StageMapRelease(CLobby& lobby, int x, int y) {
  if (lobby.stageMap.popup) BattlePopRelease(lobby, x, y);
  return false;  // the table still sees the release (the list's scroll)
}

bool StageMapButton(CLobby& lobby, int id) {
  StageMapState& s = lobby.stageMap;
  if (id == lobby_ctrl::kBack) {
    // Back closes one layer at a time. A popup opened from the detail panel returns to the panel,
    // and the next press closes that.
    if (s.popup) {
      FreeBattlePop(lobby);
      if (s.popupFromDetail) CreateDetail(lobby);
      return true;
    }
    if (s.detail) {
      DestroyDetail(lobby);
      return true;
    }
    return false;  // the frame leaves the map
  }
  if (id >= kStageFirst && id < kStageFirst + kStagesPerWorld) {
    if (s.detail || s.popup) return true;
    g_CurPlayIdx = id - kStageFirst;
    Save();
    // The panel shows g_BattleInfo, so the stage is loaded before the panel is created.
    LoadStageBattleInfo(g_CurPlayIdx);
    CreateDetail(lobby);
    return true;
  }
  switch (id) {
    case kCloseDetail:
      if (s.detail) DestroyDetail(lobby);
      return true;
    case kBattlePop:
      if (!s.detail) return true;
      // The panel is closed first, which switches the map controls back on, and only then is the
      // popup created. The flag lets the back key find its way to the panel again.
      DestroyDetail(lobby);
      s.popupFromDetail = true;
      CreateBattlePop(lobby);
      return true;
    case kPrevWorld: PreviousWorld(lobby); return true;
    case kNextWorld: NextWorld(lobby); return true;
    default: break;
  }
  if (s.popup) return BattlePopButton(lobby, id);
  return false;
}
}  // namespace

const LobbyScreen kBattleReadyScreen = {100,          "battleready",  "전장",        "bg_battle",
                                        0,            EnterStageMap,  LeaveStageMap, ProcessStageMap,
                                        DrawStageMap, StageMapTouch,  StageMapButton, nullptr,
                                        nullptr,      StageMapRelease};

// Returns a reference, so callers may also write progress. An index out of range gets a shared
// dummy reset to 0 each time: it reads as closed, and a write to it never reaches g_ClearInfo.
int& StageClear(int difficulty, int world, int stage) {
  static int none = 0;
  if (difficulty < 0 || difficulty >= kStageDifficulties || world < 0 || world >= kStageWorlds || stage < 0 ||
      stage >= kStagesPerWorld) {
    none = 0;
    return none;
  }
  return g_ClearInfo[difficulty][world][stage];
}

// Takes a stage counted from 0, while the file path and g_StageNum count from 1: stage 9 loads
// number 10. The description is laid out here once, 330 wide, for DrawDetail.
void LoadStageBattleInfo(int stage) {
  if (stage < 0 || stage >= kStagesPerWorld) stage = 0;
  char path[64];
  MakeStageFilePath(path, sizeof path, g_SelectLevel, g_CurPlayPage, stage + 1);
  CBattleCtrl::Load(&g_BattleInfo, path);
  g_StageNum = stage + 1;
  if (g_Font) {
    g_Font->SetSize(16);
    g_Font->CreateTextFiled(g_BattleInfo.desc, 330, 255, 255, 255, 0);
  }
}

// Rebuilds the map from g_SelectLevel, g_CurPlayPage and g_CurPlayIdx, so it has to run after any
// change to them, and only while the buttons exist.
void SetMapStage(CLobby& lobby) {
  StageMapState& s = lobby.stageMap;
  CUICtrl* ui = lobby.Ctrl();
  Clamp();
  char name[48];
  std::snprintf(name, sizeof name, "stage/icon%d", g_CurPlayPage + 1);
  Pictures().LoadSprite(kIconSheet, "stage/icon", name);
  if (s.map) Pictures().UnloadImage(s.map);
  std::snprintf(name, sizeof name, "stage/s%d_%d", g_CurPlayPage + 1, g_SelectLevel + 1);
  s.map = Pictures().LoadImage(name);
  ui->SetImage(kPrevWorld, kIconSheet, 32);
  ui->SetImage(kNextWorld, kIconSheet, 33);
  s.newest = -1;
  for (int i = 0; i < kStagesPerWorld; ++i) {
    ui->SetImage(kStageFirst + i, kIconSheet, i);
    const int clear = StageClear(g_SelectLevel, g_CurPlayPage, i);
    // An open panel or popup keeps the stages disabled even when the map is redrawn beneath it.
    ui->SetEnable(kStageFirst + i, clear != 0 && !s.detail && !s.popup ? 1 : 0);
    // The last stage with the value 1 wins: values 2, 2, 1, 0 mark index 2. With no 1 in the world
    // there is no marker.
    if (clear == 1) s.newest = i;
  }
  LoadStageBattleInfo(g_CurPlayIdx);
  MarkStarChests();
  // A world whose first stage is the only one open greets the player with its name.
  const bool fresh = StageClear(g_SelectLevel, g_CurPlayPage, 0) == 1 && StageClear(g_SelectLevel, g_CurPlayPage, 1) == 0;
  if (fresh || g_WorldClear != 0) {
    if (s.worldName) Pictures().UnloadImage(s.worldName);
    // This name counts worlds from 0, while the icon and map names above count from 1: world 0
    // uses "stagename/0" with "stage/icon1".
    std::snprintf(name, sizeof name, "stagename/%d", g_CurPlayPage);
    s.worldName = Pictures().LoadImage(name);
    s.bannerState = 1;
    s.bannerStep = 0;
    s.bannerAlpha = 255;
    // With an announcement waiting the banner stays until StarChestTouch receives a touch;
    // otherwise StarChestProcess fades it.
    s.bannerFades = g_WorldClear == 0;
    if (g_WorldClear != 0 && !s.win) s.win = Pictures().LoadImage("battleui/ui_battle_scene_win");
  } else {
    s.bannerState = 0;
  }
  LOG_DEBUG("LOBBY", "stage map world %d difficulty %d stage %d newest %d", g_CurPlayPage + 1, g_SelectLevel,
            g_CurPlayIdx + 1, s.newest + 1);
}
