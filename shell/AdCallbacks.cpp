/*
 * Turns the host's report about a rewarded video into a payout, a notice and saves. g_AdType
 * carries the state between callbacks: it names the reward while a video is pending, and the
 * finished, skipped and unavailable callbacks all put it back to -1, so a repeated report pays
 * nothing.
 */
#include "save/Missions.h"
#include "shell/AdCallbacks.h"

#include <cstdio>

#include "gfx/PopupCtrl.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"
#include "shell/StartValues.h"

int g_AdType = -1;

namespace {
constexpr int kAdGold = 698;   // brass coins
constexpr int kAdJewel = 699;  // gold coins

void Notice(const char* text) {
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, 2, -1, -1);
}
}  // namespace

void Native_startAD() {}

void Native_endAD() {
  LOG_INFO("AD", "video finished (kind %d)", g_AdType);
  if (g_AdType != kAdGold && g_AdType != kAdJewel) {
    g_AdType = -1;
    return;
  }
  // Of the rolls 0 to 99, 91 to 99 triple the reward and 71 to 90 double it. A roll of 80 for kind
  // 698 therefore adds 500 * 2 = 1000 to g_Gold.
  const int r = static_cast<int>(Lrand48() % 100);
  int multiplier = 1;
  const char* luck = "<R> <R>      Thank You for your click!";
  if (r > 90) {
    multiplier = 3;
    luck = "<R> <R>      Triple bonus!  You are Very Lucky guy!";
  } else if (r > 70) {
    multiplier = 2;
    luck = "<R> <R>      Double bonus!  You are Lucky guy!";
  }
  char text[256];
  if (g_AdType == kAdJewel) {
    if (g_Enc) g_Enc->_ADD(&g_Jewel, multiplier);
    std::snprintf(text, sizeof text, "%s<R>      You got the %d diamond!", luck, multiplier);
  } else {
    if (g_Enc) g_Enc->_ADD(&g_Gold, 500 * multiplier);
    std::snprintf(text, sizeof text, "%s<R>      You got the %d Gold!", luck, 500 * multiplier);
  }
  Notice(text);
  RaiseDayMission(kDayVideo);
  RaiseAchievement(kAchVideo);
  g_SaveCalls->SaveTimerInfo();
  g_SaveCalls->SaveData();
  g_AdType = -1;
}

void Native_SkippAd() {
  LOG_INFO("AD", "video skipped (kind %d)", g_AdType);
  g_AdType = -1;
}

void Native_UnableAD() {
  LOG_INFO("AD", "no video available (kind %d)", g_AdType);
  g_AdType = -1;
  Notice("<R><R><R> Fail to load!   Try again!");
  // Set before SaveTimerInfo, so the saved timer already holds the renewed video.
  g_VungleTimer.count = 1;
  g_VungleTimer.remain = 0;
  g_SaveCalls->SaveTimerInfo();
}
