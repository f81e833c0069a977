// A save moves between two desktop data folders through the folder cloud store: folder A uploads
// (in this process, through the real desktop host), then the real program on folder B finds the
// offer on the title, a touch downloads it, and B holds A's sections.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AccountServer.h"
#include "RunProgram.h"
#include "SavePattern.h"
#include "app/DesktopHost.h"
#include "app/Settings.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "platform/Renderer.h"
#include "save/CloudTransfer.h"
#include "save/FileManager.h"
#include "save/Inventory.h"

namespace {
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

int DiffersIn(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      size_t i = (static_cast<size_t>(y) * 800 + x) * 4;
      n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
    }
  return n;
}

TEST(CloudTransferScenario, ASaveMovesFromOneDataFolderToAnother) {
  const std::filesystem::path root = MakeTempDir("cloud");
  const std::filesystem::path a = root / "A", b = root / "B", cloud = root / "cloud";
  std::filesystem::create_directories(a);
  std::filesystem::create_directories(b);

  // Device A: a played profile, saved locally.
  FilesSetAssetRoot(STONEHARBORS_ASSETS);
  SetUpPatternWorld(a.string());
  g_Inventory->Load("item/item.itm");
  SetPatternItemDefinitions(g_Inventory->m_ItemInfoCnt);
  FillGeneration(9);
  for (int s = kSecParty; s <= kSecMission; ++s) g_FileManager->SaveSection(s);
  g_FileManager->FastProcess();
  ASSERT_FALSE(g_FileManager->HasPending());
  const std::string data = Slurp(a / "data"), party = Slurp(a / "party"), inventory = Slurp(a / "inventory");

  // The upload through the desktop host's folder store, one queue step per frame.
  GetSettings().Set("cloud_dir", cloud.string());
  GetSettings().Set("signin_id", "tester");
  DesktopHost host;
  host.SetSyncDelivery(true);
  SetHostBridge(&host);
  g_UploadDataState = 2;
  g_FileManager->SaveUploadInfo();
  int frames = 0;
  const auto t0 = std::chrono::steady_clock::now();
  while (g_UploadDataState == 2 && frames < 200) {
    host.DeliverPending();
    g_FileManager->Process();
    ++frames;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  printf("upload through the folder store: %d frames, %.1f ms\n", frames, ms);
  SetHostBridge(nullptr);
  ASSERT_EQ(g_UploadDataState, 3);
  EXPECT_FALSE(std::filesystem::exists(a / "data"));  // moved, not copied
  EXPECT_EQ(Slurp(cloud / "tester" / "data"), data);
  EXPECT_EQ(Slurp(cloud / "tester" / "uploadInfo").substr(0, 2), "1;");

  // Device B: the real program finds the offer, a touch downloads, a second touch closes the box.
  const std::string input = (root / "input.txt").string();
  std::ofstream(input) << "130 down 400 240\n131 up 400 240\n200 down 400 240\n201 up 400 240\n";
  // The game registers first; a server without banners keeps the title uncovered.
  AccountServer accounts({"--banners", MakeTempDir("nobanners")});
  ASSERT_TRUE(accounts.Running());
  setenv("STONEHARBORS_ACCOUNT_SERVER_HOST", accounts.Host().c_str(), 1);
  setenv("STONEHARBORS_CLOUD_DIR", cloud.c_str(), 1);
  setenv("STONEHARBORS_SIGNIN_ID", "tester", 1);
  const std::string shots = (root / "shot").string();
  ProgramResult r = RunProgram({"--headless", "--frames", "215", "--input", input, "--data", b.string(),
                                "--screenshot", "128:" + shots + "-offer.png", "--screenshot",
                                "140:" + shots + "-progress.png", "--screenshot", "210:" + shots + "-after.png"});
  unsetenv("STONEHARBORS_ACCOUNT_SERVER_HOST");
  unsetenv("STONEHARBORS_CLOUD_DIR");
  unsetenv("STONEHARBORS_SIGNIN_ID");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("DOWNLOADSUCCESS"), std::string::npos) << r.output;
  EXPECT_EQ(Slurp(b / "data"), data);
  EXPECT_EQ(Slurp(b / "party"), party);
  EXPECT_EQ(Slurp(b / "inventory"), inventory);
  EXPECT_EQ(Slurp(cloud / "tester" / "uploadInfo").substr(0, 2), "0;");  // a second start offers nothing

  std::vector<uint8_t> offer, progress, after;
  int w, h;
  ASSERT_TRUE(ReadPng(shots + "-offer.png", &offer, &w, &h));
  ASSERT_TRUE(ReadPng(shots + "-progress.png", &progress, &w, &h));
  ASSERT_TRUE(ReadPng(shots + "-after.png", &after, &w, &h));
  // The dialog covers the middle of the title while it is up; its texts change between the two.
  EXPECT_GT(DiffersIn(offer, after, 250, 150, 550, 340), 2000);
  EXPECT_GT(DiffersIn(offer, progress, 250, 230, 550, 340), 200);
  printf("screenshots of the offer and the progress: %s-offer.png, %s-progress.png\n", shots.c_str(), shots.c_str());
}
}  // namespace
