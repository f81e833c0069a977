// The star chests of a world and difficulty (10, 20 and 30 stars), their reward dialog, and the
// world-name banner with the announcement of a newly opened world or difficulty.
#include <cstdio>

#include "battle/BattleGlobals.h"
#include "core/Presentation.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/stagemap/StageMap.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"

// Filled at start-up: the kind and amount of each chest, nine per world (difficulty x 3 + chest).
extern int g_StarRewards[90];
extern int g_StarValue[90];

namespace {
constexpr int kNameSheet = 87;
constexpr int kChestLeft = 381, kChestRight = 464;
// The chest areas overlap by a few pixels, as 78 is more than the 74 between tops. At y 147 both
// of the first two match, and the loop in StarChestTouch takes the upper one.
constexpr int kChestTop[3] = {71, 145, 219};
constexpr int kChestH = 78;
constexpr int kBannerSteps = 30, kBannerHold = 60;
constexpr int kRewardGold = 0, kRewardBrass = 1, kRewardStone = 5;

// World 2, difficulty 1, chest 2 gives 18 + 3 + 2 = 23. With six worlds the highest index is 53.
int RewardIndex(int k) { return g_CurPlayPage * 9 + g_SelectLevel * 3 + k; }

// Indexed world first, then difficulty, the reverse of g_ClearStar. The value is 0 while the stars
// are short, 1 when ready to open and 2 once paid.
uint8_t& Chest(int k) { return g_GetStar[g_CurPlayPage][g_SelectLevel][k]; }

int WorldStars() {
  int sum = 0;
  for (int i = 0; i < kStagesPerWorld; ++i) sum += g_ClearStar[g_SelectLevel][g_CurPlayPage][i];
  return sum;
}

void PayChest(CLobby& lobby, int k) {
  const int idx = RewardIndex(k);
  const int kind = g_StarRewards[idx], value = g_StarValue[idx];
  if (g_Enc) {
    // The counters do not follow the constants' names: the brass kind adds to g_Gold and the gold
    // kind to g_Jewel.
    if (kind == kRewardBrass) g_Enc->_ADD(&g_Gold, value);
    else if (kind == kRewardStone) g_Enc->_ADD(&g_UpStone, value);
    else if (kind == kRewardGold) g_Enc->_ADD(&g_Jewel, value);
  }
  // Marked before saving, so that the reward and the spent chest reach the save together.
  Chest(k) = 2;
  LOG_INFO("LOBBY", "star chest %d of world %d difficulty %d: kind %d amount %d", k, g_CurPlayPage + 1, g_SelectLevel,
           kind, value);
  if (g_FileManager) g_FileManager->SaveData();
}

void Announce(CLobby& lobby) {
  const char* text = nullptr;
  switch (g_WorldClear) {
    case 1: text = "<R>  <R>              축하합니다!<R>              새로운 전장이 열렸습니다!"; break;
    case 2: text = "<R>  <R>                  축하합니다!<R>                  중난이도가 열렸습니다!"; break;
    case 3: text = "<R>  <R>                  축하합니다!<R>                  상난이도가 열렸습니다!"; break;
    case 100: text = "<R>  <R>          축하합니다!<R>          모든 난이도를 클리어 하셨습니다!"; break;
    default: break;
  }
  // Cleared only after the text is chosen. From here on StarChestTouch no longer holds back
  // touches for an announcement.
  g_WorldClear = 0;
  StageMapState& s = lobby.stageMap;
  s.bannerState = 0;
  if (s.win) Pictures().UnloadImage(s.win);
  s.win = nullptr;
  if (!text) return;
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 24, 2, -1, -1);
}
}  // namespace

// Raises a chest from 0 to 1 only, so a paid one never reopens. The test means 10, 20 or 30 stars:
// 24 passes 9 and 19 but not 29. It runs at every map redraw and saves only on a change.
void MarkStarChests() {
  const int sum = WorldStars();
  bool changed = false;
  for (int k = 0; k < 3; ++k) {
    if (sum > 9 + 10 * k && Chest(k) == 0) {
      Chest(k) = 1;
      changed = true;
    }
  }
  if (changed && g_FileManager) g_FileManager->SaveData();
}

// While the reward dialog or an announcement is up, every touch is taken here, even during the
// animation, so nothing beneath reacts. The reward is paid when the finished dialog is touched,
// not when the chest is.
bool StarChestTouch(CLobby& lobby, int x, int y) {
  StageMapState& s = lobby.stageMap;
  if (s.chestState == 3) {
    s.chestState = 0;
    PayChest(lobby, s.chestK);
    return true;
  }
  if (s.chestState != 0) return true;
  if (s.bannerState != 0 && g_WorldClear != 0) {
    // A touch while the banner still slides in is swallowed without effect.
    if (s.bannerState == 2) Announce(lobby);
    return true;
  }
  if (s.detail || s.popup || x < kChestLeft || x > kChestRight) return false;
  for (int k = 0; k < 3; ++k) {
    if (y < kChestTop[k] || y > kChestTop[k] + kChestH || Chest(k) != 1) continue;
    s.chestState = 1;
    s.chestScale = 0;
    s.chestK = k;
    return true;
  }
  return false;
}

