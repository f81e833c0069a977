// The popularity reward sheet: the five tiers and what each pays; the tier just paid flashes.
#include "gfx/Graphics.h"
#include "lobby/LobbyIds.h"
#include "lobby/town/Town.h"
#include "save/Util.h"

void DrawPeopleReward(int tier) {
  if (!g_Grp) return;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  g_Grp->SpriteBlt(lobby_slot::kPeopleRewardSheet, 0, 400, 240);
  if (tier < 1 || tier > 5) return;
  const int delay = g_Util ? g_Util->GetDelay(10, 1, true) : 0;
  const int y = 384 - 46 * tier;
  g_Grp->FillRectAlpha(180, y - 20, 440, 40, 255, 255, 255, 10 * delay);
}
