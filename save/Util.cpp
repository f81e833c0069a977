#include "save/Util.h"

#include "gfx/Graphics.h"
#include "shell/ShellGlobals.h"

CUtil* g_Util = nullptr;

void CUtil::SetPause() {
  if (g_Grp) g_Grp->Pause();
  g_bPause = true;
}

void CUtil::SetResume() {
  if (g_Grp) g_Grp->Resume();
  g_bPause = false;
}
