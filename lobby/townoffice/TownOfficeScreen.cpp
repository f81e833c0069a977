// The town office's entry, frames, touches, buttons and popup answers. What a job gives and what
// an upgrade costs is decided in save/TownOfficeRules; this screen only shows it.
#include <cstdio>

#include "battle/BattleGlobals.h"
#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "data/UnitTable.h"
#include "gfx/EffectCtrl.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/stagemap/StageMap.h"
#include "lobby/townoffice/TownOffice.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/TownOfficeRules.h"

using namespace townoffice_ids;

namespace {
// Shows one tile per building and turns touches and button presses into calls to the job and
// upgrade rules, then shows their outcome as a notice, a floating icon or a picture. The lobby
// reaches the functions through the table at the end: entry loads the sheets and creates the
// buttons, leaving takes both down again. g_Office holds the picture waiting for a touch. While it
// or the patrol popup is up, SetButtons keeps the buttons disabled, so it runs after each such
// change and again on every process step. An upgrade takes two steps: the button asks, and the
// popup's answer carries it out.
constexpr int kFloatingIcon = 10;  // the effect kind of the floating icon

const char* const kBuildingNames[kTownJobs] = {"인재탐색", "훈련소", "순찰", "시장", "농장", "공방"};
// Shown after an upgrade's picture, by building.
const char* const kUpgradeMessages[kTownJobs] = {
    "<R>  <R>         획득할수 있는 장수의 등급이 상승되었습니다.",
    "<R>  <R>전투 종료후 획득할수 있는 추가 경험치가 상승하였습니다",
    "<R>  <R>    도적을 토벌시 획득할수 있는 금화이 상승하였습니다.",
    "<R>  <R>                     엽전생산량이 증가하였습니다!",
    "<R>  <R>                    획득 식량이 증가하였습니다!",
    "<R>  <R>         획득가능한 아이템의 등급이 상승되었습니다.",
};

// What stays on screen until the next touch: the upgrade picture or the general just found.
struct OfficeState {
  Sprite* eventPicture = nullptr;
  const char* eventText = nullptr;  // shown when the picture closes
  Sprite* foundFace = nullptr;
  int foundUnit = -1;
};
// Owns the two loaded pictures. Unload them before their pointers are overwritten, as the pointers
// are the only record of them here.
OfficeState g_Office;

// Unloads first and resets after, because the reset clears the pointers. With nothing loaded it
// only resets, so both entry and leaving can call it.
void DropPictures() {
  if (g_Office.eventPicture) Pictures().UnloadImage(g_Office.eventPicture);
  if (g_Office.foundFace) Pictures().UnloadImage(g_Office.foundFace);
  g_Office = OfficeState{};
}

// The battle popup also has other kinds, so being open is not enough to count as the patrol's.
bool PatrolPopup() { return BattlePop().open && BattlePop().kind == BATTLE_THIEF; }

void SetButtons(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  const bool held = g_Office.eventPicture || g_Office.foundFace || PatrolPopup();
  for (int j = 0; j < kTownJobs; ++j) {
    // Stays enabled at the highest level too; OfficeButton answers that press with a notice.
    ui->SetEnable(kUpgradeFirst + j, held ? 0 : 1);
    ui->SetEnable(kStartFirst + j, !held && CanStartTownJob(j) ? 1 : 0);
  }
  // The patrol's battle is offered while the patrol is out.
  const bool out = g_InWorkState[kJobPatrol] == kJobWorking;
  // The battle button is hidden when no patrol is out, but only disabled while a picture or the
  // popup is up.
  ui->SetShow(kPatrolBattle, out ? 1 : 0);
  ui->SetEnable(kPatrolBattle, out && !held ? 1 : 0);
}

void EnterOffice(CLobby& lobby) {
  DropPictures();
  Pictures().LoadSprite(kUpgradedSlot, "inwork/mg_1");
  CUICtrl* ui = lobby.Ctrl();
  for (int j = 0; j < kTownJobs; ++j) {
    // Both buttons of a building sit 24 pixels below its tile, 60 pixels in from the left and
    // right edges.
    const int y = TileTop(j) + kTileH + 24;
    ui->Create(UI_BUTTON, kUpgradeFirst + j, static_cast<float>(TileLeft(j) + 60), static_cast<float>(y), 0, 0);
    // Button frames come in pairs, upgrade then start: building 2 uses kFrameUpgrade + 4 and
    // kFrameUpgrade + 5.
    ui->SetImage(kUpgradeFirst + j, kSheetSlot, kFrameUpgrade + 2 * j);
    ui->Create(UI_BUTTON, kStartFirst + j, static_cast<float>(TileLeft(j) + kTileW - 60), static_cast<float>(y), 0, 0);
    ui->SetImage(kStartFirst + j, kSheetSlot, kFrameUpgrade + 2 * j + 1);
  }
  Pictures().LoadSprite(kCampaignSheet, "stage/campaign");
  // Cleared before SetButtons below, which would take a popup still marked open for a reason to
  // disable everything.
  BattlePop().open = false;
  ui->Create(UI_BUTTON, kPatrolBattle, static_cast<float>(TileLeft(kJobPatrol) + kTileW / 2),
             static_cast<float>(TileTop(kJobPatrol) + 92), 0, 0);
  ui->SetImage(kPatrolBattle, kCampaignSheet, 5);
  SetButtons(lobby);
  LOG_DEBUG("TOWN", "office open frame %d", g_FrameNumber);
}

void LeaveOffice(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  if (PatrolPopup()) CloseBattlePop(lobby);
  // One pass covers both button ranges, which needs the start ids to lie above the upgrade ids.
  // DrawOffice loops the same way.
  for (int id = kUpgradeFirst; id < kStartFirst + kTownJobs; ++id) ui->Destroy(id);
  ui->Destroy(kPatrolBattle);
  Pictures().UnloadSprite(kCampaignSheet);
  DropPictures();
  Pictures().UnloadSprite(kUpgradedSlot);
}

void ProcessOffice(CLobby& lobby) {
  if (g_EffectCtrl) g_EffectCtrl->Process();
  // The timers finish jobs and end the training bonus between frames.
  SetButtons(lobby);
}

// The callers pair align 0 with a left edge, 1 with a middle and 2 with a right edge.
void Text(const char* text, int x, int y, int size, int align, int r, int g, int b) {
  if (!g_Font) return;
  g_Font->SetSize(size);
  g_Font->DrawText(text, x, y, align, r, g, b, 255);
}

// "MMM분 SS초" of a time in milliseconds.
void FormatLeft(char* out, size_t n, const char* label, int64_t ms) {
  // Rounds up to whole seconds, so zero shows only once the time has run out: 1 ms gives 0분 01초
  // and 59001 ms gives 1분 00초. Negative times count as zero.
  const int64_t s = ms > 0 ? (ms + 999) / 1000 : 0;
  std::snprintf(out, n, "%s %d분 %02d초", label, static_cast<int>(s / 60), static_cast<int>(s % 60));
}

// What a finished job of the building gives at its level, for the idle tile.
void FormatYield(char* out, size_t n, int j) {
  // Levels count from 1 and the income tables from 0, hence level - 1 below. A level of 0 would
  // read before the table.
  const int level = TownLevel(j);
  switch (j) {
    // The chance grows by 3 per level and is capped: level 6 gives 99, level 7 would give 102 and
    // shows 100.
    case kJobTalent: std::snprintf(out, n, "장수 탐색 (성공 %d%%)", level * 3 + 81 > 100 ? 100 : level * 3 + 81); break;
    case kJobTraining: std::snprintf(out, n, "경험치 +%d%% 1시간", g_IncomeExp[level - 1]); break;
    case kJobPatrol: std::snprintf(out, n, "금화 %d", g_IncomePatrol[level - 1]); break;
    case kJobMarket: std::snprintf(out, n, "엽전 %d", g_IncomeDrink[level - 1]); break;
    case kJobFarm: std::snprintf(out, n, "식량 %d", g_IncomeFood[level - 1]); break;
    default: std::snprintf(out, n, "아이템 생산"); break;
  }
}

void DrawTile(int j) {
  const int x = TileLeft(j), y = TileTop(j);
  const int level = TownLevel(j);
  const int state = g_InWorkState[j];
  // A finished building bobs up and down by up to 6 pixels, once every 36 frames.
  int bob = 0;
  if (state == kJobFinished) {
    // The phase runs from 0 to 35 and the offset from 0 up to -6 and back: phase 9 gives -3, 18
    // gives -6, 27 gives -3. It is never positive, so the tile only rises from its resting place.
    const int phase = static_cast<int>(g_ProcTimer % 36);
    bob = phase < 18 ? -phase / 3 : -(36 - phase) / 3;
  }
  // The offset goes into every y of the tile from here on; a part drawn without it would stay
  // behind while the rest moves.
  const int cx = x + kTileW / 2, cy = y + kTileH / 2 + bob;
  // A gold rim around the tile; a finished one glows.
  const int rim = state == kJobFinished ? 255 : 190;
  // Green and blue follow red in fixed proportion, so the hue holds at both strengths: 255, 189,
  // 69 when finished and 190, 140, 51 otherwise.
  g_Grp->FillRect(x - 3, y - 3 + bob, kTileW + 6, kTileH + 6, rim, rim * 189 / 255, rim * 69 / 255, 255);
  g_Grp->FillRect(x - 1, y - 1 + bob, kTileW + 2, kTileH + 2, 40, 28, 22, 255);
  // Tested from the highest level down. Levels 7 and up take frame j + 6 of the upgraded sheet, 4
  // to 6 take frame j of it, and lower ones frame j of the normal sheet.
  if (level >= 7) g_Grp->SpriteBlt(kUpgradedSlot, j + 6, static_cast<float>(cx), static_cast<float>(cy));
  else if (level >= 4) g_Grp->SpriteBlt(kUpgradedSlot, j, static_cast<float>(cx), static_cast<float>(cy));
  else g_Grp->SpriteBlt(kSheetSlot, j, static_cast<float>(cx), static_cast<float>(cy));

  char text[64];
  // Font positions are baselines: the name bar's text sits 19 below its top.
  g_Grp->FillRectAlpha(x, y + bob, kTileW, 24, 20, 14, 10, 190);
  Text(kBuildingNames[j], x + 8, y + 19 + bob, 16, 0, 255, 224, 140);
  std::snprintf(text, sizeof text, "Lv.%d", level);
  Text(text, x + kTileW - 8, y + 19 + bob, 16, 2, 255, 255, 255);

  g_Grp->FillRectAlpha(x, y + kTileH - 26 + bob, kTileW, 26, 20, 14, 10, 190);
  const int ty = y + kTileH - 7 + bob;
  if (state == kJobWorking) {
    FormatLeft(text, sizeof text, "남은시간", g_InWorkTImer[j]);
    Text(text, cx, ty, 16, 1, 255, 255, 255);
    g_Grp->SpriteBlt(kSheetSlot, kFrameWorking, static_cast<float>(x + kTileW - 30), static_cast<float>(y + 50 + bob));
  } else if (state == kJobFinished) {
    Text("완료! 터치하여 받기", cx, ty, 16, 1, 255, 220, 80);
    g_Grp->SpriteBlt(kSheetSlot, kFrameFinished, static_cast<float>(x + kTileW - 30), static_cast<float>(y + 50 + bob));
  } else if (j == kJobTraining && g_IncomeBuffTimer > 0) {
    // The running bonus replaces the yield line only while the training building is idle; a
    // working or finished job has its own line above.
    FormatLeft(text, sizeof text, "경험치 보너스", g_IncomeBuffTimer);
    Text(text, cx, ty, 16, 1, 140, 230, 255);
  } else {
    FormatYield(text, sizeof text, j);
    Text(text, cx, ty, 16, 1, 230, 220, 200);
  }
}

// Copes with missing data: without the face picture or the unit's table entry, that part is left
// out and the window still appears.
void DrawFound() {
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 160);
  g_Grp->FillRect(240, 140, 320, 200, 60, 36, 24, 255);
  g_Grp->FillRect(246, 146, 308, 188, 236, 220, 186, 255);
  if (g_Office.foundFace) g_Grp->DrawImage(g_Office.foundFace, 400, 220, 0, 4);
  const int slot = g_UnitTable ? g_UnitTable->FindUnitInfoSlot(g_Office.foundUnit) : -1;
  char text[96];
  std::snprintf(text, sizeof text, "%s 장수를 찾았습니다!", slot >= 0 ? g_UnitTable->m_UnitInfo[slot].name : "");
  Text(text, 400, 294, 20, 1, 80, 40, 20);
}

