/*
 * Holds the shared screen state; SetProcess only records a request in NextState and switches
 * nothing itself.
 */
#include "shell/ShellGlobals.h"

IProcess* g_Proc = nullptr;
int g_ProcState = 0;
int NextState = -1;
int g_ProcTimer = 0;
bool g_bPause = false;
bool g_StartBlack = true;
bool g_ExitGame = false;
int g_ImgBuffState = 0;
bool g_bSetImgBuffer = true;
int g_BuyPopup = 0;

int SetProcess(int n) {
  NextState = n;
  return n;
}
