#pragma once
// Host services the module keeps state for: the advertising banner.
extern bool g_LoadBanner;  // a banner is loaded (reported by the host)

// Native callback: the host reports whether a banner loaded. A failure is answered with the
// "banner failed" command so the host can give up on it.
void Native_SetLoadBanner(int flag);
