#pragma once
// Host services the module keeps state for: the advertising banner bar and full-screen banner, and
// short notices (toasts) the host shows.
extern bool g_LoadBanner;      // a banner is loaded (reported by the host)
extern bool g_WaitBanner;      // show the full-screen banner as soon as one is loaded
extern bool g_ShowFullBanner;  // show the full-screen banner once no save step is pending
extern int g_hideckeckCnt;     // frames counted by the hide re-send; 0 while idle
extern int g_hidecheckTime;    // hide re-sends made
extern int g_BannerCheckTimer; // frames without a loaded banner since the last reload

// Banner commands of "SetAdMob".
enum { kAdHideBar = 0, kAdShowBar = 1, kAdShowFull = 2, kAdReload = 4, kAdFailed = 5 };

// Native callback: the host reports whether a banner loaded. A failure is answered with the
// "banner failed" command so the host can give up on it.
void Native_SetLoadBanner(int flag);

// The first 99 bytes of the text (cut at a character boundary) as a host notice.
void ShowToast(const char* text);
// 1 shows the bar; anything else hides it and starts the hide re-send.
void ShowBarBanner(int flag);
// Every third call shows the full-screen banner, when one is loaded, and lets it load again.
void ShowBanner();

// Frame steps: the hide re-send (first thing of a frame), the reload and the waiting full-screen
// banner (after the screen and popups), and the pending full-screen banner (before the switch).
void BannerHideCheck();
void BannerLoadStep();
void BannerFullStep(bool saveStepsPending);
// Start values of everything above, for a new run of the module.
void ResetBannerState();
