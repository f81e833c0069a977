// The training ground's screen: the four operation buttons, the training popup with its two
// picks, the pick list, the start and the effect sequence.
#include "lobby/training/Training.h"

#include <cstdio>

#include "battle/UnitCtrl.h"
#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/items/Items.h"
#include "platform/Log.h"
#include "save/FileManager.h"
#include "save/RosterRules.h"
#include "save/TrainingRules.h"

namespace {
// Takes one training attempt from the choice of operation to its result, with all progress kept in
// lobby.training. An operation button opens the popup, its two pick buttons open the roster list,
// and a released touch on a row fills the target or the material. The start button has the rules
// decide the outcome at once; the effect then runs in phases and ApplyResult carries the outcome
// out, once per attempt. UpdateStart derives which popup buttons respond, so it must follow each
// change of the picks, the list or the running flag.
constexpr int kTargetStand = 72;
constexpr int kMaterialStand = 73;
// Indexed by the kind, which is also the operation button's offset from kOperationFirst.
const char* const kTitles[4] = {"강화", "진급", "합성", "초월"};

void LoadStand(int slot, int general) {
  const _GETUNIT* u = g_Inventory ? g_Inventory->GetUnit(general) : nullptr;
  if (!u || !g_UnitCtrl) return;
  const _UNITINFO* info = g_UnitCtrl->GetUnitInfo(g_UnitCtrl->FindUnitInfoSlot(u->unitNum));
  // Units numbered 600 and up borrow another picture: unit 612 with graphicsId 45 loads
  // unit/45/45_stand. Lower numbers, or a unit without table entry, use their own number.
  const int picture = u->unitNum >= 600 && info ? info->graphicsId : u->unitNum;
  char name[64];
  std::snprintf(name, sizeof name, "unit/%d/%d_stand", picture, picture);
  Pictures().LoadSprite(slot, name);
}

void UpdateStart(CLobby& lobby) {
  const TrainingState& t = lobby.training;
  // Promotion takes no material, so for it a target is enough; the other kinds need both picks.
  const bool ready = t.target >= 0 && (t.kind == kTrainPromote || t.material >= 0) && !t.list.open && !t.running;
  lobby.Ctrl()->SetEnable(training_ctrl::kStart, ready ? 1 : 0);
  lobby.Ctrl()->SetEnable(training_ctrl::kTarget, !t.list.open && !t.running ? 1 : 0);
  lobby.Ctrl()->SetEnable(training_ctrl::kMaterial, !t.list.open && !t.running && t.kind != kTrainPromote ? 1 : 0);
}

// The hero popup and item windows are lobby state that this screen borrows. They start fresh here
// and are closed again in FreeTrainning.
void InitTrainning(CLobby& lobby) {
  lobby.training = TrainingState{};
  lobby.command.hero = HeroPopState{};
  lobby.items = ItemsState{};
  CUICtrl* ui = lobby.Ctrl();
  Pictures().LoadSprite(lobby_slot::kGenerals, "commandcenter/generals");
  for (int k = 0; k < 4; ++k) {
    const int id = training_ctrl::kOperationFirst + k;
    ui->Create(UI_BUTTON, id, static_cast<float>(175 + 150 * k), 300, 0, 0);
    ui->SetImage(id, lobby_slot::kGenerals, 44 + k);
  }
  Pictures().LoadSprite(417, "training/fail");
}

void CreateTrainPop(CLobby& lobby, int kind) {
  TrainingState& t = lobby.training;
  t.popup = true;
  t.kind = kind;
  // Picks from an earlier popup must not carry over, as what is allowed depends on the kind.
  t.target = t.material = -1;
  CUICtrl* ui = lobby.Ctrl();
  // The operation buttons are only disabled, not destroyed; DestroyTrainPopWindow enables them
  // again.
  for (int k = 0; k < 4; ++k) ui->SetEnable(training_ctrl::kOperationFirst + k, 0);
  ui->Create(UI_BUTTON, training_ctrl::kStart, 400, 420, 0, 0);
  ui->SetImage(training_ctrl::kStart, lobby_slot::kGenerals, 48);
  ui->Create(UI_BUTTON, training_ctrl::kTarget, 250, 222, 0, 0);
  ui->SetImage(training_ctrl::kTarget, lobby_slot::kGenerals, 50);
  ui->Create(UI_BUTTON, training_ctrl::kMaterial, 550, 222, 0, 0);
  ui->SetImage(training_ctrl::kMaterial, lobby_slot::kGenerals, 51);
  // The material button is created for promotion too and merely hidden, so closing the popup
  // destroys the same ids for every kind.
  if (kind == kTrainPromote) ui->SetShow(training_ctrl::kMaterial, 0);
  LOG_DEBUG("TRAIN", "popup %d open", kind);
  UpdateStart(lobby);
}

void CreateSelectUnitPop(CLobby& lobby, int which) {
  TrainingState& t = lobby.training;
  t.picking = which;
  // The sort settings live in lobby.command, so they are reset before the list is built; an order
  // chosen earlier would otherwise remain.
  for (int& d : lobby.command.sortDir) d = 0;
  lobby.command.sortKey = command_ctrl::kSortFirst;
  lobby.command.sortDir[0] = 1;
  CreateRosterList(lobby, t.list, 205);
  UpdateStart(lobby);
}

// FreeTrainning calls this without checking whether a list or the popup is open, so both calls
// inside must cope with neither being there.
void DestroySelectUnitPop(CLobby& lobby) {
  FreeRosterList(lobby, lobby.training.list);
  UpdateStart(lobby);
}

void DestroyTrainPopWindow(CLobby& lobby) {
  TrainingState& t = lobby.training;
  CUICtrl* ui = lobby.Ctrl();
  for (int k = 0; k < 4; ++k) ui->SetEnable(training_ctrl::kOperationFirst + k, 1);
  // Relies on the start, target and material ids being consecutive, 333 to 335. DrawTrainPop loops
  // over them in the same way.
  for (int id = training_ctrl::kStart; id <= training_ctrl::kMaterial; ++id) ui->Destroy(id);
  t.popup = false;
  t.target = t.material = -1;
  Pictures().UnloadSprite(kTargetStand);
  Pictures().UnloadSprite(kMaterialStand);
}

// The result at the effect's climax; the party is saved with it.
void ApplyResult(CLobby& lobby) {
  TrainingState& t = lobby.training;
  // The effect's climax, the closing touch and leaving the screen all come here; the flag lets
  // only the first of them change the party.
  if (t.applied) return;
  t.applied = true;
  // The target goes in by address because its index may come back changed. The stand picture is
  // therefore reloaded from the new value, and only if it is not negative.
  const char* notice = TrainApply(t.kind, &t.target, t.material, t.success);
  t.material = -1;
  Pictures().UnloadSprite(kMaterialStand);
  if (t.target >= 0) LoadStand(kTargetStand, t.target);
  if (g_FileManager) g_FileManager->SaveParty();
  LOG_INFO("TRAIN", "result of %d: %s", t.kind, notice ? notice : "none");
  // Kept for FinishSequence, so the notice appears after the effect and not on top of it.
  t.resultNotice = notice;
}

void FinishSequence(CLobby& lobby) {
  TrainingState& t = lobby.training;
  ApplyResult(lobby);
  t.running = false;
  t.phase = t.counter = t.alpha = t.slide = 0;
  if (t.resultNotice) lobby.Notice(t.resultNotice);
  t.resultNotice = nullptr;
  // Runs after the running flag is cleared. A promotion can start again at once, while the other
  // kinds wait for a new material because ApplyResult cleared the old one.
  UpdateStart(lobby);
}

void FreeTrainning(CLobby& lobby) {
  TrainingState& t = lobby.training;
  if (t.running) ApplyResult(lobby);  // a paid attempt always gets its result
  // The windows close only after ApplyResult above, since DestroyTrainPopWindow sets the target to
  // -1 and the result would have nothing to work on.
  CloseItemPops(lobby);
  DestroyHeroPop(lobby);
  DestroySelectUnitPop(lobby);
  if (t.popup) DestroyTrainPopWindow(lobby);
  for (int k = 0; k < 4; ++k) lobby.Ctrl()->Destroy(training_ctrl::kOperationFirst + k);
  Pictures().UnloadSprite(417);
  // Also drops a stored notice, so a result applied while leaving is not announced.
  t = TrainingState{};
}

void ProcessTrainning(CLobby& lobby) {
  TrainingState& t = lobby.training;
  ProcessRosterList(lobby, t.list);
  if (!t.running) return;
  switch (t.phase) {
    case 0:
      // Darkness and slide grow together by 5 per call. On the 45th call both stand at 225, phase
      // 1 begins and the darkness stays there.
      t.alpha = t.alpha + 5 > 255 ? 255 : t.alpha + 5;
      t.slide += 5;
      if (t.slide >= 225) t.phase = 1, t.counter = 0;
      break;
    case 1:
      // Holds for 51 calls, so the result is applied on the 96th call after the start.
      if (++t.counter >= 51) {
        ApplyResult(lobby);
        t.phase = 2;
        t.counter = 0;
      }
      break;
    // The last phase has no end of its own: the counter only drives the flash and the pulsing text
    // until a touch calls FinishSequence.
    default: ++t.counter; break;
  }
}

// Draws the prompt in place of the general as long as the index yields no unit. Needs g_Font,
// which DrawTrainPop checks first.
void DrawPick(int general, int stand, int x, const char* prompt) {
  const _GETUNIT* u = g_Inventory ? g_Inventory->GetUnit(general) : nullptr;
  if (!u) {
    g_Font->SetSize(15);
    g_Font->DrawText(prompt, x, 320, 1, 255, 226, 150, 255);
    return;
  }
  g_Grp->SpriteBlt3(stand, 0, x, 330, 1.0f, 1.0f);
  const _UNITINFO* info = g_UnitCtrl ? g_UnitCtrl->GetUnitInfo(g_UnitCtrl->FindUnitInfoSlot(u->unitNum)) : nullptr;
  char text[140];
  g_Font->SetSize(16);
  std::snprintf(text, sizeof text, "%s (+%d)", info ? info->name : "?", u->enhance);
  g_Font->DrawText(text, x, 358, 1, 255, 255, 255, 255);
  // Grades are stored from 0 and shown from 1, so grade 2 appears as ★3.
  std::snprintf(text, sizeof text, "Lv.%d /%d  ★%d", u->level, u->maxLevel, u->grade + 1);
  g_Font->DrawText(text, x, 380, 1, 255, 226, 150, 255);
}

void DrawTrainPop(CLobby& lobby) {
  const TrainingState& t = lobby.training;
  g_Grp->FillRect(90, 96, 620, 360, 120, 80, 40, 255);
  g_Grp->FillRect(96, 102, 608, 348, 52, 36, 22, 255);
  CUICtrl* ui = lobby.Ctrl();
  for (int id = training_ctrl::kStart; id <= training_ctrl::kMaterial; ++id) ui->Draw(id);
  if (!g_Font) return;
  g_Font->SetSize(22);
  // The mask keeps the index within the four titles.
  g_Font->DrawText(kTitles[t.kind & 3], 400, 124, 1, 255, 255, 255, 255);
  const char* first = t.kind == kTrainTranscend ? "초월할 장수를 선택하세요 " : "강화할 장수를 선택하세요 ";
  const char* second = t.kind == kTrainCombine ? "합성에 쓸 장수를 선택하세요 " : "재료로 쓸 장수를 선택하세요 ";
  if (t.kind == kTrainPromote) first = "진급 시킬 장수를 선택하세요 ";
  DrawPick(t.target, kTargetStand, 250, first);
  if (t.kind != kTrainPromote) DrawPick(t.material, kMaterialStand, 550, second);
  char text[64];
  // Called on every draw, so also with -1 for picks not yet made. A negative price stands for the
  // limit and shows as MAX.
  const int price = TrainPrice(t.kind, t.target, t.material);
  g_Font->SetSize(18);
  if (price < 0) std::snprintf(text, sizeof text, "MAX");
  else std::snprintf(text, sizeof text, "엽전 %d", price);
  g_Font->DrawText(text, 400, 170, 1, 255, 226, 150, 255);
  if (t.kind == kTrainEnhance && price >= 0) {
    std::snprintf(text, sizeof text, "성공 확률 %d%%", TrainChance(t.target, t.material));
    g_Font->DrawText(text, 400, 196, 1, 150, 230, 255, 255);
  }
  if (t.kind == kTrainPromote && t.target >= 0) {
    const int g = g_Inventory->GetUnit(t.target)->grade;
    // The stone table is read by the target's present grade, 0 to 4; any other grade shows 0.
    std::snprintf(text, sizeof text, "진급석 %d", g >= 0 && g < 5 ? g_UpStarStoneCnt[g] : 0);
    g_Font->DrawText(text, 400, 196, 1, 150, 230, 255, 255);
  }
}

// Each layer covers the one before: popup, pick list, hero popup, top bar, item result, and over
// them all the running effect.
void DrawTrainning(CLobby& lobby) {
  TrainingState& t = lobby.training;
  lobby.DrawBaseBackGround(-1, 0);
  CUICtrl* ui = lobby.Ctrl();
  if (!t.popup) {
    for (int k = 0; k < 4; ++k) ui->Draw(training_ctrl::kOperationFirst + k);
  } else {
    DrawTrainPop(lobby);
  }
  if (t.list.open) {
    g_Grp->FillRect(0, 0, 800, 480, 0, 0, 0, 140);
    DrawRosterList(lobby, t.list, g_Inventory->m_Party);
  }
  if (lobby.command.hero.open) DrawHeroPop(lobby);
  lobby.DrawTop(lobby.Mode());
  DrawItemEnhanceResult(lobby);
  if (t.running) {
    g_Grp->FillRect(0, 0, 800, 480, 0, 0, 0, t.alpha);
    if (t.phase == 2) {
      // The text's opacity climbs from 128 by 8 per step and falls back every 16 steps: counter 15
      // gives 248, 16 gives 128 again.
      const int a = 128 + (t.counter * 8) % 128;
      // A white flash that fades from 255 to 75 over the first 16 steps and then rests at 40.
      g_Grp->FillRect(0, 0, 800, 480, 255, 255, 255, t.counter < 16 ? 255 - t.counter * 12 : 40);
      if (g_Font) {
        g_Font->SetSize(26);
        // Only enhancing can show the failure word; the other kinds show success whatever the flag
        // says.
        g_Font->DrawText(t.kind != kTrainEnhance || t.success ? "성공" : "실패", 400, 240, 1, 255, 230, 120, a);
      }
    }
  }
}

bool TrainTouch(CLobby& lobby, int x, int y) {
  TrainingState& t = lobby.training;
  // The effect swallows every touch, but only in its last phase does one end it, so the result
  // can't be skipped.
  if (t.running) {
    if (t.phase == 2) FinishSequence(lobby);
    return true;
  }
  if (ItemsTouch(lobby, x, y)) return true;
  if (lobby.command.hero.open) return HeroPopTouchIn(lobby, x, y);
  // Only notes where the finger went down; the pick is made in TrainRelease, when it lifts.
  RosterListDown(t.list, x, y);
  return false;
}

bool TrainRelease(CLobby& lobby, int x, int y) {
  TrainingState& t = lobby.training;
  if (!t.list.open || lobby.command.hero.open) return false;
  const int row = RosterListRelease(lobby, t.list, x, y);
  if (row < 0 || !LobbyTutorialAllowsRow(row)) return false;
  // Rows follow the sort order, so the row must be translated: with an order of 4, 0, 2, row 1
  // means general 0.
  const int general = t.list.order[row];
  const int other = t.picking == 0 ? t.material : t.target;
  // The other pick is passed along so that the two can be checked against each other. A refusal
  // leaves the list open for another try.
  if (const char* refusal = TrainPickRefusal(t.kind, t.picking, general, other)) {
    lobby.Notice(refusal);
    return false;
  }
  LOG_DEBUG("TRAIN", "pick %d: general %d", t.picking, general);
  if (t.picking == 0) {
    t.target = general;
    LoadStand(kTargetStand, general);
  } else {
    t.material = general;
    LoadStand(kMaterialStand, general);
  }
  AdvanceLobbyTutorial();
  // Closes the list after the pick is stored, because the UpdateStart inside decides from the
  // picks whether the start button responds.
  DestroySelectUnitPop(lobby);
  return false;
}

bool TrainButton(CLobby& lobby, int id) {
  TrainingState& t = lobby.training;
  if (ItemsButton(lobby, id)) return true;
  if (HeroPopButton(lobby, id)) return true;
  if (t.list.open) {
    if (id >= command_ctrl::kSortFirst && id < command_ctrl::kSortFirst + kSortKeyCount) {
      PressSortButton(lobby, t.list, id);
      return true;
    }
    // A row's button opens that general's hero popup; choosing the general is left to
    // TrainRelease.
    if (id >= command_ctrl::kRowFirst && id < command_ctrl::kRowFirst + kGetUnitMax) {
      CreateHeroPop(lobby, id - command_ctrl::kRowFirst);
      return true;
    }
  }
  if (id >= training_ctrl::kOperationFirst && id < training_ctrl::kOperationFirst + 4 && !t.popup) {
    CreateTrainPop(lobby, id - training_ctrl::kOperationFirst);
    return true;
  }
  switch (id) {
    case training_ctrl::kTarget: CreateSelectUnitPop(lobby, 0); return true;
    case training_ctrl::kMaterial: CreateSelectUnitPop(lobby, 1); return true;
    case training_ctrl::kStart: {
      if (t.running || t.list.open) return true;
      // The outcome is settled here, before the effect begins; the effect only reveals it. Notices
      // and shortages are shown even when nothing starts.
      const TrainStartResult r = TrainStart(t.kind, t.target, t.material, &g_ForceSet);
      if (r.notice) lobby.Notice(r.notice);
      if (r.shortage) lobby.Shortage(r.shortage);
      if (!r.started) return true;
      LOG_INFO("TRAIN", "start %d: target %d material %d", t.kind, t.target, t.material);
      // General data is saved at the start, the party only once ApplyResult has changed it.
      if (g_FileManager) g_FileManager->SaveData();
      t.success = r.success;
      t.running = true;
      // Must be cleared for each attempt: left set from the previous one, ApplyResult would return
      // at once and the result would be lost.
      t.applied = false;
      t.phase = t.counter = t.alpha = t.slide = 0;
      UpdateStart(lobby);
      return true;
    }
    default: return false;
  }
}

// The back key closes the innermost window first.
bool TrainBack(CLobby& lobby) {
  TrainingState& t = lobby.training;
  // The back key is swallowed during the effect, so it can neither close the popup nor leave the
  // screen.
  if (t.running) return true;
  if (CloseInnermostItemPop(lobby)) return true;
  if (lobby.command.hero.open) {
    DestroyHeroPop(lobby);
    return true;
  }
  if (t.list.open) {
    DestroySelectUnitPop(lobby);
    return true;
  }
  if (t.popup) {
    DestroyTrainPopWindow(lobby);
    return true;
  }
  return false;
}

// Training asks no questions of its own, so answers go to the item windows first and then to the
// hero popup.
bool TrainPopupAnswer(CLobby& lobby, int code, int value) {
  if (ItemsPopup(lobby, code, value)) return true;
  return HeroPopPopup(lobby, code, value);
}
}  // namespace

const LobbyScreen kTrainingScreen = {108,         "training",    "훈련소",     "bg_train",       0,
                                     InitTrainning, FreeTrainning, ProcessTrainning, DrawTrainning, TrainTouch,
                                     TrainButton, TrainPopupAnswer, nullptr,     TrainRelease,     TrainBack};
