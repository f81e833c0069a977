#include "lobby/pending/PendingScreens.h"

#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyScreen.h"

namespace {
void Caption(const char* title, int y) {
  if (!g_Font) return;
  g_Font->SetSize(30);
  g_Font->DrawText(title, 400, y, 1, 80, 50, 20, 255);
  g_Font->SetSize(20);
  g_Font->DrawText(kPendingText, 400, y + 60, 1, 60, 40, 30, 255);
}

// A mode without a row still gets its background and top bar, with an empty title.
void DrawPendingMode(CLobby& lobby) {
  lobby.DrawBaseBackGround(-1, 0);
  const LobbyScreen* row = FindLobbyMode(lobby.Mode());
  Caption(row ? row->title : "", 200);
  lobby.DrawTop(lobby.Mode());
}

// A window over the town: the town stays visible behind a veil.
void DrawPendingWindow(CLobby& lobby, int depth) {
  const LobbyScreen* row = FindLobbyOverlay(lobby.OverlayAt(depth));
  if (!g_Grp || !row) return;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 150);
  // Each level of nesting shrinks the window by 16 pixels per side, so the one below stays visible
  // around it: depth 1 gives a 548 by 268 frame at (126, 116).
  const int inset = 16 * depth;
  g_Grp->FillRect(110 + inset, 100 + inset, 580 - 2 * inset, 300 - 2 * inset, 120, 80, 40, 255);
  g_Grp->FillRect(118 + inset, 108 + inset, 564 - 2 * inset, 284 - 2 * inset, 236, 220, 186, 255);
  Caption(row->title, 200 + inset);
}

// The callback receives no depth, so it relies on lobby.drawingDepth being set before the call.
void DrawWindow(CLobby& lobby) { DrawPendingWindow(lobby, lobby.drawingDepth); }

constexpr LobbyScreen Mode(int number, const char* name, const char* title, const char* music) {
  return {number, name, title, music, 0, nullptr, nullptr, nullptr, DrawPendingMode, nullptr, nullptr, nullptr};
}
constexpr LobbyScreen Window(int number, const char* name, const char* title, const char* music, int parent) {
  return {number, name, title, music, parent, nullptr, nullptr, nullptr, DrawWindow, nullptr, nullptr, nullptr};
}
}  // namespace


const LobbyScreen kEmperorWindow = Window(379, "emperor", "황제의 주사위판", nullptr, 104);
