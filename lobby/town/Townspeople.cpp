// The townspeople: five figures that appear and leave at their places, and a walker on the roads.
// Their draws change no rule, so they come from the cosmetic source.
#include "gfx/Graphics.h"
#include "lobby/LobbyIds.h"
#include "lobby/town/Town.h"
#include "save/RandTable.h"

namespace {
constexpr int kShownSlots = 5;
constexpr int kWalkerSlot = 6;
constexpr int kWalkFrames = 64;
constexpr int kTalking = 17;
constexpr int kLimit[kShownSlots] = {160, 80, 96, 144, 112};
constexpr int kPause[kShownSlots] = {-320, -160, -320, -160, -160};
// Where each figure stands in the town picture.
constexpr int kPlace[kTownPeopleSlots][2] = {{182, 330}, {330, 208}, {540, 206}, {700, 342},
                                             {470, 372}, {120, 200}, {0, 0},     {610, 420}};

struct WalkPath {
  int figure;  // the walking figure's number
  int x0, y0, x1, y1;
};
// Short walks along the town's roads (the picture's paths), one per walking figure.
constexpr WalkPath kWalks[4] = {
    {7, 120, 262, 300, 262}, {10, 680, 262, 500, 262}, {13, 402, 90, 402, 210}, {16, 402, 460, 402, 300}};

const WalkPath* WalkOf(int figure) {
  for (const WalkPath& w : kWalks)
    if (w.figure == figure) return &w;
  return nullptr;
}
}  // namespace

void MakeRandom(TownState& town, int slot) {
  if (slot < 0 || slot >= kTownPeopleSlots) return;
  int& figure = town.people[slot];
  if (figure == kTalking) return;  // a talker stays until his request is taken
  if (slot == kWalkerSlot) {
    figure = kWalks[CosmeticRand(4)].figure;
    return;
  }
  if (figure != 0) {
    figure = 0;
    return;
  }
  if (CosmeticRand(100) <= 79) figure = 6 + CosmeticRand(11);
}

void ObjectProcess(TownState& town) {
  for (int s = 0; s < kShownSlots; ++s) {
    int& c = town.counter[s];
    if (c == -1) MakeRandom(town, s);
    ++c;
    if (c >= kLimit[s]) {
      c = kPause[s];
      MakeRandom(town, s);  // the figure leaves during the pause
    }
  }
  int& w = town.counter[kWalkerSlot];
  if (w % kWalkFrames == 0) MakeRandom(town, kWalkerSlot);
  w = (w + 1) % kWalkFrames;
}

void ObjectDraw(const TownState& town) {
  if (!g_Grp) return;
  for (int s = 0; s < kTownPeopleSlots; ++s) {
    const int figure = town.people[s];
    if (figure <= 0 || figure == kTalking) continue;  // the talker stands where the requests draw him
    if (s == kWalkerSlot) {
      const WalkPath* p = WalkOf(figure);
      if (!p) continue;
      const int t = town.counter[s];
      const int x = p->x0 + (p->x1 - p->x0) * t / kWalkFrames;
      const int y = p->y0 + (p->y1 - p->y0) * t / kWalkFrames;
      const int step = t / 8 % 4;
      g_Grp->SpriteBlt(lobby_slot::kTownWalk, (figure - 7) / 3 * 3 + step % 3, static_cast<float>(x),
                       static_cast<float>(y), p->x1 < p->x0 ? 1 : 0);
      continue;
    }
    g_Grp->SpriteBlt(lobby_slot::kPeople, figure, static_cast<float>(kPlace[s][0]), static_cast<float>(kPlace[s][1]));
  }
}