// Later calls cover earlier ones, so the backdrop comes first and the windows that wait for a
// touch come last.
void DrawOffice(CLobby& lobby) {
  if (!g_Grp) return;
  lobby.DrawBaseBackGround(kSheetSlot, kFrameBackdrop);
  g_Grp->FillRectAlpha(0, 50, 800, 430, 0, 0, 0, 100);
  for (int j = 0; j < kTownJobs; ++j) DrawTile(j);
  CUICtrl* ui = lobby.Ctrl();
  for (int id = kUpgradeFirst; id < kStartFirst + kTownJobs; ++id) ui->Draw(id);
  ui->Draw(kPatrolBattle);
  if (g_EffectCtrl) g_EffectCtrl->Draw();
  // The unit number is tested as well, so a face that failed to load still gets its window.
  // OfficeTouch tests the same pair to close it.
  if (g_Office.foundFace || g_Office.foundUnit >= 0) DrawFound();
  if (g_Office.eventPicture) g_Grp->DrawImage(g_Office.eventPicture, 400, 240, 0, 4);
  if (PatrolPopup()) DrawBattlePop(lobby);
}

// Only a successful talent search leaves something in g_Office; the other outcomes end in a
// notice.
void ShowResult(CLobby& lobby, const TownResult& r) {
  char text[160];
  switch (r.job) {
    case kJobTalent:
      if (!r.success) {
        lobby.Notice("<R>  <R>              죄송합니다.<R>              인재탐색에 실패하였습니다.");
        break;
      }
      std::snprintf(text, sizeof text, "face/rect/%d", r.unit);
      g_Office.foundFace = Pictures().LoadImage(text);
      g_Office.foundUnit = r.unit;
      if (g_EffectCtrl) g_EffectCtrl->Create(kFloatingIcon, 400, 160, kSheetSlot, kFrameGeneralIcon, -1);
      break;
    case kJobTraining:
      lobby.Notice(" <R>      앞으로 한시간동안 전투시 추가 경험치를<R>      획득하실수 있습니다.");
      break;
    case kJobPatrol: lobby.Notice("        도적을 소탕하여 금화를 받았습니다", 62, r.amount); break;
    case kJobMarket: lobby.Notice("                 엽전을 벌어들였습니다.", 64, r.amount); break;
    case kJobFarm: lobby.Notice("                 식량을 획득하였습니다.", 66, r.amount); break;
    default:
      // A missing inventory is reported like a failed production, with the notice about the full
      // bag.
      if (r.success && g_Inventory) {
        const _ITEMINFO* info = g_Inventory->GetItemInfo(r.item);
        lobby.Notice("           아이템 생산이 완료 되었습니다", 65, info ? info->num[kItemNumId] : -1);
      } else {
        lobby.Notice("<R>  <R>                  가방이 가득 찼습니다!");
      }
      break;
  }
}

