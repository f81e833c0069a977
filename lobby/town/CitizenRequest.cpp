/*
 * Leads a citizen's request through the town screen, from the waiting talker to the finished
 * errand. A tap on the talker shows a banner, the next touch a notice, and closing that slides in
 * a side bar with the accept and refuse buttons. Accepting shows the request's picture, and a
 * touch on it carries the request out. ProcessCitizenRequest brings the figures, the bar and the
 * buttons into line with g_PeopleAgree, g_PeopleBarState and TownState at each call, while the
 * touch, button and popup handlers move those states on.
 */
#include "lobby/town/CitizenRequest.h"

#include <cstdio>

#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "gfx/Font.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "platform/Log.h"
#include "save/CitizenRequestRules.h"
#include "save/Profile.h"

using namespace request_ids;

namespace {
constexpr int kTextSize = 24, kTextWidth = 460;
constexpr int kButtonsY = 400, kButtonsFromBar = 400;  // the bar's buttons stand at (offset + 400, 400)
// The walking counter a talker's slot starts from, so that he does not leave at once.
constexpr int kTalkerCounter[kRequestTalkSlots] = {0, 145, 30, 0, 87, 30, 0, 0};
// Where each slot's talker stands: on the town's roads, clear of the buildings' doors and the
// bottom buttons. The point is the top of his tap area; his feet are 60 below.
constexpr int kTalkerPlace[kRequestTalkSlots][2] = {{100, 202}, {300, 202}, {600, 202}, {100, 202},
                                                    {690, 202}, {200, 202}, {505, 202}, {560, 202}};

constexpr const char* kArrivedText =
    "<R>             민원이 들어왔습니다.<R>             민원창에서 확인하시고 제한시간 내에<R>             진행 여부를 "
    "선택하세요!";
constexpr const char* kDoneText = "<R>  <R>                           민원을 수행하였습니다.<R>                           민심이 20 "
                                  "상승합니다!";
constexpr const char* kRefusedText = "<R>  <R>                        민원을 거졀하였습니다.<R>               민심이 높을수록 "
                                     "보상이 높아집니다.";
constexpr const char* kPatrolFoodText =
    "<R>  <R>                  순찰을 위한 행동력이 부족합니다.<R>                  식량을 구입하시겠습니까? ";
constexpr const char* kNoFoodText = "<R>  <R>                           식량이 부족합니다.<R>                           구입하시겠습니까? ";
constexpr const char* kNoBrassText = "<R>  <R>                           엽전이 부족합니다.<R>                           구입하시겠습니까? ";

// The right and bottom edges lie outside, so areas that share an edge never both match.
bool Inside(int x, int y, int left, int top, int w, int h) { return x >= left && x < left + w && y >= top && y < top + h; }

void Ask(const char* text, int code) {
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, 1, code, -1);
}

// State -1 means no bar at all. 0 is folded with its tab ready to tap, 1 slides in, 2 is open and
// 3 slides out; offset -240 is fully folded and 0 fully open.
void HideBar(TownState& town) {
  g_PeopleBarState = -1;
  town.peopleBarOffset = -240;
}

// Clearing eventImage as well lets ProcessCitizenRequest load the picture again if the request is
// still accepted.
void DropPicture(TownState& town) {
  if (town.requestPicture) Pictures().UnloadImage(town.requestPicture);
  town.requestPicture = nullptr;
  town.eventImage = false;
}

void ShowPicture(TownState& town) {
  DropPicture(town);
  // Set even if the load below fails; this is what stops a new attempt at each call. It must
  // follow DropPicture, which clears it.
  town.eventImage = true;
  char name[16];
  std::snprintf(name, sizeof name, "event/%d", g_QuestIndex);
  town.requestPicture = Pictures().LoadImage(name);
  if (!town.requestPicture) LOG_WARN("REQUEST", "no picture %s: the request is carried out by a touch anyway", name);
  LOG_DEBUG("REQUEST", "picture of request %d frame %d", g_QuestIndex, g_FrameNumber);
}

// An accepted request counts even without an image, so a missing picture cannot block carrying it
// out.
bool PictureShown(const TownState& town) { return town.requestPicture || RequestAccepted(); }

