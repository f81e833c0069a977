/*
 * Loads, times and paints the result screen for a gained general or item, all on one GeneralReveal
 * that the caller owns. LoadRevealPictures brings in the art common to both kinds, then ShowReveal
 * sets the result, restarts the frame count and loads what depends on it. StepReveal moves the
 * count on, and DrawReveal derives the whole animation from that number without changing the
 * struct. FreeRevealPictures empties it again, so the common art has to be loaded anew before the
 * next reveal.
 */
#include "lobby/common/GeneralReveal.h"

#include <algorithm>
#include <cstdio>

#include "core/Presentation.h"
#include "data/UnitTable.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "lobby/LobbyIds.h"
#include "save/Inventory.h"

namespace {
constexpr int kAdditive = 0x1000000;
constexpr int kGrey = 0x1000;

// The array comes by reference so that N follows its declared size. Nulling each entry makes a
// second call do nothing and lets ShowReveal see that fx is empty.
template <int N>
void DropImages(Sprite* (&set)[N]) {
  for (Sprite*& s : set) {
    if (s) Pictures().UnloadImage(s);
    s = nullptr;
  }
}

template <int N>
void LoadImages(Sprite* (&set)[N], const char* pattern, int first) {
  char name[48];
  for (int i = 0; i < N; ++i) {
    // The old picture goes before its place is overwritten; otherwise switching fx between the
    // item and general sets would lose the only pointer to it.
    if (set[i]) Pictures().UnloadImage(set[i]);
    std::snprintf(name, sizeof name, pattern, first + i);
    set[i] = Pictures().LoadImage(name);
  }
}

// Expects drawn to be at least kRevealItem: 10012 asks for item table index 12. Null when there is
// no inventory.
const _ITEMINFO* ItemOf(int drawn) { return g_Inventory ? g_Inventory->GetItemInfo(drawn - kRevealItem) : nullptr; }

const char* NameOf(int drawn) {
  if (drawn >= kRevealItem) {
    const _ITEMINFO* info = ItemOf(drawn);
    return info ? info->name : "";
  }
  const int slot = g_UnitTable ? g_UnitTable->FindUnitInfoSlot(drawn) : -1;
  return slot >= 0 ? g_UnitTable->m_UnitInfo[slot].name : "";
}

void DrawTexts(const GeneralReveal& r) {
  if (!g_Font || r.frame < 25) return;
  const char* name = NameOf(r.drawn);
  g_Font->SetSize(24);
  g_Font->DrawText(name, 402, 422, 1, 40, 20, 0, 255);
  g_Font->DrawText(name, 401, 421, 1, 255, 240, 190, 255);
  // The prompt starts with the first frame that takes a touch and then blinks every 20 frames:
  // shown for 46..59, hidden for 60..79, shown for 80..99.
  if (r.frame > kGetChaTouchFrame && (r.frame / 20) % 2 == 0) {
    g_Font->SetSize(14);
    g_Font->DrawText("화면을 터치하세요", 400, 462, 1, 230, 230, 230, 255);
  }
}
}  // namespace

void LoadRevealPictures(GeneralReveal& r) {
  LoadImages(r.back, "getcha/background0%d", 0);
  LoadImages(r.base, "getcha/base0%d", 0);
  LoadImages(r.rank, "getcha/rank%d", 0);
  if (r.mark) Pictures().UnloadImage(r.mark);
  r.mark = Pictures().LoadImage("getcha/starmark");
}

void FreeRevealPictures(GeneralReveal& r) {
  DropImages(r.fx);
  DropImages(r.back);
  DropImages(r.base);
  DropImages(r.rank);
  if (r.mark) Pictures().UnloadImage(r.mark);
  r.mark = nullptr;
  Pictures().UnloadSprite(lobby_slot::kHotelStand);
  // The stand slot has just been emptied, so the remembered unit must go too, or showing the same
  // general again would skip loading its sheet.
  r.standUnit = -1;
  r.shown = false;
}

void ShowReveal(GeneralReveal& r, int drawn, int grade) {
  r.drawn = drawn;
  r.grade = grade;
  r.frame = 0;
  r.shown = true;
  const bool item = drawn >= kRevealItem;
  // The same general twice in a row keeps its sheet. An item leaves both the slot and standUnit as
  // they are.
  if (!item && drawn != r.standUnit) {
    char name[48];
    std::snprintf(name, sizeof name, "unit/%d/%d_stand", drawn, drawn);
    Pictures().LoadSprite(lobby_slot::kHotelStand, name);
    r.standUnit = drawn;
  }
  // An empty first picture means that no set is loaded; itemFx tells which of the two is. File
  // numbers run from 1 to 11.
  if (r.fx[0] == nullptr || r.itemFx != item) {
    LoadImages(r.fx, item ? "skill/effect/12/%d" : "skill/effect/17/%d", 1);
    r.itemFx = item;
  }
  Sounds().Play(5, false);
}

void StepReveal(GeneralReveal& r) {
  if (r.shown) ++r.frame;
}

bool RevealTakesTouch(const GeneralReveal& r) { return r.frame > kGetChaTouchFrame; }

void DrawReveal(const GeneralReveal& r) {
  if (!g_Grp) return;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 210);
  // Seven backdrops of three frames each: frame 20 shows the last one and frame 21 starts over.
  Sprite* back = r.back[(r.frame % 21) / 3];
  if (back) g_Grp->DrawImage3(back, 400, 230, 2.2f, 2.2f, 255, kAdditive, 0, 0, 4);
  if (r.base[0]) g_Grp->DrawImage3(r.base[0], 400, 360, 1.5f, 1.5f, 0, 4);
  // The appear effect, then the result grows in.
  const int image = r.frame / 5;
  // Each effect picture lasts five frames, so the eleven cover frames 0..54; frame 55 gives index
  // 11 and the effect ends.
  if (image < kGetChaFxImages && r.fx[image])
    g_Grp->DrawImage3(r.fx[image], 400, 250, 1.6f, 1.6f, 255, kAdditive, 0, 0, 4);
  // The result fades in by 8 a frame: 0 up to frame 25, 8 at frame 26, full from frame 57. While
  // it is 0 nothing further is drawn, name and prompt included.
  const int alpha = std::clamp((r.frame - 25) * 8, 0, 255);
  if (alpha == 0) return;
  if (r.drawn >= kRevealItem) {
    const _ITEMINFO* info = ItemOf(r.drawn);
    if (info) g_Inventory->DrawItem(info->num[kItemNumId], 400, 290, 2.0f, 0, 0);
  } else {
    g_Grp->SpriteBlt3(lobby_slot::kHotelStand, 0, 400, 360, 1.5f, 1.5f, alpha, 0, 0, 0);
  }
  const int rank = std::clamp(r.grade, 0, 8);
  if (r.rank[rank]) g_Grp->DrawImage(r.rank[rank], 400, 96, 0, 4);
  const int steps = r.drawn >= kRevealItem ? 5 : 6;
  // Marks stand 40 pixels apart, centred on 400: six for a general run from 300 to 500, five for
  // an item from 320 to 480. Grade 2 leaves marks 0..2 bright and greys the rest.
  for (int g = 0; g < steps; ++g)
    if (r.mark)
      g_Grp->DrawImage3(r.mark, 400 + (2 * g - steps + 1) * 20, 136, 1.0f, 1.0f, alpha, g > r.grade ? kGrey : 0, 0, 0, 4);
  DrawTexts(r);
}
