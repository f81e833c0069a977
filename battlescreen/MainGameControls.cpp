// The battle's control table: which controls exist, what they show, when they can be pressed, and
// what a press does.
#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleScript.h"
#include "battle/UnitCtrl.h"
#include "battlescreen/BattleLayout.h"
#include "battlescreen/BattleTexts.h"
#include "battlescreen/MainGame.h"
#include "core/ShellServices.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "platform/Log.h"
#include "save/Inventory.h"

namespace {
// Only a stage battle gets the next and retry buttons; in the other types the lobby button stands
// alone on the result panel.
bool ResultButtonsAllOf() { return g_BattleType == BATTLE_STAGE; }
// These two types have no next or retry button beside it, so the lobby button takes the panel's
// own x instead of its place in the row.
bool LobbyButtonMoved() { return g_BattleType == BATTLE_EMPEROR || g_BattleType == BATTLE_TUTORIAL; }

// The popup controller is shared and made on first need, so a refusal can be the first popup of
// the run.
void RefusalPopup(const char* text) {
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, 2, -1, -1);
}

// A place is filled only when its choice points at an owned formation: with m_ArrangeCnt at 2,
// choices 0 and 1 pass while -1 and 2 fail.
bool SavedFormation(int k) {
  if (!g_Inventory || k < 0 || k >= kArrangeChosen) return false;
  const int owned = g_Inventory->m_ArrangeChoice[k];
  return owned >= 0 && owned < g_Inventory->m_ArrangeCnt && owned < kArrangeMax;
}

// CreateControls uses this as its loop bound, so in a BATTLE_MTOM battle places 3 and 4 get no
// button even if a unit stands there.
int SkillButtonCount() { return g_BattleType == BATTLE_MTOM ? 3 : kPlayerSlots; }
}  // namespace

void CMainGame::CreateControls() {
  CUICtrl& ui = *m_pUICtrl;
  // Speed and automatic play get no picture here because theirs depends on the current mode;
  // UpdateControls sets it at the end of this method.
  ui.Create(UI_BUTTON, BTN_SPEED, kSpeedX, kTopButtonY, 0, 0);
  ui.Create(UI_BUTTON, BTN_AUTO, kAutoX, kTopButtonY, 0, 0);
  ui.Create(UI_BUTTON, BTN_PAUSE, kPauseX, kTopButtonY, 0, 0);
  ui.SetImage(BTN_PAUSE, kUiSheet, UI_PAUSE);
  // Skill buttons are drawn by the screen (picture, cool-down, glow); the skill icon gives the
  // button the place a touch presses it.
  for (int i = 0; i < SkillButtonCount(); ++i) {
    // An empty place is skipped without closing the gap: id and x both come from i, so button
    // BTN_SKILL_FIRST + i stays tied to unit slot i.
    if (!g_UnitCtrl || g_UnitCtrl->m_Unit[i].id == -1) continue;
    ui.Create(UI_BUTTON, BTN_SKILL_FIRST + i, static_cast<float>(kSkillX0 + kSkillStep * i), kSkillY, 0, 0);
    ui.SetImage(BTN_SKILL_FIRST + i, kSkillIconSheet + i, 0);
  }
  for (int k = 0; k < kArrangeChosen; ++k) {
    if (!SavedFormation(k)) continue;
    const int id = BTN_FORMATION_FIRST + k;
    ui.Create(UI_BUTTON, id, static_cast<float>(kFormationX0 + kFormationStep * k), kFormationY, 0, 0);
    ui.SetImage(id, kFormationSheet + k, 0);
  }
  ui.Create(UI_BUTTON, BTN_LOBBY, LobbyButtonMoved() ? kPanelX : kLobbyX, kResultButtonY, 0, 0);
  ui.SetImage(BTN_LOBBY, kUiSheet, UI_LOBBY);
  if (ResultButtonsAllOf()) {
    ui.Create(UI_BUTTON, BTN_NEXT, kNextX, kResultButtonY, 0, 0);
    ui.SetImage(BTN_NEXT, kUiSheet, UI_NEXT);
    ui.Create(UI_BUTTON, BTN_RETRY, kRetryX, kResultButtonY, 0, 0);
    ui.SetImage(BTN_RETRY, kUiSheet, UI_RETRY);
  }
  ui.Create(UI_BUTTON, BTN_RESUME, kResumeX, kResumeY, 0, 0);
  ui.SetImage(BTN_RESUME, kPauseSheet, 1);
  ui.Create(UI_BUTTON, BTN_QUIT, kResumeX, kQuitY, 0, 0);
  ui.SetImage(BTN_QUIT, kPauseSheet, 2);
  // Hides the two pause buttons, which were just created along with the rest and must not be
  // touchable before a pause.
  ShowPause(false);
  UpdateControls();
}

// The closing UpdateControls reads the engine's paused flag, not this argument, so the engine has
// to be told first.
void CMainGame::ShowPause(bool paused) {
  m_pUICtrl->SetShow(BTN_RESUME, paused ? 1 : 0);
  m_pUICtrl->SetShow(BTN_QUIT, paused ? 1 : 0);
  UpdateControls();
}

