// The queue's cloud sequences against a host that answers as the test says: what an upload
// stores, what a failed mark keeps, saves made while an upload runs, and a download's missing
// section.
#include <map>

#include "SaveFixture.h"
#include "platform/HostBridge.h"
#include "save/CloudTransfer.h"

namespace {
// Records the cloud calls; the test answers them through the queue's result entry points.
class CloudHost : public IHostBridge {
 public:
  HostResult CallStatic(std::string_view method, std::string_view, const std::vector<HostArg>& args) override {
    if (method == "SaveGoogle") stored.push_back(args[0].bytes);
    if (method == "LoadGoogle") asked.push_back(args[0].bytes);
    return {};
  }
  std::vector<std::string> stored, asked;
};

class CloudQueue : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    SetHostBridge(&host);
  }
  void TearDown() override {
    SetHostBridge(nullptr);
    SaveTest::TearDown();
  }
  // Answers every cloud save with `result` until the queue stops or `last` was answered.
  void AnswerSaves(int result, int stopAfter = 1000) {
    for (int i = 0; i < stopAfter && g_FileManager->HasPending() && g_FileManager->CloudMode(); ++i) {
      g_FileManager->Process();
      g_FileManager->OnSaveResult(result);
    }
  }
  CloudHost host;
};

TEST_F(CloudQueue, AnUploadStoresTheLocalSectionsAndTheMarkThenRemovesTheFiles) {
  FillGeneration(2);
  g_FileManager->SaveData();
  g_FileManager->SaveVersion();
  g_FileManager->FastProcess();
  g_UploadDataState = 2;
  g_FileManager->SaveUploadInfo();
  std::vector<int> progress;
  while (g_FileManager->HasPending()) {
    g_FileManager->Process();
    g_FileManager->OnSaveResult(1);
    progress.push_back(g_FileManager->Progress());
  }
  EXPECT_EQ(host.stored, (std::vector<std::string>{"data", "version", "uploadInfo"}));
  EXPECT_EQ(progress.front(), 16);  // (4 - 1) * 100 / 18
  EXPECT_EQ(g_UploadDataState, 3);
  EXPECT_FALSE(std::filesystem::exists(dir / "data"));
  EXPECT_FALSE(std::filesystem::exists(dir / "version"));
}

TEST_F(CloudQueue, AFailedMarkKeepsTheFilesAndWritesTheSavesHeldDuringTheUpload) {
  FillGeneration(2);
  g_FileManager->SaveData();
  g_FileManager->FastProcess();
  const std::string before = File("data");
  g_UploadDataState = 2;
  g_FileManager->SaveUploadInfo();
  g_FileManager->Process();
  g_FileManager->OnSaveResult(1);   // data stored
  g_Enc->SetValue(&g_Gold, 55);     // the game goes on: a save is made meanwhile
  g_SaveCalls->SaveData();
  EXPECT_EQ(g_FileManager->DeferredCount(), 1);
  EXPECT_EQ(g_FileManager->Count(), 2);
  g_FileManager->Process();
  g_FileManager->OnSaveResult(0);   // the mark fails
  EXPECT_EQ(g_UploadDataState, 4);
  EXPECT_FALSE(g_FileManager->CloudMode());
  EXPECT_EQ(File("data"), before);  // nothing was deleted
  g_FileManager->FastProcess();     // the held save goes to the local file
  EXPECT_NE(File("data"), before);
  EXPECT_FALSE(g_FileManager->HasPending());
}

TEST_F(CloudQueue, AFailedSectionShowsTheRetryBoxAndRetriesThatSection) {
  FillGeneration(2);
  g_FileManager->SaveData();
  g_FileManager->FastProcess();
  g_UploadDataState = 2;
  g_FileManager->SaveUploadInfo();
  g_FileManager->Process();
  g_FileManager->OnSaveResult(0);
  EXPECT_TRUE(g_FileManager->ErrorFlag());
  EXPECT_EQ(g_UploadDataState, 2);
  g_FileManager->OnSaveResult(1);  // no entry is running: dropped
  EXPECT_EQ(g_FileManager->Current(), 0);
  g_FileManager->ReTry();
  g_FileManager->Process();
  EXPECT_EQ(host.stored, (std::vector<std::string>{"data", "data"}));
}

TEST_F(CloudQueue, ADownloadReadsEverySectionWritesThemLocallyAndClearsTheMark) {
  FillGeneration(6);
  std::map<std::string, std::string> cloud;
  for (int s = kSecParty; s <= kSecMission; ++s)
    if (s != kSecGameSwitch) cloud[SectionName(s)] = g_FileManager->SectionText(s);
  FreshProfile();
  g_GameSwitch[1] = 77;  // the section the cloud lacks keeps its value
  g_UploadDataState = 6;
  g_FileManager->DownLoadUploadFile();
  for (int guard = 0; guard < 200 && g_FileManager->HasPending(); ++guard) {
    if (!g_FileManager->CloudMode()) {
      g_FileManager->FastProcess();
      continue;
    }
    g_FileManager->Process();
    const int section = g_FileManager->EntrySection(g_FileManager->Current());
    if (g_FileManager->EntryOperation(g_FileManager->Current()) == kOpSave) {
      g_FileManager->OnSaveResult(1);
    } else {
      auto it = cloud.find(SectionName(section));
      if (it == cloud.end())
        g_FileManager->OnLoadResult("", 2);
      else
        g_FileManager->OnLoadResult(it->second, 1);
    }
  }
  EXPECT_EQ(g_UploadDataState, 7);
  EXPECT_EQ(g_GameSwitch[1], 77);
  EXPECT_EQ(File("data"), cloud["data"]);
  EXPECT_EQ(File("party"), cloud["party"]);
  EXPECT_EQ(host.stored.back(), "uploadInfo");
  EXPECT_EQ(host.asked.size(), 19u);
}
}  // namespace
