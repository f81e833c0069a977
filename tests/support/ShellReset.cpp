#include "ShellReset.h"

#include <filesystem>
#include <string>

#include "core/FrameGlobals.h"
#include "gfx/Graphics.h"
#include "platform/Files.h"
#include "RunProgram.h"
#include "save/Util.h"
#include "shell/MainFrame.h"
#include "shell/ModuleReset.h"

void ResetShellState() {
  // Saves written by start-up and the screens go to a folder of this test program, never the user's.
  static const std::string dataDir = MakeTempDir("shell-data");
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dataDir, ec)) std::filesystem::remove_all(e.path(), ec);
  FilesSetWritableDir(dataDir);
  ResetModuleState();
  if (!g_Grp) g_Grp = new Graphics();
  if (!g_Util) g_Util = new CUtil();
  if (!g_MainFrame) g_MainFrame = new MainFrame();
}

void SkipStartBlack() {
  while (g_StartBlack) g_MainFrame->Update();
}
