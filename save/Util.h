#pragma once
// Shared utilities of the module (g_Util).
class CUtil {
 public:
  // Application paused: the render target is marked lost and screens stop processing.
  void SetPause();
  // Application resumed: the render target is rebuilt and screens process again.
  void SetResume();
};

extern CUtil* g_Util;
