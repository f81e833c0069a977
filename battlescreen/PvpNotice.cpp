/*
 * Opens a popup with one of three texts for the match end that PvpTakeNotice reports, while
 * PvpNoticeEndsBattle reads g_PvpBattle.end and so can be asked without taking a notice.
 */
#include "battlescreen/PvpNotice.h"

#include "battle/BattlePvp.h"
#include "gfx/PopupCtrl.h"
#include "platform/Log.h"

void ShowPvpNotice() {
  const int n = PvpTakeNotice();
  const char* text = n == PVP_OPPONENT_LEFT ? kTextPvpOpponentLeft
                     : n == PVP_DESYNC      ? kTextPvpDesync
                     : n == PVP_LINK_LOST   ? kTextPvpLinkLost
                                            : nullptr;
  if (!text) return;
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, 2, kPvpNoticeCode, -1);
}

// An opponent who left gives false, because that battle counts as won.
bool PvpNoticeEndsBattle() { return g_PvpBattle.end == PVP_DESYNC || g_PvpBattle.end == PVP_LINK_LOST; }
