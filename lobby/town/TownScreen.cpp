// The town view: the picture, the buildings, the townspeople, the popularity, the top bar with the
// currencies and the user card, and the common frame that full-screen windows stand on.
#include <cstdio>

#include "battle/UnitCtrl.h"
#include "core/FrameGlobals.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/town/CitizenRequest.h"
#include "lobby/town/Town.h"
#include "lobby/town/Videos.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/Util.h"

// Defined in TownButtons.cpp and in no header here, so this signature must be kept equal to the
// definition by hand.
bool TownButtonClicked(CLobby& lobby, int id);

namespace {
constexpr int kUserLevelMax = 50;
constexpr int kFoodIcon = 1009;
constexpr int kBrassIcon = 1004;
constexpr int kNumberFont = 5;
constexpr int kPopularFont = 22;

// The buildings in drawing order (back to front).
constexpr int kBuildings[] = {105, 106, 107, 108, 109, 114, 115, 116, 110, 113, 117, 100, 103, 104, 112};

// The request is stepped even while overlays are open. Overlays follow from the bottom up, and the
// depth is read again on each pass, so a step that closes one shortens the loop.
void ProcessTown(CLobby& lobby) {
  ProcessCitizenRequest(lobby);
  for (int d = 0; d < lobby.OverlayDepth(); ++d) {
    const LobbyScreen* w = FindLobbyOverlay(lobby.OverlayAt(d));
    if (w && w->process) w->process(lobby);
  }
}

// Draws from back to front: town, overlays, top bar, then what belongs to the bare town, with the
// reward sheet last over everything.
void DrawTown(CLobby& lobby) {
  lobby.DrawMainLobby();
  for (int d = 0; d < lobby.OverlayDepth(); ++d) {
    const LobbyScreen* w = FindLobbyOverlay(lobby.OverlayAt(d));
    // Set before each draw call so that the overlay being drawn can tell its own depth.
    lobby.drawingDepth = d;
    if (w && w->draw) w->draw(lobby);
  }
  // The card and the option button only over the bare town.
  lobby.DrawTop(lobby.OverlayDepth() == 0 ? 0 : 434);
  if (lobby.OverlayDepth() == 0) DrawVideoButtons(lobby);
  if (lobby.OverlayDepth() == 0) DrawCitizenRequest(lobby);
  if (lobby.town.rewardSheet) DrawPeopleReward(0);
}

bool TownTouch(CLobby& lobby, int x, int y) { return CitizenRequestTouch(lobby, x, y); }

// One currency box of the top bar: its icon, then the value right-aligned at numberRight.
void DrawIconBox(int left, int right, int y) {
  g_Grp->FillRectAlpha(left, y - 15, right - left, 30, 20, 14, 8, 170);
  g_Grp->DrawRect(left, y - 15, right - left, 30, 214, 172, 90, 1);
}

void DrawItemIcon(int item, int x, int y) {
  if (g_Inventory) g_Inventory->DrawItem(item, x, y, 0.5f, 0, 0);
}
}  // namespace

// Filled by position: the entries must keep the order of LobbyScreen's fields, and nullptr marks a
// hook the town does not use.
const LobbyScreen kTownScreen = {0,       "town",    "마을",      "bg_lobby", 0, nullptr, nullptr, ProcessTown,
                                 DrawTown, TownTouch, TownButtonClicked, CitizenRequestPopup};

// The townspeople come before the buildings, which may cover them; the talker comes after, so no
// building hides him.
void CLobby::DrawMainLobby() {
  if (!g_Grp) return;
  g_Grp->SpriteBlt(lobby_slot::kTown, 0, 400, 240);
  // Four glow frames, 12 ticks each: tick 30 shows frame 2.
  g_Grp->SpriteBlt(lobby_slot::kTownGlow, g_ProcTimer % 48 / 12, 402, 240);
  ObjectDraw(town);
  for (int id : kBuildings) m_pUICtrl->Draw(id);
  DrawCitizenTalker(town);
  for (int f = 0; f <= 2; ++f) g_Grp->SpriteBlt(lobby_slot::kTownUi, f, 400, 240);
  g_Grp->DrawImageNumber(kPopularFont, g_Popular, 90, 105, 1);
}

