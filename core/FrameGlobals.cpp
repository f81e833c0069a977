/*
 * Defines the frame loop's shared state; SetProcess only records a request and leaves the current
 * screen alone.
 */
#include "core/FrameGlobals.h"

IProcess* g_Proc = nullptr;
int g_ProcState = 0;
int NextState = -1;
int g_ProcTimer = 0;
int g_FrameNumber = 1;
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

// Repeats the initialisers above, so a changed start value belongs in both places.
void ResetFrameGlobals() {
  g_Proc = nullptr;
  g_ProcState = 0;
  NextState = -1;
  g_ProcTimer = 0;
  g_FrameNumber = 1;
  g_bPause = false;
  g_StartBlack = true;
  g_ExitGame = false;
  g_ImgBuffState = 0;
  g_bSetImgBuffer = true;
  g_BuyPopup = 0;
}
