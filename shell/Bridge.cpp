/*
 * Keeps the counters and flags behind the host's advertising banners and sends the matching
 * "SetAdMob" commands. ShowBarBanner starts or stops the repeated hide that BannerHideCheck
 * carries out, and g_LoadBanner decides whether a full-screen request can be met or a reload is
 * due. Delays are counted in calls of the step functions, not in time.
 */
#include "shell/Bridge.h"

#include "net/AnswerText.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"

bool g_LoadBanner = false;
bool g_WaitBanner = false;
bool g_ShowFullBanner = false;
int g_hideckeckCnt = 0;
int g_hidecheckTime = 0;
int g_BannerCheckTimer = 0;

namespace {
int g_bannerCnt = 0;  // ShowBanner's call counter
constexpr int kHideResendFrames = 30;
constexpr int kHideResends = 5;
constexpr int kReloadFrames = 120;
}  // namespace

void Native_SetLoadBanner(int flag) {
  g_LoadBanner = flag != 0;
  if (flag == 0) HostCallVoidInt("SetAdMob", "(I)V", kAdFailed);
}

void ShowToast(const char* text) {
  char bytes[100];
  CopyUtf8Bounded(bytes, sizeof bytes, text ? text : "");
  HostCallVoidBytes("ShowToast", "([B)V", bytes);
}

void ShowBarBanner(int flag) {
  if (flag == 1) {
    HostCallVoidInt("SetAdMob", "(I)V", kAdShowBar);
    g_hideckeckCnt = 0;
    g_hidecheckTime = 0;
    return;
  }
  HostCallVoidInt("SetAdMob", "(I)V", kAdHideBar);
  g_hidecheckTime = 0;
  // A nonzero count is what wakes BannerHideCheck. Hiding again during the re-sends clears their
  // tally, so five more follow.
  g_hideckeckCnt += 1;
}

void ShowBanner() {
  LOG_DEBUG("BANNER", "**************BANER SHOW0");
  // The first two calls only raise the counter. The third starts the cycle again even if no banner
  // was loaded.
  if (g_bannerCnt != 2) {
    ++g_bannerCnt;
    return;
  }
  if (g_LoadBanner) {
    HostCallVoidInt("SetAdMob", "(I)V", kAdShowFull);
    LOG_DEBUG("BANNER", "**************BANER SHOW1");
  } else {
    LOG_DEBUG("BANNER", "**************BANER SHOW2");
  }
  g_LoadBanner = false;
  g_bannerCnt = 0;
}

void BannerHideCheck() {
  if (g_hideckeckCnt <= 0) return;
  // The re-send is the hide command itself: going through ShowBarBanner would restart the count.
  if (++g_hideckeckCnt % kHideResendFrames != 0) return;
  ++g_hidecheckTime;
  HostCallVoidInt("SetAdMob", "(I)V", kAdHideBar);
  if (g_hidecheckTime >= kHideResends) {
    g_hideckeckCnt = 0;
    g_hidecheckTime = 0;
  }
}

void BannerLoadStep() {
  if (!g_LoadBanner) {
    // Starting from 0, the reload goes out on the 121st step without a banner.
    if (++g_BannerCheckTimer > kReloadFrames) {
      LOG_DEBUG("BANNER", "CHECK LOAD ADMOB");
      HostCallVoidInt("SetAdMob", "(I)V", kAdReload);
      g_BannerCheckTimer = 0;
    }
  } else if (g_WaitBanner) {
    HostCallVoidInt("SetAdMob", "(I)V", kAdShowFull);
    g_WaitBanner = false;
    LOG_DEBUG("BANNER", "BANER N2");
  }
}

void BannerFullStep(bool saveStepsPending) {
  if (!g_ShowFullBanner || saveStepsPending) return;
  // The request is used up here, though ShowBanner may only advance its call counter.
  g_ShowFullBanner = false;
  ShowBanner();
}

void ResetBannerState() {
  g_LoadBanner = g_WaitBanner = g_ShowFullBanner = false;
  g_hideckeckCnt = g_hidecheckTime = g_BannerCheckTimer = g_bannerCnt = 0;
}
