// What the citizen requests show over the town: the talker with his bubble, the request bar with
// its label, cost and time left, the banner with the townsperson's words, and the event picture.
#include <cstdio>

#include "core/FrameGlobals.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/town/CitizenRequest.h"
#include "save/CitizenRequestRules.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/Util.h"

using namespace request_ids;

namespace {
constexpr int kFoodIcon = 1009;
constexpr int kBrassIcon = 1004;
constexpr int kPeopleSlot = lobby_slot::kPeople;
constexpr int kBannerTextX = 80, kBannerTextY = 370;

void Text(const char* text, int x, int y, int size, int align, int r, int g, int b) {
  if (!g_Font) return;
  g_Font->SetSize(size);
  g_Font->DrawText(text, x, y, align, r, g, b, 255);
}

// The bar, tab and texts hang on the sliding offset: the body's centre goes from x -120 when
// hidden (offset -240) to 120 when shown (offset 0).
void DrawBar(CLobby& lobby, const CitizenRequest& r) {
  const int o = lobby.town.peopleBarOffset;
  const int cx = o + kRequestBarLeft + kRequestBarW / 2;
  g_Grp->SpriteBlt(kDialogSlot, 1, static_cast<float>(cx), static_cast<float>(kRequestBarTop + kRequestBarH / 2));
  // The tab pulses while the bar is closed, so that the player finds the request again.
  const float tabX = static_cast<float>(o + kRequestBarW + kRequestTabW / 2);
  const float tabY = static_cast<float>(kRequestTabTop + kRequestTabH / 2);
  // While the bar is closed the tab alternates between 1.08 and normal size, 20 ticks of
  // g_ProcTimer each.
  if (g_PeopleBarState == 0 && g_ProcTimer / 20 % 2 == 0)
    g_Grp->SpriteBlt3(kDialogSlot, 2, static_cast<int>(tabX), static_cast<int>(tabY), 1.08f, 1.08f);
  else
    g_Grp->SpriteBlt(kDialogSlot, 2, tabX, tabY);
  // At offset -240 the body's right edge is at 0, so the texts and buttons are skipped; the tab,
  // centred 20 pixels further right, is already drawn.
  if (o + kRequestBarW <= 0) return;  // only the tab is out
  const int top = kRequestBarTop;
  Text(r.label, cx, top + 68, 20, 1, 255, 255, 255);
  char text[48];
  // The buffer is reused for the time limit below, so the cost has to be drawn before it is
  // refilled.
  std::snprintf(text, sizeof text, "%d", r.cost);
  Text("비용", cx - 40, top + 97, 16, 2, 255, 224, 140);
  if (g_Inventory) g_Inventory->DrawItem(r.currency == kRequestBrass ? kBrassIcon : kFoodIcon, cx - 22, top + 91, 0.36f, 0, 0);
  Text(text, cx - 2, top + 98, 18, 0, 255, 255, 255);
  int m = 0, s = 0;
  if (g_Util) g_Util->MakeTimeFormat(g_PeopleQuestTime, nullptr, &m, &s);
  std::snprintf(text, sizeof text, "제한시간 : %2d분 %2d초", m, s);
  // The last minute reads in red.
  const bool late = g_PeopleQuestTime < 60000;
  Text(text, cx, top + 124, 16, 1, 255, late ? 140 : 230, late ? 120 : 160);
  CUICtrl* ui = lobby.Ctrl();
  ui->Draw(lobby_ctrl::kPeopleAccept);
  ui->Draw(lobby_ctrl::kPeopleRefuse);
}

void DrawBanner() {
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 90);
  g_Grp->SpriteBlt(kDialogSlot, 0, 400, 395);
  g_Grp->SpriteBlt(kTalkSlot, 0, 690, 365);
  Text("마을 주민", kBannerTextX, 350, 20, 0, 255, 220, 120);
  // No text is passed here, only a position, so the words must already have been set elsewhere.
  if (g_Font) g_Font->DrawTextFiled(kBannerTextX, kBannerTextY, 0);
  if (g_ProcTimer / 20 % 2 == 0) Text("터치하세요", 600, 462, 14, 2, 230, 220, 200);
}
}  // namespace

void DrawCitizenTalker(const TownState& town) {
  if (!g_Grp) return;
  for (int s = 0; s < kTownPeopleSlots && s < kRequestTalkSlots; ++s) {
    if (town.people[s] != kTalkingFigure) continue;
    int x = 0, y = 0;
    TalkerPlace(s, &x, &y);
    g_Grp->SpriteBlt(kPeopleSlot, kTalkingFigure, static_cast<float>(x), static_cast<float>(y + 60));
    // The bubble bobs over his head.
    const int phase = g_ProcTimer % 40;
    // Climbs one pixel every 5 ticks and comes back: phase 10 gives 2, phase 20 the peak of 4,
    // phase 30 gives 2 again.
    const int bob = phase < 20 ? phase / 5 : (40 - phase) / 5;
    g_Grp->SpriteBlt(kTalkSlot, 1, static_cast<float>(x + 12), static_cast<float>(y - 4 - bob));
  }
}

// The order is the stacking: the bar lies under the banner, and the event picture covers both.
void DrawCitizenRequest(CLobby& lobby) {
  if (!g_Grp) return;
  TownState& town = lobby.town;
  const CitizenRequest* r = CurrentRequest();
  if (r && g_PeopleAgree == kAgreeShown && g_PeopleBarState >= 0) DrawBar(lobby, *r);
  if (town.requestBanner) DrawBanner();
  // An accepted request whose picture pointer is still null gets the veil and the prompt all the
  // same; only the image is left out.
  if (town.requestPicture || RequestAccepted()) {
    g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
    if (town.requestPicture) g_Grp->DrawImage(town.requestPicture, 400, 240, 0, 4);
    if (g_ProcTimer / 20 % 2 == 0) Text("터치하여 민원을 수행합니다", 400, 470, 16, 1, 255, 240, 210);
  }
}
