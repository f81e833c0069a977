/*
 * Draws a reward's icon: jewels straight from a sprite sheet at the given scale, the other four
 * kinds as inventory item pictures at 0.8 of it; an unknown kind draws nothing.
 */
#include "lobby/missions/RewardIcon.h"

#include "gfx/Graphics.h"
#include "save/Inventory.h"
#include "save/Missions.h"

namespace {
constexpr int kTownIcons = 19;
constexpr int kJewelIcon = 23;
}  // namespace

void DrawRewardIcon(int kind, int x, int y, float scale) {
  if (!g_Grp) return;
  int item = 0;
  switch (kind) {
    case kRewardJewel: g_Grp->SpriteBlt3(kTownIcons, kJewelIcon, x, y, scale, scale); return;
    case kRewardGold: item = 1004; break;
    case kRewardToken: item = 1009; break;
    case kRewardDice: item = 1005; break;
    case kRewardHonour: item = 1000; break;
    default: return;
  }
  if (g_Inventory) g_Inventory->DrawItem(item, x, y, scale * 0.8f, 0, 0);
}
