// The new general workshop: buttons by step, the touch areas of the choosers and the name, the
// skill icons, and the finished general joining the roster.
#include "lobby/newgeneral/NewGeneral.h"

#include <cstdio>

#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "core/ShellServices.h"
#include "data/UnitInfo.h"
#include "data/UnitList.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/collection/SkillIcons.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/NewGeneral.h"
#include "save/Profile.h"

namespace {
constexpr int kSheet = 55;
constexpr int kStandFirst = 74;  // 74..81: the pictures of units 600..607
constexpr int kFaceBase = 220;
constexpr int kEditDone = 10000;
// The three plus buttons are 657 to 659 and the three minus buttons 682 to 684. The offset from
// the first is the index handed to AddGeneralValue and MinGeneralValue, so each group must stay
// consecutive.
constexpr int kStart = 675, kIdentityDone = 679, kAddFirst = 657, kMinFirst = 682;
constexpr int kClassPrev = 676, kClassNext = 677, kResetPoints = 688, kAbilitiesDone = 680;
constexpr int kRedraw = 678, kFinish = 681;

const char* const kFactionName[kNewGeneralFactions] = {"위", "촉", "오"};
const char* const kAttrName[kNewGeneralAttrs] = {"화", "수", "풍", "지"};
const char* const kClassName[kNewGeneralClasses] = {"공격형", "방어형", "균형형", "체력형"};
// Same order as g_GeneralBaseValue and g_GeneralValue. The first three have plus and minus
// buttons; the last two are only shown.
const char* const kValueName[5] = {"체력", "공격", "방어", "속도", "치명"};

struct Workshop {
  bool chooser = false;   // the picture chooser is open
  int skillShown = -1;    // the skill whose detail is open
  _UNITINFO preview{};    // the general as it would be made now, for its skill icons
};
Workshop g_Shop;

struct StepButton {
  int id, frame, x, y, step;
};
// One table serves creation, visibility, touch tests and release. step is the g_GeneralStep at
// which a button answers: 0 start, 1 identity, 2 abilities, 3 skills.
constexpr StepButton kButtons[] = {
    {kStart, 10, 193, 330, 0},        {kIdentityDone, 40, 560, 420, 1}, {657, 11, 400, 244, 2},
    {658, 11, 496, 244, 2},           {659, 11, 592, 244, 2},           {682, 44, 400, 290, 2},
    {683, 44, 496, 290, 2},           {684, 44, 592, 290, 2},           {kClassPrev, 4, 420, 84, 2},
    {kClassNext, 5, 620, 84, 2},      {kResetPoints, 43, 695, 250, 2},  {kAbilitiesDone, 41, 695, 300, 2},
    {kRedraw, 12, 570, 420, 3},       {kFinish, 42, 690, 420, 3},
};

// Rebuilds the preview from the current creation and loads its skill icons. It has to follow a
// change of class or skills, or the icons drawn from the preview would still be those of the
// earlier state.
void RefreshSkills() {
  BuildNewGeneral(&g_Shop.preview);
  LoadSkillIcons(g_Shop.preview);
}

void SaveStep() {
  if (g_FileManager) g_FileManager->SaveNewGeneralStep();
}

// Only the current step's buttons answer.
void ShowStep(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (const StepButton& b : kButtons) {
    ui->SetEnable(b.id, b.step == g_GeneralStep ? 1 : 0);
    // Steps 2 and 3 share the screen: at step 3 the ability buttons stay visible but disabled,
    // while those of steps 0 and 1 vanish once passed.
    ui->SetShow(b.id, b.step == g_GeneralStep || (b.step < g_GeneralStep && b.step >= 2) ? 1 : 0);
  }
  g_MakeGeneral = g_GeneralStep > 0 ? 1 : 0;
  LOG_DEBUG("LOBBY", "new general step %d frame %d", g_GeneralStep, g_FrameNumber);
}

// A step change: shown and saved.
void SetStep(CLobby& lobby) {
  ShowStep(lobby);
  SaveStep();
}

void InitNewGeneral(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  g_Shop = Workshop();
  for (const StepButton& b : kButtons) {
    ui->Create(UI_BUTTON, b.id, static_cast<float>(b.x), static_cast<float>(b.y), 0, 0);
    ui->SetImage(b.id, kSheet, b.frame);
  }
  char name[48];
  for (int i = 0; i < kNewGeneralPictures; ++i) {
    std::snprintf(name, sizeof name, "unit/%d/%d_stand", kNewGeneralFirstUnit + i, kNewGeneralFirstUnit + i);
    Pictures().LoadSprite(kStandFirst + i, name);
  }
  PrepareNewGeneral();
  RefreshSkills();
  ShowStep(lobby);
  // A creation in progress comes back from its file; the queue answers in a later step.
  g_NewGeneralStepRead = 0;
  if (g_FileManager) g_FileManager->LoadNewGeneralStep();
}

void ProcessNewGeneral(CLobby& lobby) {
  if (!g_NewGeneralStepRead) return;
  g_NewGeneralStepRead = 0;
  CheckNewGeneralStep();
  g_Shop.chooser = false;
  g_Shop.skillShown = -1;
  RefreshSkills();
  // ShowStep and not SetStep: the step has just been read, so there is no need to save it back.
  ShowStep(lobby);
}

void FreeNewGeneral(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (const StepButton& b : kButtons) ui->Destroy(b.id);
  UnloadSkillIcons();
  for (int i = 0; i < kNewGeneralPictures; ++i) Pictures().UnloadSprite(kStandFirst + i);
  g_Shop = Workshop();
}

// Takes the price and saves at once. Holding 5 at a price of 5 pays and leaves 0; holding 4 raises
// the shortage question and returns false with nothing taken. Callers must stop on false.
bool PayJewels(CLobby& lobby, int price) {
  // Needs more than price - 1 gold coins; otherwise the shared shortage question.
  if (!g_Enc || g_Enc->GetValue(&g_Jewel) < price) {
    lobby.Shortage(lobby_code::kNoGold);
    return false;
  }
  g_Enc->SetValue(&g_Jewel, g_Enc->GetValue(&g_Jewel) - price);
  if (g_FileManager) g_FileManager->SaveData();
  return true;
}

void Redraw(CLobby& lobby) {
  // Free redraws are used up before jewels are asked for; if the payment fails, the present skills
  // stay.
  if (g_FreeSkillPoint > 0) --g_FreeSkillPoint;
  else if (!PayJewels(lobby, kNewGeneralRedrawPrice)) return;
  MakeSkill();
  RefreshSkills();
  SaveStep();
}

void Finish(CLobby& lobby) {
  // A negative index means that no general joined the roster. The creation is left as it is, so
  // finishing can be tried again.
  const int index = SetNewGeneral();
  if (index < 0) {
    lobby.Notice("<R> <R>                  장수를 더 만들 수 없습니다!");
    return;
  }
  lobby.Notice("<R> <R>                    신무장 생성을 완료 하셨습니다!");
  char name[48];
  // Uses the chosen picture, slot 3 giving face 603, and so has to come before PrepareNewGeneral
  // starts the creation afresh.
  std::snprintf(name, sizeof name, "face/rect/%d", kNewGeneralFirstUnit + g_SelectGeneralslot);
  Pictures().LoadSprite(kFaceBase + index, name);
  if (g_FileManager) {
    g_FileManager->SaveNewGen();
    g_FileManager->SaveParty();
  }
  // A fresh creation, as on entry.
  PrepareNewGeneral();
  RefreshSkills();
  SetStep(lobby);
}

bool ButtonNewGeneral(CLobby& lobby, int id) {
  switch (id) {
    case lobby_ctrl::kBack:
      // The back key closes the skill detail before the screen.
      if (g_Shop.skillShown < 0) return false;
      g_Shop.skillShown = -1;
      return true;
    case kStart:
      // The step is tested first, so a press at another step is not charged. The payment has to
      // succeed before the step moves on.
      if (g_GeneralStep != 0 || !PayJewels(lobby, kNewGeneralStartPrice)) return true;
      g_GeneralStep = 1;
      SetStep(lobby);
      return true;
    case kIdentityDone:
      if (g_GeneralName[0] == '\0') {
        lobby.Notice("<R> <R>                   장수 이름을 입력하여 주세요!");
        return true;
      }
      // Closes the faction and attribute panel, which would otherwise stay open over the ability
      // step.
      g_GeneralSelectAttr = 0;
      g_GeneralStep = 2;
      SetStep(lobby);
      return true;
    case kClassPrev:
    case kClassNext:
      // Steps around the classes. Going back adds one less than the class count, which keeps the
      // sum from turning negative: with four classes, 0 goes to (0 + 3) % 4 = 3 and 2 goes to 5 %
      // 4 = 1.
      g_GeneralSelectType = (g_GeneralSelectType + (id == kClassNext ? 1 : kNewGeneralClasses - 1)) % kNewGeneralClasses;
      SetBasePointValue();
      MakeSkill();  // the skills come from generals of the class
      RefreshSkills();
      SaveStep();
      return true;
    case kResetPoints: ResetGeneralValues(); SaveStep(); return true;
    case kAbilitiesDone:
      // The points have to be spent here, as the plus and minus buttons are disabled at the next
      // step.
      if (g_GeneralPoint > 0) {
        lobby.Notice("<R> <R>                     능력치 포인트가 남았습니다!");
        return true;
      }
      g_GeneralStep = 3;
      SetStep(lobby);
      return true;
    case kRedraw: Redraw(lobby); return true;
    case kFinish: Finish(lobby); return true;
    default: break;
  }
  if (id >= kAddFirst && id < kAddFirst + 3) {
    if (AddGeneralValue(id - kAddFirst)) SaveStep();
    return true;
  }
  if (id >= kMinFirst && id < kMinFirst + 3) {
    if (MinGeneralValue(id - kMinFirst)) SaveStep();
    return true;
  }
  return false;
}

// Both edges count, so a box covers r - l + 1 pixels: 268 to 320 is the 53 that DrawPanel fills.
bool Inside(int x, int y, int l, int t, int r, int b) { return x >= l && x <= r && y >= t && y <= b; }

// After the buttons, the open layers are tried in turn: skill detail, panel, chooser. An open
// layer takes the touch even where it hits nothing, so the skill icons and the areas on the left
// do not react under it.
bool TouchNewGeneral(CLobby& lobby, int x, int y) {
  // The screen's buttons take a touch first.
  for (const StepButton& b : kButtons)
    if (lobby.Ctrl()->GetEnable(b.id) && lobby.Ctrl()->isAreaIn(b.id, static_cast<float>(x), static_cast<float>(y)))
      return false;
  if (g_Shop.skillShown >= 0) {
    g_Shop.skillShown = -1;
    return true;
  }
  if (g_GeneralSelectAttr) {
    const int factionLeft[3] = {268, 348, 428};
    for (int k = 0; k < 3; ++k)
      if (Inside(x, y, factionLeft[k], 178, factionLeft[k] + 52, 223)) g_GeneralSelectCountryIdx = k, SaveStep();
    const int attrLeft[4] = {232, 312, 392, 472};
    for (int k = 0; k < 4; ++k)
      if (Inside(x, y, attrLeft[k], 228, attrLeft[k] + 62, 279)) g_GeneralSelectAttrIdx = k, SaveStep();
    // A pick leaves the panel open so that both faction and attribute can be set; this button
    // closes it.
    if (Inside(x, y, 309, 339, 449, 371)) g_GeneralSelectAttr = 0, SaveStep();
    return true;
  }
  if (g_Shop.chooser) {
    const int left[4] = {91, 251, 411, 571};
    for (int k = 0; k < 8; ++k) {
      const int top = k < 4 ? 59 : 279;
      // Two rows of four: k = 5 is column 1 of the lower row, left 251 and top 279. A touch beside
      // the pictures keeps the present one.
      if (Inside(x, y, left[k % 4], top, left[k % 4] + 142, top + 180)) g_SelectGeneralslot = k;
    }
    g_Shop.chooser = false;  // any touch closes it
    SaveStep();
    return true;
  }
  if (g_GeneralStep == 3) {
    const int left[3] = {448, 543, 638};
    // The boxes are centred on x 475, 570 and 665, the positions used by DrawSkills; a place
    // without a skill is passed over.
    for (int k = 0; k < 3; ++k)
      if (Inside(x, y, left[k], 329, left[k] + 54, 379) && HasSkill(g_Shop.preview, k)) {
        g_Shop.skillShown = k;
        return true;
      }
  }
  const bool picture = Inside(x, y, 91, 201, 299, 394);
  const bool opener = Inside(x, y, 52, 410, 346, 437);
  const bool nameField = Inside(x, y, 98, 144, 300, 170);
  if (!picture && !opener && !nameField) return false;
  if (g_GeneralStep == 0) {
    lobby.Notice("<R> <R>              먼저 신무장 생성 버튼을 눌러주세요!");
    return true;
  }
  if (g_GeneralStep != 1) return false;
  if (picture) g_Shop.chooser = true;
  if (opener) g_GeneralSelectAttr = 1, SaveStep();
  if (nameField) OpenEditBox(0);
  return true;
}

bool PopupNewGeneral(CLobby&, int code, int entered) {
  if (code != kEditDone) return false;
  // With entered at 0 the name stays as it was. The step is checked again because the answer comes
  // after the box was opened.
  if (entered && g_GeneralStep == 1) {
    TakeEditText(g_GeneralName, sizeof g_GeneralName);
    SaveStep();
  }
  return true;
}

// Sets the size with the text, so no caller depends on the size another one left. g_Font must not
// be null; DrawNewGeneral checks that before it calls the drawing functions below.
void DrawText(const char* text, int x, int y, int size, int align, int r, int g, int b) {
  g_Font->SetSize(size);
  g_Font->DrawText(text, x, y, align, r, g, b, 255);
}

void DrawIdentity() {
  char text[64];
  // Four frames of 8 ticks each: a timer of 20 gives frame 2, and the cycle repeats after 32.
  const int frame = g_ProcTimer / 8 % 4;
  g_Grp->SpriteBlt(kStandFirst + g_SelectGeneralslot, frame, 195, 380);
  std::snprintf(text, sizeof text, "%s · %s", kFactionName[g_GeneralSelectCountryIdx], kAttrName[g_GeneralSelectAttrIdx]);
  DrawText(text, 199, 433, 16, 1, 255, 230, 90);
  DrawText(kClassName[g_GeneralSelectType], 199, 196, 14, 1, 200, 230, 255);
}

void DrawAbilities(CLobby& lobby) {
  char text[48];
  DrawText(kClassName[g_GeneralSelectType], 520, 92, 20, 1, 255, 230, 90);
  std::snprintf(text, sizeof text, "남은 포인트 %d", g_GeneralPoint);
  DrawText(text, 682, 132, 16, 1, 255, 255, 255);
  const int x[5] = {400, 496, 592, 660, 730};
  for (int k = 0; k < 5; ++k) {
    const int y = k < 3 ? 180 : 170;
    DrawText(kValueName[k], x[k], y, 14, 1, 255, 230, 90);
    // Shows the base and the added points as one sum, and for the first three the added part
    // beside it: 30 and 4 read as 34 and +4.
    std::snprintf(text, sizeof text, "%d", g_GeneralBaseValue[k] + g_GeneralValue[k]);
    DrawText(text, x[k], y + 24, 18, 1, 255, 255, 255);
    if (k < 3 && g_GeneralValue[k] > 0) {
      std::snprintf(text, sizeof text, "+%d", g_GeneralValue[k]);
      DrawText(text, x[k] + 34, y + 24, 12, 0, 140, 230, 140);
    }
  }
  for (int id = kAddFirst; id < kAddFirst + 3; ++id) lobby.Ctrl()->Draw(id);
  for (int id = kMinFirst; id < kMinFirst + 3; ++id) lobby.Ctrl()->Draw(id);
}

void DrawSkills() {
  const int cx[3] = {475, 570, 665};
  for (int k = 0; k < 3; ++k) DrawSkillIcon(g_Shop.preview, k, cx[k], 354);
  if (g_FreeSkillPoint > 0) {
    char text[32];
    std::snprintf(text, sizeof text, "무료 %d회", g_FreeSkillPoint);
    DrawText(text, 570, 456, 12, 1, 200, 230, 255);
  } else {
    // This label is a literal, while Redraw charges kNewGeneralRedrawPrice; a new price has to be
    // set in both.
    DrawText("5", 570, 456, 14, 1, 255, 230, 90);
  }
}

void DrawPanel() {
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 150);
  g_Grp->FillRect(212, 130, 344, 256, 120, 80, 40, 255);
  g_Grp->FillRect(216, 134, 336, 248, 40, 28, 18, 255);
  DrawText("속성 및 세력을 선택하세요", 384, 162, 18, 1, 255, 230, 90);
  const int factionLeft[3] = {268, 348, 428};
  // The boxes must match the areas tested in TouchNewGeneral, which holds its own copy of the
  // positions.
  for (int k = 0; k < 3; ++k) {
    const bool on = k == g_GeneralSelectCountryIdx;
    g_Grp->FillRect(factionLeft[k], 178, 53, 46, on ? 170 : 80, on ? 120 : 60, on ? 40 : 40, 255);
    DrawText(kFactionName[k], factionLeft[k] + 26, 208, 18, 1, 255, 255, 255);
  }
  const int attrLeft[4] = {232, 312, 392, 472};
  for (int k = 0; k < 4; ++k) {
    const bool on = k == g_GeneralSelectAttrIdx;
    g_Grp->FillRect(attrLeft[k], 228, 63, 52, on ? 60 : 50, on ? 110 : 60, on ? 170 : 70, 255);
    DrawText(kAttrName[k], attrLeft[k] + 31, 261, 18, 1, 255, 255, 255);
  }
  g_Grp->FillRect(309, 339, 141, 33, 150, 60, 40, 255);
  DrawText("닫기", 379, 362, 16, 1, 255, 255, 255);
}

