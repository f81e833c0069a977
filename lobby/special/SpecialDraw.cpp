/*
 * Draws the shared panel, text and row pieces of the special battles and launches a battle from a
 * file. Text goes through SpecialText, which sets the font size on every call and shifts y from
 * the top of the line to its foot. The drawing helpers do nothing when the graphics or font object
 * they need is absent. StartSpecialBattle fills the global battle definition and kind before it
 * switches the process.
 */
#include "lobby/special/SpecialDraw.h"

#include <cstdio>

#include "battle/BattleCtrl.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "core/FrameGlobals.h"
#include "core/IProcess.h"
#include "data/UnitTable.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "platform/Log.h"

void DrawSpecialPanel(int x, int y, int w, int h, const char* title) {
  if (!g_Grp) return;
  g_Grp->FillRect(x, y, w, h, 96, 60, 30, 255);
  g_Grp->FillRect(x + 6, y + 6, w - 12, h - 12, 238, 224, 192, 255);
  g_Grp->FillRect(x + 6, y + 6, w - 12, 38, 140, 40, 30, 255);
  SpecialText(title, x + w / 2, y + 12, 22, 1, 255, 240, 200);
}

void SpecialText(const char* text, int x, int y, int size, int align, int r, int g, int b) {
  if (!g_Font || !text) return;
  g_Font->SetSize(size);
  // The font places a line by its foot: y here is the top of the text.
  g_Font->DrawText(text, x, y + size + 2, align, r, g, b, 255);
}

void DrawTickets(int tickets, int max, int x, int y) {
  char text[40];
  std::snprintf(text, sizeof text, "입장권 %d/%d", tickets, max);
  SpecialText(text, x, y, 18, 2, tickets > 0 ? 255 : 255, tickets > 0 ? 240 : 120, tickets > 0 ? 200 : 100);
}

// The table is searched by id for a slot first; an id that yields no entry gives "?", so the
// result can be printed without a null check.
const char* SpecialUnitName(int id) {
  if (!g_UnitTable) return "?";
  const _UNITINFO* u = g_UnitTable->GetUnitInfo(g_UnitTable->FindUnitInfoSlot(id));
  return u ? u->name : "?";
}

void DrawSpecialRow(int x, int y, int w, int h, bool lit) {
  if (!g_Grp) return;
  g_Grp->FillRect(x, y, w, h, lit ? 250 : 215, lit ? 240 : 205, lit ? 215 : 190, 255);
  g_Grp->DrawRect(x, y, w, h, 136, 69, 38, 2);
}

bool StartSpecialBattle(int kind, const char* path) {
  // Loading goes into a zeroed local copy, so a file without enemies leaves g_BattleInfo and
  // g_BattleType as they were.
  BATTLEINFO info{};
  CBattleCtrl::Load(&info, path);
  bool enemies = false;
  for (const auto& wave : info.unitId)
    for (int id : wave) enemies |= id != 0;
  if (!enemies) {
    LOG_ERROR("CONTENT", "battle file %s has no enemies: the battle does not start", path);
    return false;
  }
  g_BattleInfo = info;
  g_BattleType = kind;
  LOG_INFO("LOBBY", "battle kind %d from %s", kind, path);
  SetProcess(PROC_GAME);
  return true;
}