// The talker stands in his slot while one waits to be tapped; no other slot shows one.
void PlaceTalker(TownState& town) {
  // With no talker waiting, or a slot out of range, this is -1 and the loop removes the talking
  // figure from all the slots.
  const int talk = g_PeopleAgree == kAgreeTalker && g_QuestTalk >= 0 && g_QuestTalk < kRequestTalkSlots ? g_QuestTalk : -1;
  for (int s = 0; s < kTownPeopleSlots; ++s)
    if (town.people[s] == kTalkingFigure && s != talk) town.people[s] = 0;
  if (talk >= 0) town.people[talk] = kTalkingFigure;
}

void Refused(CLobby& lobby) {
  HideBar(lobby.town);
  lobby.Notice(kRefusedText);
}

void SlideBar(CLobby& lobby) {
  TownState& town = lobby.town;
  // Once the request is no longer on offer the bar disappears at once, without sliding out.
  if (g_PeopleAgree != kAgreeShown || !CurrentRequest()) {
    if (g_PeopleBarState >= 0) HideBar(town);
  } else if (g_PeopleBarState == 1) {
    town.peopleBarOffset += kRequestBarSlide;
    // The offset is cut to the end position, so a slide step that does not divide 240 cannot
    // overshoot.
    if (town.peopleBarOffset >= 0) town.peopleBarOffset = 0, g_PeopleBarState = 2;
  } else if (g_PeopleBarState == 3) {
    town.peopleBarOffset -= kRequestBarSlide;
    if (town.peopleBarOffset <= -240) town.peopleBarOffset = -240, g_PeopleBarState = 0;
  }
  CUICtrl* ui = lobby.Ctrl();
  if (!ui) return;
  // The buttons travel with the bar and are moved only when the offset has changed.
  if (town.requestButtonsAt != town.peopleBarOffset) {
    town.requestButtonsAt = town.peopleBarOffset;
    for (int id : {lobby_ctrl::kPeopleAccept, lobby_ctrl::kPeopleRefuse})
      ui->SetPos(id, static_cast<float>(town.peopleBarOffset + kButtonsFromBar), static_cast<float>(kButtonsY));
  }
  const bool shown = g_PeopleBarState >= 1;
  // The buttons are visible while the bar slides but can be pressed only when it is fully open and
  // no popup, banner or picture lies above it.
  const bool pressable = g_PeopleBarState == 2 && !lobby.isPop() && !town.requestBanner && !PictureShown(town);
  for (int id : {lobby_ctrl::kPeopleAccept, lobby_ctrl::kPeopleRefuse}) {
    ui->SetShow(id, shown ? 1 : 0);
    ui->SetEnable(id, pressable ? 1 : 0);
  }
}

// Only a passed request changes the town: the bar goes and the picture comes. After a shortage the
// bar stays open, so the player can buy and accept again.
void Accept(CLobby& lobby) {
  switch (AcceptQuestRequest()) {
    case kRequestPassed:
      HideBar(lobby.town);
      ShowPicture(lobby.town);
      break;
    case kRequestNoFood: lobby.Shortage(lobby_code::kNoFood); break;
    case kRequestNoPatrol: Ask(kPatrolFoodText, lobby_code::kNoFood); break;
    case kRequestNoBrass: lobby.Shortage(lobby_code::kNoBrass); break;
    default: break;
  }
}

void CarryOut(CLobby& lobby) {
  const int result = CarryOutQuestRequest();
  switch (result) {
    case kRequestNoFood: Ask(kNoFoodText, lobby_code::kNoFood); return;  // the picture stays
    case kRequestNoBrass: Ask(kNoBrassText, lobby_code::kNoBrass); return;
    default: break;
  }
  // Reached on success and on failures other than a shortage; those close the picture and the bar
  // without a notice.
  DropPicture(lobby.town);
  HideBar(lobby.town);
  if (result == kRequestPassed) {
    Sounds().Play(3, false);
    lobby.Notice(kDoneText);
  }
}
}  // namespace

void TalkerPlace(int slot, int* x, int* y) {
  // An unknown slot falls back to slot 0, so the outputs are always set.
  const int s = slot >= 0 && slot < kRequestTalkSlots ? slot : 0;
  *x = kTalkerPlace[s][0];
  *y = kTalkerPlace[s][1];
}

void SetPeopeleQuest(CLobby& lobby) {
  const int slot = PlaceQuestTalker();
  if (slot < 0) return;
  PlaceTalker(lobby.town);
  // A starting value of 0 leaves the slot's counter as it was.
  if (kTalkerCounter[slot] > 0) lobby.town.counter[slot] = kTalkerCounter[slot];
  int x = 0, y = 0;
  TalkerPlace(slot, &x, &y);
  LOG_INFO("REQUEST", "talker in slot %d taps at %d %d", slot, x, y + 30);
}

