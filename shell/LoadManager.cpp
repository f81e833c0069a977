/*
 * Drives a loading from its first step to the new screen. Process runs one step of the loading
 * that g_ProcState selects and stops for good once a step reports itself as the last; HandOver
 * acts only after that.
 */
#include "shell/LoadManager.h"

#include <cstring>

#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "save/Util.h"
#include "platform/Log.h"
#include "core/FrameGlobals.h"

CLoadManager::CLoadManager() = default;

void CLoadManager::Process() {
  if (done) return;
  bool last = false;
  switch (g_ProcState) {
    case PROC_TITLE: last = LoadTitle(step); break;
    case PROC_LOBBY: last = LoadLobby(step); break;
    case PROC_GAME: last = LoadGame(step); break;
    default: return;
  }
  ++step;
  if (last) done = true;
}

void CLoadManager::Draw() {
  g_Grp->FillRect(0, 0, 800, 480, 0, 0, 0, 255);
  if (g_Util) g_Util->DrawSpinner(400, 210, 400, 160);
  const int t = tip >= 0 && tip < 12 ? tip : 10;
  const int n = static_cast<int>(strnlen(strTip[t], sizeof strTip[t]));
  // Centres the line by counting 6 pixels per byte: 40 bytes give 400 - 120 = 280, so the sprite
  // goes to 310 and the text to 360.
  const int b = 400 - (n * 6) / 2;
  g_Grp->SpriteBlt(0, 10, static_cast<float>(b + 30), 362.0f, 0);
  if (g_Font) {
    g_Font->SetSize(18);
    g_Font->DrawText(strTip[t], b + 80, 370, 0, 255, 255, 255, 255);
  }
}

bool CLoadManager::HandOver() {
  if (!done || g_Proc != this) return false;
  IProcess* next = CreateScreen(g_ProcState);
  if (!next) {
    // Stay on the loading screen rather than leave the frame loop without a screen.
    if (m_ReportedMissing != g_ProcState) LOG_WARN("LOAD", "no screen %d in this build", g_ProcState);
    m_ReportedMissing = g_ProcState;
    return false;
  }
  g_Proc = next;
  // From here on only the local next may be used, as the members are gone.
  delete this;
  next->Init();
  return true;
}
