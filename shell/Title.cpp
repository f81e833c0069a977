/*
 * Runs the title screen, from its floating picture to the request for the lobby. Process moves the
 * animation and Draw paints it. Draw and TouchIn both ask AcceptsTouch, so the spinner shows while
 * presses are ignored. After that an open cloud dialog takes a press first, then the banner, and
 * only a press that neither takes requests the lobby.
 */
#include "shell/Title.h"

#include <cstdio>

#include "gfx/CloudDialog.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "save/CloudTransfer.h"
#include "save/FileManager.h"
#include "save/Util.h"
#include "shell/Bridge.h"
#include "shell/MainFrame.h"
#include "shell/TitleBanner.h"
#include "core/FrameGlobals.h"

Sprite* g_Imgtitle[3] = {};
int g_LoginState = -1;

namespace {
constexpr int kSignInFailCode = 56;  // the OK of the sign-in failure popup ends the game
}

CTitle::CTitle() { g_LoginState = -1; }

CTitle::~CTitle() { delete m_pUICtrl; }

void CTitle::Init() {
  m_pUICtrl = new CUICtrl();
  m_pUICtrl->Initialze();
  g_LoginState = 5;
  if (g_FileManager) g_FileManager->LoadNickName();
}

void CTitle::Free() {
  for (Sprite*& image : g_Imgtitle) {
    if (g_Grp && image) g_Grp->UnloadImage(image);
    // Nulled even without graphics, since LoadTitle unloads each non-null entry when it loads the
    // title again.
    image = nullptr;
  }
}

void CTitle::Process() {
  // The offset swings between -26 and 26, one unit per call, turning round at each end.
  if (m_Direction == 1) {
    ++m_FloatOffset;
    if (m_FloatOffset > 25) m_Direction = 0;
  } else {
    --m_FloatOffset;
    if (m_FloatOffset <= -26) m_Direction = 1;
  }
  if (m_pUICtrl) m_pUICtrl->Process();
}

bool CTitle::AcceptsTouch() const { return IsSaveSystemReady() && g_LoadBanner; }

void CTitle::Draw() {
  g_Grp->DrawImage(g_Imgtitle[0], 400, 240, 0, 4);
  // A third of the offset moves the picture: 26 gives y 348 and -26 gives 331.
  g_Grp->DrawImage(g_Imgtitle[1], 400, static_cast<int>(m_FloatOffset / 3.0 + 340), 0, 4);
  if (g_Font) {
    char version[32];
    snprintf(version, sizeof version, "Ver.1.0.%d", kBuildNumber);
    // The black copy, one pixel right and down, goes first so that the white text covers it and
    // leaves a shadow.
    g_Font->DrawText(version, 791, 471, 2, 0, 0, 0, 255);
    g_Font->DrawText(version, 790, 470, 2, 255, 255, 255, 255);
  }
  if (!AcceptsTouch()) {
    if (g_Util) g_Util->DrawSpinner(400, 210, 400, 160);
  } else if (TitleBannerShowing()) {
    DrawTitleBanner();
  } else if (g_ProcTimer % 40 < 20) {
    g_Grp->DrawImage(g_Imgtitle[2], 400, 440, 0, 4);
  }
  if (m_pUICtrl) m_pUICtrl->Draw();
  if (g_UploadDataState > 0) {
    g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
    DrawCloud();
  }
}

void CTitle::TouchIn(int x, int y, int id) {
  if (!AcceptsTouch()) return;
  if (g_UploadDataState > 0) {
    TouchCloud(x, y, true);
    return;
  }
  if (TitleBannerShowing()) {
    TouchTitleBanner(x, y);
    return;
  }
  SetProcess(PROC_LOBBY);
}

void CTitle::TouchOut(int x, int y, int id) {
  if (m_pUICtrl) m_pUICtrl->TouchOut(static_cast<float>(x), static_cast<float>(y));
}

void CTitle::TouchMove(int x, int y, int id) {
  if (m_pUICtrl) m_pUICtrl->TouchMove(static_cast<float>(x), static_cast<float>(y));
}

int CTitle::SendMess(int code, int a, int b, int c) {
  // The popup handling sees the message first; the sign-in failure code is checked only when it
  // was not taken there.
  if (ForwardPopupButton(code, a)) return 0;
  if (code == MSG_POPUP_BUTTON && a == kSignInFailCode) {
    if (g_PopupCtrl) g_PopupCtrl->Destroy();
    EndDirector();
  }
  return 0;
}
