#pragma once
// Globals of the frame loop, shared by every layer of the module (the rules read the frame counter
// and the pause switch; screens ask for the next screen). Touched only on the main thread.
#include "core/IProcess.h"

extern IProcess* g_Proc;      // current screen; owned by the frame loop
extern int g_ProcState;       // number of the current (or loading) screen: 0, 1, 2
extern int NextState;         // requested next screen; -1 = none
extern int g_ProcTimer;       // frame counter 0..65535
extern int g_FrameNumber;     // the frame under way, from 1 (touches before a frame count for it); never wraps
extern bool g_bPause;         // while set, the current screen's Process is skipped
extern bool g_StartBlack;     // the start-up black screen is up
extern bool g_ExitGame;       // end the application after this frame
extern int g_ImgBuffState;    // render-target rebuild: 0 idle, 1 lost, 2 rebuild requested, 3 rebuilt once
extern bool g_bSetImgBuffer;  // the off-screen render target is valid
extern int g_BuyPopup;        // open currency exchange popup: 0 none, 2 coins, 3 food, 4 wine

// Asks for screen n at the end of this frame; returns n. The last request of a frame wins.
int SetProcess(int n);
// Gives every global above its start value (the current screen is forgotten, not deleted).
void ResetFrameGlobals();

// The largest value g_ProcTimer reaches before it wraps to 0.
constexpr int kProcTimerMax = 0xffff;
// Frames of black screen shown before sign-in is asked at all.
constexpr int kStartBlackFrames = 60;
