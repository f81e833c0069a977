// Touch routing from the host's touch sets to the current screen.
#include <cmath>

#include "gfx/PopupCtrl.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "save/FileManager.h"
#include "shell/BuyPopup.h"
#include "shell/FrameServices.h"
#include "shell/MainFrame.h"
#include "core/FrameGlobals.h"

namespace {
int ClampToInt(float v) {
  if (std::isnan(v)) return -100000;  // off the screen: hits nothing
  if (v > 100000.0f) return 100000;
  if (v < -100000.0f) return -100000;
  return static_cast<int>(v);
}
}  // namespace

void DesignToScreen(const TouchPoint& t, int* x, int* y) {
  *x = ClampToInt(t.x);
  *y = ClampToInt(std::isnan(t.y) ? t.y : 480.0f - t.y);
}

void MainFrame::TouchesBegan(const std::vector<TouchPoint>& touches) {
  for (const TouchPoint& t : touches) {
    if (!g_Proc) continue;
    if (TouchVersionError()) return;
    // While saves or loads are pending a touch belongs to the queue: it retries a failed entry. The
    // account server's box holds the queue, so while it is up (and the queue's own box is not) the
    // touch is the account box's.
    if (g_FileManager && g_FileManager->HasPending() && (g_FileManager->ErrorFlag() || !AccountErrorBoxUp())) {
      if (g_FileManager->ErrorFlag()) g_FileManager->ReTry();
      continue;
    }
    int x, y;
    DesignToScreen(t, &x, &y);
    if (TouchAccountWaiting()) continue;
    // The town's tutorial takes the touch before any popup while its dialogue is up.
    if (g_ProcState == PROC_LOBBY && LobbyTutorialTouch(x, y)) continue;
    if (g_PopupCtrl && g_PopupCtrl->isPopCtrl())
      g_PopupCtrl->touchIn(x, y);
    else if (g_BuyPopup > 0)
      TouchIn_Buypop(x, y);
    else
      g_Proc->TouchIn(x, y, t.id);
  }
}

void MainFrame::TouchesMoved(const std::vector<TouchPoint>& touches) {
  for (const TouchPoint& t : touches) {
    if (!g_Proc) continue;
    int x, y;
    DesignToScreen(t, &x, &y);
    if (!g_PopupCtrl || g_PopupCtrl->touchMove(x, y) == 0) g_Proc->TouchMove(x, y, t.id);
  }
}

void MainFrame::TouchesEnded(const std::vector<TouchPoint>& touches) {
  for (const TouchPoint& t : touches) {
    if (!g_Proc) continue;
    int x, y;
    DesignToScreen(t, &x, &y);
    if (!g_PopupCtrl || g_PopupCtrl->touchOut(x, y) == 0) g_Proc->TouchOut(x, y, t.id);
  }
}