// Goes from the topmost layer down and stops at the first that takes the touch, so one touch can't
// both close a picture and collect a job.
bool OfficeTouch(CLobby& lobby, int x, int y) {
  if (PatrolPopup()) return BattlePopTouch(lobby, x, y);
  if (g_Office.eventPicture) {
    // The upgrade picture closes and the building's message follows.
    const char* message = g_Office.eventText;
    // The pointer is cleared right after the unload. Otherwise DropPictures would unload the
    // picture a second time and SetButtons would keep the buttons disabled.
    Pictures().UnloadImage(g_Office.eventPicture);
    g_Office.eventPicture = nullptr;
    g_Office.eventText = nullptr;
    if (message) lobby.Notice(message);
    SetButtons(lobby);
    return true;
  }
  if (g_Office.foundFace || g_Office.foundUnit >= 0) {
    if (g_Office.foundFace) Pictures().UnloadImage(g_Office.foundFace);
    g_Office.foundFace = nullptr;
    g_Office.foundUnit = -1;
    SetButtons(lobby);
    return true;
  }
  const int j = TownTileAt(x, y);
  // Idle and working tiles leave the touch unclaimed; only a finished job can be collected.
  if (j < 0 || g_InWorkState[j] != kJobFinished) return false;
  TownResult r;
  if (!CollectTownJob(j, &r)) return false;
  const int fx = TileLeft(j) + kTileW / 2, fy = TileTop(j) + kTileH / 2;
  // The talent search is left out because ShowResult places its icon in the middle of the screen
  // on success.
  if (j != kJobTalent && g_EffectCtrl) {
    const int frames[kTownJobs] = {85, 84, 81, 81, 83, 84};
    g_EffectCtrl->Create(kFloatingIcon, fx, fy, kSheetSlot, frames[j], -1);
  }
  ShowResult(lobby, r);
  SetButtons(lobby);
  return true;
}

