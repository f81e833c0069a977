/*
 * Turns a request for a video into a spent view and a running cool-down, and draws the buttons to
 * match. SetVideo and DrawVideoButtons both ask AvailableRecord, which points into the shared
 * timer records, so a view spent by one shows in the next draw of the other. One kind pools an
 * array of records, the other has a single one.
 */
#include "lobby/town/Videos.h"

#include <cstdio>

#include "core/FrameGlobals.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "save/AdTimers.h"
#include "save/Util.h"

void (*g_OnVideoAsked)(int kind) = nullptr;

namespace {
_ADTIMER* AvailableRecord(int kind) {
  if (kind == lobby_ctrl::kVideoUnity) {
    for (_ADTIMER& t : g_UnityAdTimer)
      if (t.count >= 1) return &t;
    return nullptr;
  }
  return g_VungleTimer.count > 0 ? &g_VungleTimer : nullptr;
}

// The soonest cool-down of a kind, in milliseconds.
int64_t CoolDown(int kind) {
  if (kind != lobby_ctrl::kVideoUnity) return g_VungleTimer.remain;
  // -1 means none found yet. Records at 0 are skipped: 0, 90000 and 30000 give 30000.
  int64_t best = -1;
  for (const _ADTIMER& t : g_UnityAdTimer)
    if (t.remain > 0 && (best < 0 || t.remain < best)) best = t.remain;
  return best < 0 ? 0 : best;
}
}  // namespace

void SetVideo(int kind) {
  _ADTIMER* t = AvailableRecord(kind);
  if (!t) {
    LOG_DEBUG("LOBBY", "no video of kind %d available", kind);
    if (g_OnVideoAsked) g_OnVideoAsked(-1);
    return;
  }
  // Widened before the multiplication, so a long cool-down in seconds cannot overflow as
  // milliseconds.
  t->remain = static_cast<int64_t>(t->coolSeconds) * 1000;
  --t->count;
  // The listener hears the kind before the host is called, so it already knows it when the video
  // starts.
  if (g_OnVideoAsked) g_OnVideoAsked(kind);
  HostCallVoid(kind == lobby_ctrl::kVideoUnity ? "PlayUnityAd" : "PlayAd", "()V");
}

void DrawVideoButtons(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  if (!ui || !g_Grp) return;
  for (int kind : {lobby_ctrl::kVideoUnity, lobby_ctrl::kVideoOther}) {
    // An available view hides the cool-down, even if another record of the kind is still waiting.
    if (AvailableRecord(kind)) {
      const int delay = g_Util ? g_Util->GetDelay(10, 1, true) : 0;
      float x = 0, y = 0;
      ui->GetPos(kind, &x, &y);
      int slot = 0, frame = 0;
      ui->GetImage(kind, &slot, &frame);
      const float scale = 1.0f + 0.025f * static_cast<float>(delay);
      g_Grp->SpriteBlt3(slot, frame, static_cast<int>(x), static_cast<int>(y), scale, scale);
      continue;
    }
    ui->Draw(kind);
    float x = 0, y = 0;
    ui->GetPos(kind, &x, &y);
    int h = 0, m = 0, s = 0;
    if (g_Util) g_Util->MakeTimeFormat(CoolDown(kind), &h, &m, &s);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h % 100, m, s);
    g_Grp->FillRectAlpha(static_cast<int>(x) - 34, static_cast<int>(y) + 22, 68, 18, 0, 0, 0, 175);
    if (g_Font) {
      g_Font->SetSize(14);
      g_Font->DrawText(text, static_cast<int>(x), static_cast<int>(y) + 31, 1, 255, 255, 255, 255);
    }
  }
  ui->Draw(lobby_ctrl::kCloud);
}
