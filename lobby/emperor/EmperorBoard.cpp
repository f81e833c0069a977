// The emperor board's window: its buttons, the frame step of the board and what a landing shows.
#include "lobby/emperor/EmperorBoard.h"

#include "core/Presentation.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/emperor/EmperorDraw.h"
#include "platform/Log.h"
#include "save/DiceBoardRules.h"
#include "save/Inventory.h"
#include "save/Profile.h"

using namespace emperor_ids;

// Created on the first call and kept until the program ends. The window and its drawing share it,
// and because it outlives each visit, EnterEmperor has to reset its fields.
EmperorState& Emperor() {
  static EmperorState state;
  return state;
}

namespace {
constexpr int kRewardSize = 16, kRewardStyle = 2;

// Passes value on with the notice: the amount gained, or the item number for items and jewels.
void RewardNotice(const char* text, int code, int value) {
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, kRewardSize, kRewardStyle, code, value);
}

void ShowWonGeneral(int unit) {
  EmperorState& s = Emperor();
  int grade = 0;
  if (g_Inventory) {
    // The general just won is expected to be the newest entry of the roster. If the last entry is
    // a different unit, or there is none, the grade stays 0 rather than being taken from another
    // general.
    const _GETUNIT* u = g_Inventory->GetUnit(g_Inventory->m_GetUnitCnt - 1);
    if (u && u->unitNum == unit) grade = u->grade;
  }
  s.wonUnit = unit;
  // The mark picture stands for the whole common set. CloseWonGeneral frees that set, so each win
  // loads it again.
  if (!s.reveal.mark) LoadRevealPictures(s.reveal);
  ShowReveal(s.reveal, unit, grade);
  LOG_DEBUG("DICE", "general %d shown", unit);
}

void CloseWonGeneral() {
  EmperorState& s = Emperor();
  // Lets LeaveEmperor call this whether or not a general is on show.
  if (s.wonUnit < 0) return;
  s.wonUnit = -1;
  s.reveal.shown = false;
  FreeRevealPictures(s.reveal);
  LOG_DEBUG("DICE", "general reveal closed");
}

void ShowReward(const DiceReward& r) {
  // A reward that was not paid gives no notice and no reveal.
  if (!r.paid) return;
  switch (r.kind) {
    case kSquareFood: RewardNotice("                 식량을 획득하였습니다.", 66, r.value); break;
    case kSquareItem: RewardNotice("                아이템을 획득하였습니다.", 65, r.itemNum); break;
    case kSquareGeneral: ShowWonGeneral(r.unit); break;
    case kSquareHonour: RewardNotice("                 명예를 획득하였습니다.", 63, r.value); break;
    case kSquareJewel: RewardNotice("                 보석을 획득하였습니다.", 65, r.itemNum); break;
    case kSquareDice: RewardNotice("               주사위를 획득하였습니다.", 68, r.value); break;
    case kSquareBrass: RewardNotice("                 엽전을 획득하였습니다.", 64, r.value); break;
    case kSquareGold: RewardNotice("                 금화를 획득하였습니다.", 62, r.value); break;
    default: break;
  }
}

// The buttons follow the board: 418 at rest, 419 while the last finished throw can be taken back.
void EnableButtons(CUICtrl* ui) {
  ui->SetEnable(kBuyDie, DiceBoardAtRest() ? 1 : 0);
  ui->SetEnable(kStepBack, CanStepBackDice() ? 1 : 0);
}

void EnterEmperor(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  Pictures().LoadSprite(kSheetSlot, "emperor/emperor");
  ui->Create(UI_BUTTON, kThrow, 520, 262, 0, 0);
  ui->SetImage(kThrow, kSheetSlot, emperor_frame::kThrow);
  ui->Create(UI_BUTTON, kBuyDie, 460, 340, 0, 0);
  ui->SetImage(kBuyDie, kSheetSlot, emperor_frame::kBuyDie);
  ui->Create(UI_BUTTON, kStepBack, 590, 340, 0, 0);
  ui->SetImage(kStepBack, kSheetSlot, emperor_frame::kStepBack);
  EmperorState& s = Emperor();
  s.mirror = false;
  s.wonUnit = -1;
  // g_KeepDiceBoard works for one entry: when set, the board stays as it was left; it is then
  // cleared, so the next entry deals a new board unless it is set again.
  if (!g_KeepDiceBoard) InitDice();
  g_KeepDiceBoard = false;
  EnableButtons(ui);
}

void LeaveEmperor(CLobby& lobby) {
  CloseWonGeneral();
  CUICtrl* ui = lobby.Ctrl();
  // Relies on the three button ids being consecutive, 417 to 419.
  for (int id = kThrow; id <= kStepBack; ++id) ui->Destroy(id);
  Pictures().UnloadSprite(kSheetSlot);
}

// The throw button's state feeds the board's rules once a frame, and the event that comes back
// decides what to show. The buttons are enabled last, so they match the state the step has just
// produced.
void ProcessEmperor(CLobby& lobby) {
  EmperorState& s = Emperor();
  if (s.wonUnit >= 0) StepReveal(s.reveal);
  CUICtrl* ui = lobby.Ctrl();
  const DiceStep step = StepDiceBoard(ui->GetState(kThrow));
  if (step.event == kDiceLanded) ShowReward(step.reward);
  // The notice about spent dice waits for the pause after a landing to end, so it does not compete
  // with the reward notice shown at the landing itself.
  if (step.event == kDicePauseOver && g_DiceCount <= 0) {
    LOG_INFO("DICE", "all dice spent");
    lobby.Notice("<R>  <R>                    주사위를 모두 소모하였습니다.");
  }
  // Facing left on the right column and the bottom row.
  const float x = g_CurDicePt[0], y = g_CurDicePt[1];
  // On the left column (x = 80) and on the top row short of its right corner the token faces
  // right: (80, 300) and (400, 100) do, while (720, 100) and (400, 300) are mirrored.
  s.mirror = !(x == 80.0f || (y <= 110.0f && x < 720.0f));
  EnableButtons(ui);
}

bool EmperorTouch(CLobby&, int, int) {
  if (Emperor().wonUnit < 0) return false;
  CloseWonGeneral();
  return true;
}

bool EmperorButton(CLobby& lobby, int id) {
  switch (id) {
    case kThrow: return true;  // read through its state by the frame step
    case kBuyDie:
      if (!BuyDie()) lobby.Shortage(lobby_code::kNoGold);
      return true;
    case kStepBack:
      // Only the lack of gold is reported; the other results of taking a throw back pass without a
      // notice.
      if (StepBackDice() == kStepBackNoGold) lobby.Shortage(lobby_code::kNoGold);
      return true;
    case lobby_ctrl::kBack:
      // A die in the air or a token on its way is not left halfway: the die is already spent.
      return !DiceBoardAtRest() && g_DiceState != kDiceReward;
    default: return false;
  }
}

bool EmperorPopup(CLobby& lobby, int code, int) {
  if (code != kCloseCode) return false;
  if (g_PopupCtrl) g_PopupCtrl->Destroy();
  // The answer may come when another overlay is on top, so the top one is closed only if it is
  // this board.
  if (lobby.TopOverlay() == 379) lobby.CloseOverlay();
  return true;
}
}  // namespace

const LobbyScreen kEmperorWindow = {379,           "emperor",    "황제의 주사위판", nullptr,      104,
                                    EnterEmperor,  LeaveEmperor, ProcessEmperor,  DrawEmperor, EmperorTouch,
                                    EmperorButton, EmperorPopup};
