#include "shell/MainFrame.h"

#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "save/Util.h"
#include "shell/LoadManager.h"
#include "shell/ShellGlobals.h"

MainFrame* g_MainFrame = nullptr;

void MainFrame::Initialize() {
  if (!g_Grp) g_Grp = new Graphics();
  if (!g_Util) g_Util = new CUtil();
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  // The first screen: a loading screen installed directly, with the title requested, so the first
  // switch goes through a second loading screen into the title.
  g_Proc = new CLoadManager();
  SetProcess(PROC_TITLE);
}
