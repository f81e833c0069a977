// Every picture, frame list and sound the module asks for while it starts, loads the title, the
// lobby and a first campaign battle is in the built asset folder: what the module loads and what the
// asset tools make cannot drift apart unseen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessGL.h"
#include "RecordingHost.h"
#include "ShellReset.h"
#include "battle/BattleCtrl.h"
#include "battle/BattleGlobals.h"
#include "data/UnitList.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "shell/LoadManager.h"
#include "shell/MainFrame.h"
#include "core/FrameGlobals.h"

namespace {
// Debug lines of the drawing layer, the picture loader and the audio layer that report an asset
// the module asked for and did not find.
bool IsMissingAsset(const std::string& tag, const std::string& text) {
  if (tag == "GRP") return text.rfind("no image", 0) == 0 || text.rfind("no frame list", 0) == 0 ||
                           text.rfind("no sheet picture", 0) == 0 || text.find("holds fewer") != std::string::npos;
  if (tag == "IMAGE") return text.rfind("missing picture", 0) == 0;
  if (tag == "AUDIO") return text.find("not loaded") != std::string::npos;
  return false;
}

void RunLoading(int state) {
  g_ProcState = state;
  CLoadManager loading;
  for (int frame = 0; frame < 100 && !loading.IsDone(); ++frame) loading.Process();
  ASSERT_TRUE(loading.IsDone()) << "loading " << state;
}

TEST(AssetRequestsTest, StartUpTitleLobbyAndFirstBattleFindEveryAsset) {
  HeadlessApp();
  FilesSetAssetRoot(STONEHARBORS_ASSETS);
  ResetShellState();
  RecordingHost host;
  ScopedHost scoped(&host);
  std::vector<std::string> missing;
  const LogLevel level = LogGetLevel();
  LogSetLevel(LogLevel::Debug);
  LogSetSink([&](LogLevel, const char* tag, const char* text) {
    if (IsMissingAsset(tag, text)) missing.push_back(std::string(tag) + ": " + text);
  });

  g_MainFrame->Initialize();
  ASSERT_GE(g_OrgLoadUnit, 3) << "the catalogue is empty";
  // A party of the first three catalogue generals, as a new player might field.
  for (int place = 0; place < 3; ++place) {
    g_Inventory->InsertGetUnit(g_LoadUnitInfo[place], 1);
    g_Inventory->SetParty(place, g_Inventory->m_GetUnitCnt - 1);
  }
  RunLoading(PROC_TITLE);
  RunLoading(PROC_LOBBY);
  CBattleCtrl::Load(&g_BattleInfo, "battledata/world1/easy/1.btl");
  g_BattleType = 0;
  g_CurPlayPage = 0;
  g_StageNum = 1;
  RunLoading(PROC_GAME);

  LogSetSink(nullptr);
  LogSetLevel(level);
  for (const std::string& m : missing) ADD_FAILURE() << m;
  ResetShellState();
}
}  // namespace
