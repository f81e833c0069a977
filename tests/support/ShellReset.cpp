#include "ShellReset.h"

#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "save/Util.h"
#include "shell/LoadManager.h"
#include "shell/MainFrame.h"
#include "core/FrameGlobals.h"

void ResetShellState() {
  delete g_Proc;
  g_Proc = nullptr;
  g_ProcState = 0;
  NextState = -1;
  g_ProcTimer = 0;
  g_bPause = false;
  g_StartBlack = true;
  g_ExitGame = false;
  g_ImgBuffState = 0;
  g_bSetImgBuffer = true;
  g_BuyPopup = 0;
  delete g_PopupCtrl;  // popups left open by one test must not take the next test's touches
  g_PopupCtrl = nullptr;
  if (!g_Grp) g_Grp = new Graphics();
  if (!g_Util) g_Util = new CUtil();
  if (!g_MainFrame) g_MainFrame = new MainFrame();
  SetScreenFactory(nullptr);
  ResetDirectorForTests();
}

void SkipStartBlack() {
  while (g_StartBlack) g_MainFrame->Update();
}
