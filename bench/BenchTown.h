#pragma once
// For the town benchmarks: starts the game in a fresh writable folder, makes the player a returning
// one and loads the town. Needs BenchFrames.h (included here), so it too goes in one file of a
// benchmark program.
#include <ctime>
#include <filesystem>
#include <string>

#include "BenchFrames.h"
#include "app/DesktopHost.h"
#include "core/FrameGlobals.h"
#include "lobby/Lobby.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "shell/Bridge.h"
#include "shell/MainFrame.h"

struct BenchTown {
  CLobby* lobby = nullptr;  // null when the town did not open
  int frames = 0;           // from the lobby's loading to its first frame
  double cpuMillis = 0;
};

// The three starting generals in the party's first three places.
inline void GiveStartingParty() {
  for (int place = 0; place < 3; ++place) {
    const int slot = g_Inventory->m_GetUnitCnt;
    g_Inventory->InsertGetUnit(place == 0 ? 100 : 200 + 2 * place, -1);
    g_Inventory->SetParty(place, slot);
  }
}

// `folder` names the writable folder under the temporary one; `roster` fills the roster and the
// party once the start-up has run.
template <typename Roster>
BenchTown EnterBenchTown(App& app, FrameHandler& handler, const std::string& folder, Roster roster) {
  static DesktopHost host;
  SetHostBridge(&host);
  FilesSetAssetRoot(STONEHARBORS_BENCH_ASSETS);
  const std::string data = std::filesystem::temp_directory_path() / folder;
  std::filesystem::remove_all(data);
  FilesSetWritableDir(data);
  g_MainFrame = new MainFrame();
  g_MainFrame->Initialize();
  Native_SetLoadBanner(1);
  for (int i = 0; i < 150; ++i) app.RunFrame(handler);
  roster();
  g_FirstGame = 0;
  g_GameSwitch[9] = 0;
  SetProcess(PROC_LOBBY);
  BenchTown town;
  const std::clock_t start = std::clock();
  while (!dynamic_cast<CLobby*>(g_Proc) && town.frames < 200) {
    app.RunFrame(handler);
    ++town.frames;
  }
  town.cpuMillis = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  town.lobby = dynamic_cast<CLobby*>(g_Proc);
  return town;
}
inline BenchTown EnterBenchTown(App& app, FrameHandler& handler, const std::string& folder) {
  return EnterBenchTown(app, handler, folder, GiveStartingParty);
}
