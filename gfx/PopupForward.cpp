/*
 * Turns button ids 9000..9019 into answers 0..19, claiming them even without a popup controller.
 */
#include "gfx/PopupCtrl.h"

bool ForwardPopupButton(int message, int id) {
  if (message != 0 || id < kPopupConfirmId || id >= kPopupConfirmId + 2 * kPopupMax) return false;
  if (g_PopupCtrl) g_PopupCtrl->Excute(id - kPopupConfirmId);
  return true;
}
