#include "shell/Bridge.h"

#include "platform/HostBridge.h"

bool g_LoadBanner = false;

void Native_SetLoadBanner(int flag) {
  g_LoadBanner = flag != 0;
  if (flag == 0) HostCallVoidInt("SetAdMob", "(I)V", 5);
}