namespace {
// Changes a control only when it differs, so an unchanged table costs nothing per frame.
void Picture(CUICtrl& ui, int id, int slot, int frame) {
  // No real sheet or frame is -1, so a control whose picture was not reported counts as different
  // and gets one.
  int s = -1, f = -1;
  ui.GetImage(id, &s, &f);
  if (s != slot || f != frame) ui.SetImage(id, slot, frame);
}
// Only y is compared and changed; the x given at creation is read back and kept.
void Place(CUICtrl& ui, int id, float y) {
  float cx = 0, cy = 0;
  ui.GetPos(id, &cx, &cy);
  if (cy != y) ui.SetPos(id, cx, y);
}
}  // namespace

void CMainGame::UpdateControls() {
  CUICtrl& ui = *m_pUICtrl;
  const CBattleEngine& e = g_BattleEngine;
  Picture(ui, BTN_SPEED, kUiSheet, g_SpeedMode == 2 ? UI_SPEED_2 : UI_SPEED_1);
  Picture(ui, BTN_AUTO, kUiSheet, g_AutoMode ? UI_AUTO_ON : UI_AUTO_OFF);
  const bool result = e.state == BST_RESULT;
  // Relies on the id order: everything below BTN_NEXT belongs to the running battle and disappears
  // together once the result is shown.
  for (int id = BTN_SPEED; id < BTN_NEXT; ++id) {
    ui.SetShow(id, result ? 0 : 1);
    const bool skill = id >= BTN_SKILL_FIRST && id < BTN_FORMATION_FIRST;
    const bool usable = skill ? e.SkillButtonEnabled(id - BTN_SKILL_FIRST) : e.ControlEnabled(id);
    // Every condition must agree: the rules allow the control, and there is no pause, no result
    // and no script block.
    ui.SetEnable(id, usable && !e.paused && !result && !g_UIBlock ? 1 : 0);
  }
  // The result buttons slide in with the panel.
  const float panelDy = static_cast<float>(e.panelX < 0 ? e.panelX : 0);
  // The offset is the one the result panel uses: a panelX of -200 puts the buttons 200 pixels
  // higher, and zero or more leaves them at rest.
  for (int id = BTN_NEXT; id <= BTN_RETRY; ++id) {
    Place(ui, id, kResultButtonY + panelDy);
    ui.SetShow(id, result ? 1 : 0);
    ui.SetEnable(id, result && e.ControlEnabled(id) ? 1 : 0);
  }
  ui.SetEnable(BTN_RESUME, e.paused ? 1 : 0);
  ui.SetEnable(BTN_QUIT, e.paused ? 1 : 0);
}

// Passes a press to the rules, then hands the exit code that came back to HandleExit. BTN_PICK
// lies outside the control table, so neither the UI block nor the script's single allowed control
// holds it back.
int CMainGame::PressControl(int id) {
  CBattleEngine& e = g_BattleEngine;
  int code = BEXIT_NONE;
  // The script may allow one control only; a refused press does nothing.
  if (id < kBattleControlCount && ((g_UIBlock && id < BTN_NEXT) || !g_Script.CheckUICtrl(id))) return 0;
  switch (id) {
    case BTN_SPEED:
      e.ToggleSpeed();
      SaveOptions();  // the speed and automatic play are kept with the options
      break;
    case BTN_AUTO:
      // A refused toggle changed nothing, so the options are written only when the switch was
      // accepted.
      if (e.ToggleAuto() == BEXIT_REFUSED) RefusalPopup(kTextNoAutoInTutorial);
      else SaveOptions();
      break;
    case BTN_PAUSE:
      // The engine goes first: ShowPause refreshes the controls from e.paused, and the other order
      // would leave resume and quit disabled.
      e.SetPaused(true);
      ShowPause(true);
      break;
    case BTN_RESUME:
      e.SetPaused(false);
      ShowPause(false);
      break;
    case BTN_QUIT:
      code = e.Quit();
      // A refusal is turned into BEXIT_NONE so that HandleExit does not see it as an exit; m_Quit
      // is set only for a quit that was accepted.
      if (code == BEXIT_REFUSED) {
        RefusalPopup(kTextNoQuitInTutorial);
        code = BEXIT_NONE;
      } else {
        m_Quit = true;
      }
      break;
    case BTN_NEXT:
    case BTN_LOBBY:
    case BTN_RETRY: code = e.ResultButton(id); break;
    case BTN_PICK:
      // The first entry of the pick list is the target; a press with an empty list does nothing.
      if (e.pickCnt > 0) e.PickTarget(e.pickList[0]);
      break;
    default:
      // Ids become zero-based places: 9 asks for formation 1, and 5 uses skill button 2.
      if (id >= BTN_FORMATION_FIRST && id < BTN_NEXT) e.RequestFormation(id - BTN_FORMATION_FIRST);
      else if (id >= BTN_SKILL_FIRST && id < BTN_FORMATION_FIRST) e.UseSkillButton(id - BTN_SKILL_FIRST);
      else LOG_DEBUG("BATTLE", "control %d has no action", id);
      break;
  }
  m_HandledExit = e.exitCode;
  HandleExit(code);
  return 0;
}
