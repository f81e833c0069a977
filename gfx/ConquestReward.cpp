/*
 * Credits a conquered city's coins and wine, calls the save, then creates one notice for each.
 */
#include "gfx/ConquestReward.h"

#include "gfx/EffectGlobals.h"
#include "gfx/PopupCtrl.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Profile.h"
#include "save/SaveCalls.h"

namespace {
constexpr int kWine = 2;
constexpr int kWineNotice = 67, kBrassNotice = 64;
}  // namespace

void PayConquestReward(int city) {
  // Guards the index into the ten-entry g_QunqurGold.
  if (city < 0 || city >= 10) {
    LOG_WARN("EFFECT", "conquest reward of city %d outside 0..9: nothing paid", city);
    return;
  }
  const int brass = g_QunqurGold[city];
  if (g_Enc) {
    g_Enc->_ADD(&g_Gold, brass);
    g_Enc->_ADD(&g_MiJu, kWine);
  }
  // Saving comes after both additions, so it runs with the new amounts in place.
  if (g_SaveCalls) {
    g_SaveCalls->SaveData();
    g_SaveCalls->SaveSeizeOpen();
  }
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create("                  미주를 획득하였습니다.", 255, 255, 255, 16, 2, kWineNotice, kWine);
  g_PopupCtrl->Create("                  엽전을 획득하였습니다.", 255, 255, 255, 16, 2, kBrassNotice, brass);
  // Logged cities count from 1: index 0 appears as city 1.
  LOG_INFO("EFFECT", "conquest of city %d: %d brass coins and %d fine wine", city + 1, brass, kWine);
}
