#pragma once
// For the battle benchmarks (include after BenchFrames.h in one file of a benchmark program).
#include <utility>
#include <vector>

#include "app/BattleFlags.h"
#include "app/DesktopHost.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "shell/Bridge.h"
#include "shell/MainFrame.h"

// Starts a battle through the battle entry, automatic and from cursor 0, in a fresh start-up (the
// battle benchmarks measure its frames).
inline void StartBenchBattle(const char* path, std::vector<BattleMember> party) {
  static DesktopHost host;
  SetHostBridge(&host);
  FilesSetAssetRoot(STONEHARBORS_BENCH_ASSETS);
  g_MainFrame = new MainFrame();
  g_MainFrame->Initialize();
  Native_SetLoadBanner(1);
  BattleFlags flags;
  flags.enabled = true;
  flags.path = path;
  flags.party = std::move(party);
  flags.autoMode = 1;
  flags.cursor = 0;
  StartBattleEntry(flags);
}
