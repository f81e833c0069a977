// The popularity reward sheet: the five tiers and what each pays; the tier just paid flashes.
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "lobby/LobbyIds.h"
#include "lobby/town/Town.h"
#include "save/Util.h"

namespace {
// Tier t (1..5) stands at y = 384 - 46 t.
const char* const kTierText[6] = {"",
                                  "민심 20 이상   주사위 1",
                                  "민심 40 이상   주사위 2, 엽전 1000",
                                  "민심 60 이상   주사위 3, 엽전 3000, 명예 50",
                                  "민심 80 이상   주사위 4, 엽전 5000, 명예 100, 식량 10",
                                  "민심 100 이상   주사위 5, 엽전 8000, 명예 200, 식량 30, 금화 10"};
}  // namespace

// A tier outside 1 to 5 flashes no row, which is how the town shows the plain sheet with 0.
// TownButtonClicked loads the sheet's pictures before it sets rewardSheet.
void DrawPeopleReward(int tier) {
  if (!g_Grp) return;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  g_Grp->SpriteBlt(lobby_slot::kPeopleRewardSheet, 0, 400, 240);
  for (int t = 1; t <= 5; ++t) g_Grp->SpriteBlt(lobby_slot::kPeopleRewardSheet, 1, 400, static_cast<float>(384 - 46 * t));
  if (tier >= 1 && tier <= 5) {
    // The flash's alpha is ten times the delay step; without g_Util it is 0 and the band is
    // invisible.
    const int delay = g_Util ? g_Util->GetDelay(10, 1, true) : 0;
    // The band is 40 high and centred on its row: tier 3 stands at y 246, so it covers 226 to 266.
    // Rows are 46 apart, so it stays clear of its neighbours.
    g_Grp->FillRectAlpha(170, 384 - 46 * tier - 20, 460, 40, 255, 255, 255, 10 * delay);
  }
  if (!g_Font) return;
  g_Font->SetSize(15);
  for (int t = 1; t <= 5; ++t) g_Font->DrawText(kTierText[t], 400, 384 - 46 * t + 6, 1, 255, 244, 214, 255);
  g_Font->SetSize(14);
  g_Font->DrawText("매일 0시에 어제의 민심만큼 보상을 받습니다", 400, 402, 1, 255, 230, 160, 255);
}
