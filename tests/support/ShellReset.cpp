#include "ShellReset.h"

#include "core/FrameGlobals.h"
#include "gfx/Graphics.h"
#include "save/Util.h"
#include "shell/MainFrame.h"
#include "shell/ModuleReset.h"

void ResetShellState() {
  ResetModuleState();
  if (!g_Grp) g_Grp = new Graphics();
  if (!g_Util) g_Util = new CUtil();
  if (!g_MainFrame) g_MainFrame = new MainFrame();
}

void SkipStartBlack() {
  while (g_StartBlack) g_MainFrame->Update();
}