void ProcessCitizenRequest(CLobby& lobby) {
  TownState& town = lobby.town;
  PlaceTalker(town);
  // The limit can run out while another screen is up; its refusal is told here.
  if (RequestTimedOut() && RefuseQuestRequest()) Refused(lobby);
  // An accepted request left on the last visit shows its picture again (once: a missing picture
  // is not looked for every frame).
  if (RequestAccepted() && !town.eventImage) ShowPicture(town);
  SlideBar(lobby);
}

// Tests the layers from the top: banner, picture, popup, talker, bar. False hands the touch on to
// the rest of the town.
bool CitizenRequestTouch(CLobby& lobby, int x, int y) {
  TownState& town = lobby.town;
  if (town.requestBanner) {
    town.requestBanner = false;
    g_PeopleBarState = 0;
    town.peopleBarOffset = -240;
    // The bar stays folded until this notice is answered: its code comes back through
    // CitizenRequestPopup, which starts the slide.
    lobby.Notice(kArrivedText, kCodeArrived);
    return true;
  }
  if (PictureShown(town)) {
    CarryOut(lobby);
    return true;
  }
  if (lobby.isPop()) return false;
  if (g_PeopleAgree == kAgreeTalker && g_QuestTalk >= 0 && g_QuestTalk < kRequestTalkSlots) {
    int tx = 0, ty = 0;
    TalkerPlace(g_QuestTalk, &tx, &ty);
    // For slot 0 at (100, 202) this accepts x from 55 to 145 and y from 172 to 282.
    if (x >= tx - 45 && x <= tx + 45 && y >= ty - 30 && y <= ty + 80) {
      // Kept before ShowQuestRequest runs, so that clearing the figure does not depend on what
      // that call leaves in g_QuestTalk.
      const int slot = g_QuestTalk;
      if (ShowQuestRequest() < 0) return true;
      town.people[slot] = 0;
      town.requestBanner = true;
      if (g_Font) {
        g_Font->SetSize(kTextSize);
        g_Font->CreateTextFiled(CurrentRequest()->text, kTextWidth, 255, 255, 255, 0);
      }
      Sounds().Play(3, false);
      return true;
    }
  }
  if (g_PeopleAgree != kAgreeShown || g_PeopleBarState < 0) return false;
  const int o = town.peopleBarOffset;
  if (Inside(x, y, o + kRequestBarW, kRequestTabTop, kRequestTabW, kRequestTabH)) {
    // A tap on the tab during a slide is taken but changes nothing.
    if (g_PeopleBarState == 0) g_PeopleBarState = 1;
    else if (g_PeopleBarState == 2) g_PeopleBarState = 3;
    return true;
  }
  // Folded, the bar answers only on its tab, so other touches reach the town.
  if (g_PeopleBarState == 0 || !Inside(x, y, o + kRequestBarLeft, kRequestBarTop, kRequestBarW, kRequestBarH)) return false;
  // The bar covers the town: only its own buttons answer there.
  CUICtrl* ui = lobby.Ctrl();
  // The refuse button is tried only if the accept button did not take the touch.
  if (ui && !ui->TouchIn(lobby_ctrl::kPeopleAccept, static_cast<float>(x), static_cast<float>(y)))
    ui->TouchIn(lobby_ctrl::kPeopleRefuse, static_cast<float>(x), static_cast<float>(y));
  return true;
}

bool CitizenRequestButton(CLobby& lobby, int id) {
  if (id == lobby_ctrl::kPeopleAccept) {
    // The bar state is checked again here, so a press outside the open state is used up without
    // accepting.
    if (g_PeopleBarState == 2 && !lobby.isPop()) Accept(lobby);
    return true;
  }
  if (id != lobby_ctrl::kPeopleRefuse) return false;
  if (RefuseQuestRequest()) Refused(lobby);
  return true;
}

bool CitizenRequestPopup(CLobby& lobby, int code, int value) {
  if (code != kCodeArrived) return false;
  if (g_PopupCtrl) g_PopupCtrl->Destroy();
  // The request may have ended while the notice was up; then the bar does not open.
  if (g_PeopleAgree == kAgreeShown && CurrentRequest()) g_PeopleBarState = 1;
  return true;
}

// Releases only what is on display. An accepted request stays accepted, and ProcessCitizenRequest
// brings its picture back at the next visit.
void FreeCitizenRequest(TownState& town) {
  DropPicture(town);
  town.requestBanner = false;
}
