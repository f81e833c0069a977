// Country selection: the three leaders side by side; a choice gives the country's generals, marks
// the tutorial as pending and asks to start the tutorial battle.
#include "lobby/country/SelectCountry.h"

#include <cstdio>

#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "platform/Log.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"

// The row number is the country number used throughout: the button's offset from kCountryFirst,
// the panel and button frame, and the value SetCountry stores in g_SelectT.
const int kCountryUnits[3][3] = {{100, 202, 204}, {113, 211, 212}, {114, 216, 221}};

namespace {
constexpr int kCountryMode = 663;
constexpr int kPanelFrame = 0;  // frames 0..2: the countries' panels
constexpr int kButtonFrame = 4; // frames 4..6: their buttons
constexpr int kGlowFrame = 18;  // of the command center's sheet
constexpr int kButtonY = 408;

// Centres of the three columns: 164, 404 and 644.
int CountryX(int k) { return 164 + 240 * k; }

// The ordinary lobby is painted first and dimmed by the veil, so the panels stand over it. The
// order inside the loop also matters: panel, glow, leader, button.
void DrawSelectCounty(CLobby& lobby) {
  lobby.DrawMainLobby();
  lobby.DrawTop(0);
  if (!g_Grp) return;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  for (int k = 0; k < 3; ++k) {
    const int x = CountryX(k);
    g_Grp->SpriteBlt(lobby_slot::kCountryPanel, kPanelFrame + k, static_cast<float>(x), 240);
    // The glow's strength climbs from 0 to 225 in steps of 25 and drops back to 0 every ten ticks
    // of g_ProcTimer.
    g_Grp->SpriteBltAdd(lobby_slot::kCommandCommon, kGlowFrame, x, 240, 0, 1.0f, 1.0f, 25 * (g_ProcTimer % 10), 0);
    g_Grp->SpriteBlt3(lobby_slot::kCountryLeader + k, 0, x, 340, 1.5f, 1.5f);
    lobby.Ctrl()->Draw(lobby_ctrl::kCountryFirst + k);
  }
  if (!g_Font) return;
  g_Font->SetSize(24);
  g_Font->DrawText("함께할 나라를 선택하세요", 400, 52, 1, 255, 240, 200, 255);
}

bool CountryButton(CLobby& lobby, int id) {
  const int k = id - lobby_ctrl::kCountryFirst;
  if (k < 0 || k > 2) return false;
  lobby.SetCountry(k);
  return true;
}
}  // namespace

// The enter, leave and frame step entries are null: InitSelectCountry builds this screen and
// SetCountry takes it down.
const LobbyScreen kCountryScreen = {kCountryMode, "selectcountry", "국가 선택", nullptr, 0,       nullptr, nullptr,
                                    nullptr,      DrawSelectCounty, nullptr,     CountryButton, nullptr};

void CLobby::InitSelectCountry() {
  // Already being in this mode means the sheets and buttons exist, so a second call must not
  // create them again.
  if (m_Mode == kCountryMode) return;
  Pictures().LoadSprite(lobby_slot::kCountryPanel, "selectcountry/selectcountry");
  char name[48];
  for (int k = 0; k < 3; ++k) {
    const int leader = kCountryUnits[k][0];
    std::snprintf(name, sizeof name, "unit/%d/%d_stand", leader, leader);
    Pictures().LoadSprite(lobby_slot::kCountryLeader + k, name);
    const int id = lobby_ctrl::kCountryFirst + k;
    m_pUICtrl->Create(UI_BUTTON, id, static_cast<float>(CountryX(k)), kButtonY, 0, 0);
    m_pUICtrl->SetImage(id, lobby_slot::kCountryPanel, kButtonFrame + k);
  }
  country.loaded = true;
  EnterMode(kCountryMode);
}

void CLobby::SetCountry(int k) {
  // Tested before anything is released, so a bad number or a missing inventory leaves the
  // selection on screen and usable.
  if (k < 0 || k > 2 || !g_Inventory) return;
  for (int slot : {lobby_slot::kCountryPanel, 74, 75, 76}) Pictures().UnloadSprite(slot);
  for (int i = 0; i < 3; ++i) m_pUICtrl->Destroy(lobby_ctrl::kCountryFirst + i);
  country.loaded = false;
  char name[48];
  for (int i = 0; i < 3; ++i) {
    // The count before the insert is the index the new general will get. If the count has not
    // grown by one afterwards, nothing was added, and the party place is left alone rather than
    // pointed at a wrong entry.
    const int slot = g_Inventory->m_GetUnitCnt;
    g_Inventory->InsertGetUnit(kCountryUnits[k][i], -1);
    if (g_Inventory->m_GetUnitCnt != slot + 1) {
      LOG_WARN("LOBBY", "starting general %d not given", kCountryUnits[k][i]);
      continue;
    }
    g_Inventory->SetParty(i, slot);
  }
  // The seize party and the 1 vs 1 choice start as the main party.
  for (int i = 0; i < kPartySize; ++i) g_Inventory->SetSeizeParty(i, g_Inventory->m_Party[i]);
  // Both copies read m_Party, so they have to come after the loop that fills it.
  for (int i = 0; i < kSelect3Size; ++i) g_Inventory->SetSelect3(i, g_Inventory->m_Party[i]);
  for (int i = 0; i < kPartySize; ++i) {
    // Places without a general are skipped and load no stand sheet.
    const _GETUNIT* u = g_Inventory->GetUnit(g_Inventory->m_Party[i]);
    if (!u) continue;
    std::snprintf(name, sizeof name, "unit/%d/%d_stand", u->unitNum, u->unitNum);
    Pictures().LoadSprite(lobby_slot::kPartyStand + i, name);
  }
  // Both globals are set ahead of the saves below, so a save that reads them stores the new
  // choice.
  g_Tutorial = 1;
  g_SelectT = k;
  LOG_INFO("LOBBY", "country %d chosen", k);
  if (g_FileManager) {
    g_FileManager->SaveParty();
    g_FileManager->SaveVersion();
    g_FileManager->SaveTuto();
  }
  // The switch must change before SaveGameSwitch is called, as the saves above are separate from
  // it.
  g_GameSwitch[9] = 5;
  if (g_FileManager) g_FileManager->SaveGameSwitch();
  FreeAttend();
  // The popup object is made on first use. It carries kTutorialBattle as its code; nothing in this
  // method starts the battle itself.
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create("<R> <R>           철기군단 전기은 처음이시군요?<R>           튜토리얼을 진행 합니다!", 255, 255,
                      255, 24, 2, lobby_code::kTutorialBattle, -1);
}
