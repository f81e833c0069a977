/*
 * Connects the frame loop's fixed steps and the first finger-down checks to the banner, popup,
 * account client and edit box code. The steps that draw open their own DrawPhaseScope, except
 * DrawAccountErrorBox, whose caller must already hold one. The touch functions clear the account
 * client's error state, which is what lets its queue move again.
 */
#include "shell/FrameServices.h"

#include "core/DrawPhase.h"
#include "core/FrameGlobals.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "save/FileManager.h"
#include "save/Util.h"
#include "shell/Bridge.h"
#include "shell/BuyPopup.h"
#include "shell/EditBox.h"
#include "shell/HttpCtrl2.h"
#include "shell/MainFrame.h"

void FrameServicesStart() { BannerHideCheck(); }

void FrameServicesAccount() {
  if (g_HttpCtrl) g_HttpCtrl->Process();
}

void FrameServicesOverScreen() {
  if (g_BuyPopup <= 0) return;
  DrawPhaseScope drawing;
  Draw_BuyPopup();
}

bool AccountErrorBoxUp() { return g_HttpCtrl && g_HttpCtrl->GetErrorState() > 0; }

void DrawAccountErrorBox() {
  if (g_HttpCtrl) g_HttpCtrl->DrawErrBox();
}

void FrameServicesBeforeSaves() { BannerLoadStep(); }

void FrameServicesAfterSaves() {
  DrawPhaseScope drawing;
  if (g_HttpCtrl && g_HttpCtrl->GetNetState() > 0 && g_Util) g_Util->DrawSpinner(400, 210, 400, 160);
  BannerFullStep(g_FileManager && g_FileManager->HasPending());
  DrawEditBox();
}

bool TouchVersionError() {
  if (!g_HttpCtrl || g_HttpCtrl->GetErrorState() != CHttpCtrl2::kErrVersion) return false;
  LOG_INFO("HTTP", "newer version: opening the store page");
  HostCallVoidBytes("OpenSite", "([B)V", kStoreUrl);
  g_ExitGame = true;
  // Cleared so that a further touch does not open the page again.
  g_HttpCtrl->SetErrorState(CHttpCtrl2::kErrNone);
  EndDirector();
  return true;
}

bool TouchAccountWaiting() {
  if (!g_HttpCtrl || g_HttpCtrl->GetNetState() <= 0) return false;
  // Without an error the touch is swallowed and the request keeps running. After a network error
  // both calls are needed: Process() sends nothing while an error is set, and a slot already
  // marked as sent is not posted twice.
  if (g_HttpCtrl->GetErrorState() == CHttpCtrl2::kErrNetwork) {
    LOG_INFO("HTTP", "retrying the failed request");
    g_HttpCtrl->SetErrorState(CHttpCtrl2::kErrNone);
    g_HttpCtrl->reSendPacket();
  }
  return true;
}