// The popup control is created on first use and then kept. The code and value given here come back
// to OfficePopup with the answer.
void Ask(const char* text, int code, int value) {
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, 1, code, value);
}

bool OfficeRelease(CLobby& lobby, int x, int y) {
  if (PatrolPopup()) BattlePopRelease(lobby, x, y);
  return false;  // the table still sees the release (the list's scroll)
}

// While the patrol popup is open it gets every press, and the back button closes the popup instead
// of the office.
bool OfficeButton(CLobby& lobby, int id) {
  if (PatrolPopup()) {
    if (id == lobby_ctrl::kBack) {
      CloseBattlePop(lobby);
      SetButtons(lobby);
      return true;
    }
    return BattlePopButton(lobby, id);
  }
  if (id == kPatrolBattle) {
    // The patrol may have come back since the buttons were last set, so the state is checked again
    // and a late press does nothing.
    if (g_InWorkState[kJobPatrol] != kJobWorking) return true;
    OpenBattlePop(lobby, BATTLE_THIEF);
    SetButtons(lobby);
    return true;
  }
  if (id >= kStartFirst && id < kStartFirst + kTownJobs) {
    // The sound marks a start the rules accepted. A refused one is silent, but the press still
    // counts as handled.
    if (StartTownJob(id - kStartFirst)) Sounds().Play(3, false);
    SetButtons(lobby);
    return true;
  }
  if (id < kUpgradeFirst || id >= kUpgradeFirst + kTownJobs) return false;
  const int j = id - kUpgradeFirst;
  if (TownLevel(j) >= kTownMaxLevel) {
    lobby.Notice("<R> <R>                   이미 최대 레벨에 도달하였습니다!");
    return true;
  }
  char text[128];
  // Both texts take exactly one number, so the price fits whichever currency is chosen.
  std::snprintf(text, sizeof text,
                UpgradePaidInGold(j) ? "<R>  <R> 건물을 증축하시겠습니까? 금화 %d가 소모됩니다."
                                     : "<R>  <R> 건물을 증축하시겠습니까?  엽전 %d가 소모됩니다.",
                UpgradePrice(j));
  Ask(text, kCodeUpgradeFirst + j, j);
  return true;
}