// Advances the animations by one step per call. The dialog grows by 2 up to 16, then shrinks by 1
// to 10, which makes 8 and 6 calls, and then waits for a touch.
void StarChestProcess(CLobby& lobby) {
  StageMapState& s = lobby.stageMap;
  if (s.chestState == 1) {
    s.chestScale += 2;
    if (s.chestScale > 15) s.chestState = 2;
  } else if (s.chestState == 2) {
    if (--s.chestScale <= 10) s.chestState = 3;
  }
  if (s.bannerState == 1) {
    if (++s.bannerStep >= kBannerSteps) {
      s.bannerState = 2;
      s.bannerStep = 0;
    }
  } else if (s.bannerState == 2 && s.bannerFades) {
    if (++s.bannerStep > kBannerHold) {
      // Fading starts on the 61st call of the hold and takes 26 calls, as 255 falls by 10 each
      // time.
      s.bannerAlpha -= 10;
      if (s.bannerAlpha <= 0) s.bannerState = 0;
    }
  }
}

void DrawStarChests(CLobby& lobby) {
  const int sum = WorldStars();
  for (int k = 0; k < 3; ++k) {
    const int state = Chest(k);
    const int cx = (kChestLeft + kChestRight) / 2, cy = kChestTop[k] + kChestH / 2 - 4;
    g_Grp->SpriteBlt2(kCampaignSheet, 1 + (state > 2 ? 2 : state), cx, cy, state == 0 ? 170 : 255, 0, 0, 0);
    if (state == 2 && lobby.stageMap.complete) g_Grp->DrawImage3(lobby.stageMap.complete, cx, cy, 0.6f, 0.6f, 0, 4);
    if (!g_Font) continue;
    char text[16];
    // Each counter stops at its own goal: 24 stars show 10/10, 20/20 and 24/30.
    std::snprintf(text, sizeof text, "%d/%d", sum < 10 * (k + 1) ? sum : 10 * (k + 1), 10 * (k + 1));
    g_Font->SetSize(12);
    g_Font->DrawText(text, cx, kChestTop[k] + kChestH - 4, 1, 255, 255, 255, 255);
  }
}

void DrawStarDialog(CLobby& lobby) {
  const StageMapState& s = lobby.stageMap;
  if (s.chestState == 0) return;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  // Scale 10 is full size, so the dialog swells to 1.6 and settles at 1.0; the reward is drawn
  // only after that.
  const float scale = s.chestScale / 10.0f;
  g_Grp->SpriteBlt3(kPopupSlot, 0, 400, 240, scale, scale);
  if (s.chestState != 3) return;
  const int idx = RewardIndex(s.chestK);
  const int kind = g_StarRewards[idx], value = g_StarValue[idx];
  if (kind == kRewardGold) {
    g_Grp->SpriteBlt3(lobby_slot::kTownIcons, 23, 400, 190, 1.2f, 1.2f);
  } else if (g_Inventory) {
    g_Inventory->DrawItem(kind == kRewardBrass ? 1004 : 1002, 400, 190, 1.0f, 0, 0);
  }
  if (!g_Font) return;
  char text[64];
  g_Font->SetSize(20);
  std::snprintf(text, sizeof text, "x %d", value);
  g_Font->DrawText(text, 400, 248, 1, 255, 230, 150, 255);
  std::snprintf(text, sizeof text, "[별보상] %d개 획득", (s.chestK + 1) * 10);
  g_Font->DrawText(text, 400, 280, 1, 255, 255, 255, 255);
  g_Font->DrawText("에 성공하셨습니다!", 400, 306, 1, 255, 255, 255, 255);
}

void DrawWorldBanner(CLobby& lobby) {
  const StageMapState& s = lobby.stageMap;
  if (s.bannerState == 0) return;
  const int step = s.bannerState == 1 ? s.bannerStep : kBannerSteps;
  // The two halves start at the screen's side edges and meet in the middle: at step 15 they are at
  // 200 and 600, at step 30 both at 400.
  const int half = 400 * step / kBannerSteps;
  const int alpha = s.bannerAlpha < 0 ? 0 : s.bannerAlpha;
  g_Grp->SpriteBlt2(kNameSheet, 0, half, 240, alpha, 0, 0, 0);
  g_Grp->SpriteBlt2(kNameSheet, 1, 800 - half, 240, alpha, 0, 0, 0);
  if (s.bannerState == 2 && s.worldName) g_Grp->DrawImage2(s.worldName, 400, 240, alpha, 0, 0, 0, 4);
  if (s.bannerState == 2 && s.win && g_WorldClear != 0) g_Grp->DrawImage2(s.win, 400, 150, 255, 0, 0, 0, 4);
}
