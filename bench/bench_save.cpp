// Save costs on the real files of a temporary folder (with fsync): one section, the burst of all
// nineteen, the start-up reads, the section sizes of a full profile, and a whole-save upload and
// download through the desktop folder store.
//   build/bench/bench_save [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SavePattern.h"
#include "app/DesktopHost.h"
#include "app/Settings.h"
#include "data/UnitList.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "save/CloudTransfer.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"

namespace {
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Stats {
  double p50, p99, max;
};
Stats Of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)], v.back()};
}

// The largest profile the tables hold: 119 generals, 200 items, a full jail and every created general.
void FillFullProfile() {
  FillGeneration(123456);
  g_Inventory->m_GetUnitCnt = kGetUnitHardLimit;
  g_Inventory->m_JailCnt = kJailMax;
  g_NewUnitCount = kUnitInfoMax - g_OrgLoadUnit;
}
}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(10, atoi(argv[1])) : 200;
  LogSetLevel(LogLevel::Error);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sh-bench-save-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  SetUpPatternWorld(dir.string());
  FillFullProfile();

  printf("section sizes of a full profile (bytes):\n");
  size_t total = 0;
  for (int s = kSecParty; s <= kSecMission; ++s) {
    const size_t n = g_FileManager->SectionText(s).size();
    total += n;
    printf("  %2d %-15s %7zu\n", s, SectionName(s), n);
  }
  printf("  all 19            %7zu\n", total);

  printf("one section saved (with fsync), %d rounds, p50 / p99 / max in ms:\n", rounds);
  for (int s = kSecParty; s <= kSecMission; ++s) {
    std::vector<double> t;
    for (int i = 0; i < rounds; ++i) {
      const auto a = Clock::now();
      g_FileManager->SaveSection(s);
      g_FileManager->FastProcess();
      t.push_back(Ms(a, Clock::now()));
    }
    const Stats st = Of(t);
    printf("  %2d %-15s %6.3f / %6.3f / %6.3f\n", s, SectionName(s), st.p50, st.p99, st.max);
  }
  std::vector<double> burst;
  for (int i = 0; i < rounds; ++i) {
    const auto a = Clock::now();
    for (int s = kSecParty; s <= kSecMission; ++s) g_FileManager->SaveSection(s);
    g_FileManager->FastProcess();
    burst.push_back(Ms(a, Clock::now()));
  }
  const Stats b = Of(burst);
  printf("19-section burst: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", b.p50, b.p99, b.max);

  // The start-up's local reads (and the sections they bring: party, arrange, inventory, seize info).
  std::vector<double> load;
  for (int i = 0; i < rounds; ++i) {
    InitProfile();
    g_Inventory->Init();
    const auto a = Clock::now();
    for (int s : {19, 10, 5, 16, 4, 18, 7, 6, 8, 14}) g_FileManager->LoadSection(s);
    g_FileManager->FastProcess();
    load.push_back(Ms(a, Clock::now()));
  }
  const Stats l = Of(load);
  printf("start-up reads of a full profile: p50 %.2f ms, p99 %.2f ms\n", l.p50, l.p99);

  // Upload and download through the folder store, one queue step per frame as the frame loop runs it.
  FillFullProfile();
  for (int s = kSecParty; s <= kSecMission; ++s) g_FileManager->SaveSection(s);
  g_FileManager->FastProcess();
  GetSettings().Set("cloud_dir", (dir / "cloud").string());
  GetSettings().Set("signin_id", "bench");
  DesktopHost host;
  host.SetSyncDelivery(true);
  SetHostBridge(&host);
  auto transfer = [&](int runningState, const char* what) {
    int frames = 0;
    const auto a = Clock::now();
    while (g_UploadDataState == runningState && frames < 1000) {
      host.DeliverPending();
      if (g_FileManager->CloudMode()) g_FileManager->Process();
      else g_FileManager->FastProcess();
      ++frames;
    }
    printf("%s through the folder store: %d frames, %.1f ms (state %d)\n", what, frames, Ms(a, Clock::now()),
           g_UploadDataState);
  };
  g_UploadDataState = 2;
  g_FileManager->SaveUploadInfo();
  transfer(2, "upload");
  InitProfile();
  g_Inventory->Init();
  g_UploadDataState = 6;
  g_FileManager->DownLoadUploadFile();
  transfer(6, "download");
  SetHostBridge(nullptr);
  std::filesystem::remove_all(dir);
  return 0;
}