// Modes 0 and 434 put the bar at y 24, other modes at 14. Only mode 0 can show the user card, so
// 434 means the town's height without the card.
void CLobby::DrawTop(int mode) {
  if (!g_Grp || !g_Enc) return;
  const int dy = mode != 0 && mode != 434 ? -10 : 0;
  const int y = 24 + dy;
  // The "+" buttons are moved only when the shift changes. topBarDy starts at 0, so they must be
  // created at their unshifted place (400, 240).
  if (town.topBarDy != dy) {
    town.topBarDy = dy;
    for (int id = lobby_ctrl::kPlusFood; id <= lobby_ctrl::kPlusBrass; ++id) m_pUICtrl->SetPos(id, 400, 240.0f + dy);
  }
  const bool card = mode == 0 && m_Mode == 0 && m_OverlayDepth == 0;
  // Grouped by picture, so that the bar costs few draws: boxes, the town's icons, numbers, item
  // icons, then every text.
  DrawIconBox(236, 400, y);
  DrawIconBox(440, 540, y);
  DrawIconBox(580, 688, y);
  if (card) DrawUserInfo();
  g_Grp->SpriteBlt3(lobby_slot::kTownIcons, 23, 456, y, 0.8f, 0.8f);
  // Runs over a range of ids, so the ids from kPlusFood to kPlusBrass must stay consecutive and
  // belong to these buttons alone.
  for (int id = lobby_ctrl::kPlusFood; id <= lobby_ctrl::kPlusBrass; ++id) m_pUICtrl->Draw(id);
  if (card) m_pUICtrl->Draw(lobby_ctrl::kOptions);
  const int food = g_Enc->GetValue(&g_Token), foodMax = g_Enc->GetValue(&g_MAXToken);
  g_Grp->DrawImageNumber(kNumberFont, food, 300, y, 2);
  g_Grp->DrawImageNumber(kNumberFont, g_Enc->GetValue(&g_Jewel), 534, y, 2);
  g_Grp->DrawImageNumber(kNumberFont, g_Enc->GetValue(&g_Gold), 682, y, 2);
  DrawItemIcon(kFoodIcon, 248, y);
  DrawItemIcon(kBrassIcon, 596, y);
  if (card) DrawUserCardTexts();
  if (!g_Font) return;
  g_Font->SetSize(18);
  char text[24];
  std::snprintf(text, sizeof text, "/%d", foodMax);
  g_Font->DrawText(text, 304, y + 8, 0, 255, 255, 255, 255);
  // At or above the limit "MAX" replaces the countdown to more food.
  if (food >= foodMax) {
    g_Font->DrawText("MAX", 370, y + 8, 1, 255, 214, 90, 255);
  } else {
    int m = 0, s = 0;
    if (g_Util) g_Util->MakeTimeFormat(g_TokenTimer, nullptr, &m, &s);
    // The remainder keeps the minutes to two digits: 125 minutes would read 25.
    std::snprintf(text, sizeof text, "%02d:%02d", m % 100, s);
    g_Font->DrawText(text, 370, y + 8, 1, 170, 230, 140, 255);
  }
}

void CLobby::DrawUserInfo() {
  if (!g_Grp) return;
  g_Grp->SpriteBlt(lobby_slot::kTownIcons, 7, 400, 240);
  g_Grp->SpriteBlt(lobby_slot::kTownIcons, 8, 400, 240);
  // Keeps the level within 1 to 50 before it is used for the experience lookups.
  const int level = g_UserLv < 1 ? 1 : g_UserLv > kUserLevelMax ? kUserLevelMax : g_UserLv;
  const int prev = level > 1 ? CUnitCtrl::GetUserLevelExp(level - 1) : 0;
  const int next = CUnitCtrl::GetUserLevelExp(level);
  int width = 0;
  // The share of the way from the previous threshold to the next, on a bar 104 wide: with 100, 300
  // and 150 experience it is 104 * 50 / 200 = 26. The 64-bit factor keeps the product from
  // overflowing, and the test before it rules out a division by zero.
  if (next > prev) width = static_cast<int>(104LL * (g_UserExp - prev) / (next - prev));
  width = width < 0 ? 0 : width > 104 ? 104 : width;
  const bool full = level == kUserLevelMax && g_UserExp >= next;
  // Also fills the bar when the last two thresholds are equal and the share above was never
  // computed.
  if (full) width = 104;
  if (width > 0) g_Grp->SpriteBlt4(lobby_slot::kTownIcons, 9, 400, 240, 0, 0, width, 12, 255, 0, 0, 0);
  // The first party general's portrait, cut to the card's frame.
  if (g_Inventory && g_Inventory->m_Party[0] >= 0) {
    // The clip must be ended right after the portrait, or the draws that follow would be cut to
    // this frame too.
    g_Grp->SetClip(8, 10, 70, 70);
    g_Grp->SpriteBlt3(lobby_slot::kPartyStand, 0, 43, 112, 1.1f, 1.1f);
    g_Grp->EndClip();
  }
}

// Kept apart from DrawUserInfo so that DrawTop can put the texts after the pictures. The level
// clamp and the "full" test repeat the ones there and must change together with them.
void CLobby::DrawUserCardTexts() {
  const int level = g_UserLv < 1 ? 1 : g_UserLv > kUserLevelMax ? kUserLevelMax : g_UserLv;
  const bool full = level == kUserLevelMax && g_UserExp >= CUnitCtrl::GetUserLevelExp(level);
  if (!g_Font) return;
  g_Font->SetSize(16);
  g_Font->DrawText(g_NickName, 88, 42, 0, 255, 255, 255, 255);
  char text[16];
  std::snprintf(text, sizeof text, "Lv.%d", level);
  g_Font->SetSize(14);
  g_Font->DrawText(text, 84, 68, 0, 255, 230, 150, 255);
  if (full) {
    // Black first, then white one pixel right and down, which gives the letters a dark edge.
    g_Font->DrawText("MAX", 126, 65, 0, 0, 0, 0, 255);
    g_Font->DrawText("MAX", 127, 66, 0, 255, 255, 255, 255);
  }
}

// A negative slot draws the frame alone, without a picture in the middle.
void CLobby::DrawBaseBackGround(int slot, int frame) {
  if (!g_Grp) return;
  g_Grp->DrawImage3(m_BasicBg, 0, 0, 2.0f, 2.0f, 0, 0);
  // The veil darkens only the background picture; the centre panel and the corners come later and
  // keep their brightness.
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 200);
  g_Grp->DrawImage3(m_BgCenter, 400, 270, 1.6f, 1.2f, 0, 4);
  const int corners[4][3] = {{80, 130, 0}, {720, 130, 1}, {80, 405, 16}, {720, 405, 17}};
  for (const auto& c : corners) g_Grp->DrawImage(m_BgEdge, c[0], c[1], c[2], 4);
  if (slot >= 0) g_Grp->SpriteBlt(slot, frame, 400, 240);
}