void DrawChooser() {
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 200);
  const int left[4] = {91, 251, 411, 571};
  for (int k = 0; k < 8; ++k) {
    const int top = k < 4 ? 59 : 279;
    // The grid repeats the one in TouchNewGeneral and has to move with it; the chosen picture gets
    // a redder ground.
    g_Grp->FillRect(left[k % 4], top, 143, 181, k == g_SelectGeneralslot ? 120 : 60, 50, 30, 230);
    g_Grp->SpriteBlt(kStandFirst + k, 0, static_cast<float>(left[k % 4] + 71), static_cast<float>(top + 170));
  }
}

void DrawNewGeneral(CLobby& lobby) {
  if (!g_Grp || !g_Font) return;
  CUICtrl* ui = lobby.Ctrl();
  lobby.DrawBaseBackGround(kSheet, 0);
  // The name field, the picture area and the panel opener on the left.
  g_Grp->FillRectAlpha(98, 144, 203, 27, 20, 14, 8, 220);
  g_Grp->DrawRect(98, 144, 203, 27, 214, 172, 90, 1);
  g_Grp->DrawRect(91, 201, 209, 194, 214, 172, 90, 1);
  g_Grp->FillRectAlpha(52, 410, 295, 28, 20, 14, 8, 200);
  if (g_GeneralName[0]) DrawText(g_GeneralName, 199, 166, 18, 1, 255, 255, 255);
  else DrawText("이름을 입력하세요", 199, 166, 14, 1, 160, 150, 140);
  if (g_GeneralStep >= 1) DrawIdentity();
  else DrawText("속성 및 세력", 199, 433, 16, 1, 160, 150, 140);
  if (g_GeneralStep == 0) {
    ui->Draw(kStart);
    // A literal as well; the start button charges kNewGeneralStartPrice.
    DrawText("99", 193, 378, 16, 1, 255, 230, 90);
  }
  if (g_GeneralStep >= 2) {
    DrawAbilities(lobby);
    for (int id : {kClassPrev, kClassNext, kResetPoints, kAbilitiesDone}) ui->Draw(id);
  }
  if (g_GeneralStep == 1) ui->Draw(kIdentityDone);
  if (g_GeneralStep >= 3) {
    DrawSkills();
    ui->Draw(kRedraw);
    ui->Draw(kFinish);
  }
  lobby.DrawTop(lobby.Mode());
  // The overlays come after the top bar and the step's controls so that they cover them.
  if (g_Shop.skillShown >= 0) DrawSkillDetail(g_Shop.preview, g_Shop.skillShown);
  if (g_GeneralSelectAttr) DrawPanel();
  if (g_Shop.chooser) DrawChooser();
}
}  // namespace

const LobbyScreen kNewGeneralScreen = {113,           "newgeneral",   "신무장 생성", nullptr, 0, InitNewGeneral,
                                       FreeNewGeneral, ProcessNewGeneral, DrawNewGeneral, TouchNewGeneral,
                                       ButtonNewGeneral, PopupNewGeneral};
