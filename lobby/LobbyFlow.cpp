// Opening and closing the lobby's screens: modes, overlay windows, the back button's order and the
// command-center detour of the battle popups.
#include "battle/BattleState.h"
#include "core/FrameGlobals.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/stagemap/StageMap.h"
#include "lobby/townoffice/TownOffice.h"
#include "platform/Log.h"

namespace {
constexpr int kCommandCenterMode = 106;
}  // namespace

bool CLobby::HasOverlay(int number) const {
  for (int d = 0; d < m_OverlayDepth; ++d)
    if (m_Overlay[d] == number) return true;
  return false;
}

void CLobby::EnterMode(int mode) {
  const LobbyScreen* row = FindLobbyMode(mode);
  if (!row) {
    LOG_WARN("LOBBY", "no mode %d", mode);
    return;
  }
  m_Mode = mode;
  LOG_DEBUG("LOBBY", "mode %d (%s) frame %d", mode, row->name, g_FrameNumber);
  UpdateTownButtons();
  if (row->enter) row->enter(*this);
  PlayMusic(row->music);
}

void CLobby::LeaveMode() {
  const LobbyScreen* row = ModeRow();
  if (row && row->leave) row->leave(*this);
  m_Mode = 0;
  LOG_DEBUG("LOBBY", "mode 0 (town) frame %d", g_FrameNumber);
  UpdateTownButtons();
  PlayMusic("bg_lobby");
}

void CLobby::OpenOverlay(int number) {
  const LobbyScreen* row = FindLobbyOverlay(number);
  if (!row || m_Mode != 0) {
    LOG_WARN("LOBBY", "overlay %d refused in mode %d", number, m_Mode);
    return;
  }
  if (HasOverlay(number)) return;
  if (row->parent) {
    // A window opens inside its overlay, over the windows already open there.
    if (!HasOverlay(row->parent)) OpenOverlay(row->parent);
  } else {
    // One overlay at a time.
    CloseAllOverlays();
  }
  if (m_OverlayDepth >= kLobbyOverlayDepth) {
    LOG_WARN("LOBBY", "overlay %d refused: %d windows open", number, m_OverlayDepth);
    return;
  }
  m_Overlay[m_OverlayDepth++] = number;
  LOG_DEBUG("LOBBY", "overlay %d open frame %d", number, g_FrameNumber);
  UpdateTownButtons();
  if (row->enter) row->enter(*this);
  PlayMusic(row->music);
}

void CLobby::CloseOverlay() {
  if (m_OverlayDepth <= 0) return;
  const int number = m_Overlay[m_OverlayDepth - 1];
  const LobbyScreen* row = FindLobbyOverlay(number);
  if (row && row->leave) row->leave(*this);
  m_Overlay[--m_OverlayDepth] = 0;
  LOG_DEBUG("LOBBY", "overlay %d close frame %d", number, g_FrameNumber);
  UpdateTownButtons();
  if (row && row->music) PlayMusic("bg_lobby");
}

void CLobby::CloseAllOverlays() {
  while (m_OverlayDepth > 0) CloseOverlay();
}

void CLobby::BackKey() {
  if (m_Mode == 663 || m_Mode == 667) return;  // those close only by their own touch
  if (m_Mode != 0) {
    const LobbyScreen* row = ModeRow();
    if (row && row->back && row->back(*this)) return;
    if (m_Mode == kCommandCenterMode && m_GoCommandCenter == 2) {
      LeaveCommandCenterDetour();
      return;
    }
    // A screen with an inner step of its own (a card, a detail) closes that first.
    if (row && row->button && row->button(*this, lobby_ctrl::kBack)) return;
    LeaveMode();
    return;
  }
  const LobbyScreen* top = FindLobbyOverlay(TopOverlay());
  if (top && top->button && top->button(*this, lobby_ctrl::kBack)) return;
  // The innermost window first: the windows of the special battles before their overlay.
  CloseOverlay();
}

void CLobby::UpdateTownButtons() {
  if (!m_pUICtrl) return;
  const int bare = isPop() ? 0 : 1;
  for (int id : {100, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 698, 699, 700})
    m_pUICtrl->SetEnable(id, bare);
  // The request bar's buttons answer only over the bare town; the town's frame sets them from there.
  if (!bare) {
    m_pUICtrl->SetEnable(lobby_ctrl::kPeopleAccept, 0);
    m_pUICtrl->SetEnable(lobby_ctrl::kPeopleRefuse, 0);
  }
  const bool back = isPop() && m_Mode != 663 && m_Mode != 667;
  m_pUICtrl->SetShow(lobby_ctrl::kBack, back ? 1 : 0);
  m_pUICtrl->SetEnable(lobby_ctrl::kBack, back ? 1 : 0);
  const bool bar = m_Mode != 663 && m_Mode != 667;
  for (int id = lobby_ctrl::kPlusFood; id <= lobby_ctrl::kPlusBrass; ++id) m_pUICtrl->SetEnable(id, bar ? 1 : 0);
}

void CLobby::GoToCommandCenter() {
  m_GoCommandCenter = 1;
  // Where the popup belongs, in the order the battle popups are looked for.
  if (HasOverlay(378)) g_OldState = 1;
  else if (HasOverlay(103)) g_OldState = 2;
  else if (HasOverlay(382)) g_OldState = 3;
  else if (HasOverlay(381)) g_OldState = 8;
  else if (HasOverlay(377)) g_OldState = 5;
  else g_OldState = 0;
}

void CLobby::SwitchToCommandCenter() {
  // The screen the popup stood on is remembered whole and reopened on the way back.
  m_DetourMode = m_Mode;
  m_DetourDepth = m_OverlayDepth;
  m_DetourPopup = BattlePop().open ? BattlePop().kind : -1;
  for (int d = 0; d < kLobbyOverlayDepth; ++d) m_DetourOverlay[d] = m_Overlay[d];
  if (m_Mode != 0) {
    const LobbyScreen* row = ModeRow();
    if (row && row->leave) row->leave(*this);
  }
  CloseAllOverlays();
  m_GoCommandCenter = 2;
  EnterMode(kCommandCenterMode);
}

void CLobby::LeaveCommandCenterDetour() {
  const LobbyScreen* row = ModeRow();
  if (row && row->leave) row->leave(*this);
  m_Mode = 0;
  m_GoCommandCenter = 0;
  if (m_DetourMode != 0) {
    EnterMode(m_DetourMode);
  } else {
    LOG_DEBUG("LOBBY", "mode 0 (town) frame %d", g_FrameNumber);
    for (int d = 0; d < m_DetourDepth; ++d) OpenOverlay(m_DetourOverlay[d]);
    if (m_DetourDepth == 0) PlayMusic("bg_lobby");
  }
  m_DetourDepth = 0;
  m_DetourMode = 0;
  UpdateTownButtons();
  // The battle popup the player left from opens again over its screen.
  const int popup = m_DetourPopup;
  m_DetourPopup = -1;
  if (popup == BATTLE_STAGE && m_Mode == 100) {
    stageMap.popupFromDetail = true;
    CreateBattlePop(*this);
  } else if (popup == BATTLE_THIEF && TopOverlay() == 103) {
    DispatchButton(townoffice_ids::kPatrolBattle);
  }
}