bool OfficePopup(CLobby& lobby, int code, int value) {
  if (code < kCodeUpgradeFirst || code >= kCodeUpgradeFirst + kTownJobs) return false;
  if (g_PopupCtrl) g_PopupCtrl->Destroy();
  const int j = code - kCodeUpgradeFirst;
  // The building is taken from the code; a different value is only logged and does not stop the
  // upgrade.
  if (value != j) LOG_WARN("TOWN", "upgrade question %d answered for building %d", code, value);
  // Whether the player can pay is found out here, not when the question was asked, so each refusal
  // has its own answer.
  switch (UpgradeTownBuilding(j)) {
    case kUpgraded:
      Sounds().Play(3, false);
      g_Office.eventPicture = Pictures().LoadImage("event/5");
      g_Office.eventText = kUpgradeMessages[j];
      // With no picture to touch away, the message would never follow, so it is shown at once. The
      // comma keeps both actions under the condition.
      if (!g_Office.eventPicture) lobby.Notice(kUpgradeMessages[j]), g_Office.eventText = nullptr;
      break;
    case kUpgradeNoBrass: lobby.Shortage(lobby_code::kNoBrass); break;
    case kUpgradeNoGold: lobby.Shortage(lobby_code::kNoGold); break;
    case kUpgradeMaxLevel: lobby.Notice("<R> <R>                   이미 최대 레벨에 도달하였습니다!"); break;
    default: break;
  }
  SetButtons(lobby);
  return true;
}
}  // namespace

// The right and bottom edges belong to the outside, and neither the rim nor the bobbing of a
// finished tile moves the touch area. Returns -1 between tiles.
int TownTileAt(int x, int y) {
  for (int j = 0; j < kTownJobs; ++j)
    if (x >= TileLeft(j) && x < TileLeft(j) + kTileW && y >= TileTop(j) && y < TileTop(j) + kTileH) return j;
  return -1;
}

// Filled by position, so the order must match LobbyScreen. The training screen's table has one
// more entry, its back handler; here the back button reaches OfficeButton.
const LobbyScreen kTownOfficeScreen = {103,          "townoffice",  "관청",    nullptr,     0,           EnterOffice, LeaveOffice,
                                       ProcessOffice, DrawOffice,  OfficeTouch, OfficeButton, OfficePopup,
                                       nullptr,       OfficeRelease};
