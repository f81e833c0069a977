// The module's account client against a real stoneharbors-accountd: the account row in the SQLite
// file, the version check, the game list and its banners, a stopped server and the retry, and text
// that would change an SQL statement if it were pasted into one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "AccountFixture.h"
#include "AccountServer.h"
#include "RecordingHost.h"
#include "ShellReset.h"
#include "RunProgram.h"
#include "TestScreen.h"
#include "core/FrameGlobals.h"
#include "net/AccountCodec.h"
#include "net/AnswerText.h"
#include "save/FileManager.h"
#include "save/SaveCalls.h"
#include "shell/FrameServices.h"
#include "shell/HttpCtrl2.h"
#include "shell/MainFrame.h"
#include "shell/SignIn.h"

namespace {
using RealServerTest = AccountTest;

TEST_F(RealServerTest, RegistersTheAccountAndLoadsTheOtherGamesBanners) {
  AccountServer server;
  ASSERT_TRUE(server.Running());
  SignIn(server.Host(), "tester-1");
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(g_HttpCtrl->GetErrorState(), 0);
  EXPECT_EQ(g_HttpCtrl->GetNetState(), 0) << "both requests answered";
  EXPECT_EQ(QueryDb(server.Db(), "SELECT uid, account, game_code FROM accounts"), "1|tester-1|2");
  EXPECT_EQ(g_HttpCtrl->GetAccountNumber(), 1);

  // The list holds games 1, 2 (this one, skipped) and 3: two banners, downloaded byte for byte.
  ASSERT_EQ(g_HttpCtrl->GetBannerCount(), 2);
  EXPECT_TRUE(g_HttpCtrl->IsBannerShown());
  EXPECT_EQ(ReadText(dir_ + "/app0"), ReadText(BannerAssetDir() + "/1.png"));
  EXPECT_EQ(ReadText(dir_ + "/app2"), ReadText(BannerAssetDir() + "/3.png"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/app1"));
  ASSERT_NE(g_HttpCtrl->GetBanner(0), nullptr);
  ASSERT_NE(g_HttpCtrl->GetBanner(1), nullptr);
  const std::string base = "http://" + server.Host();
  EXPECT_STREQ(g_HttpCtrl->GetBannerLink(0), (base + "/game/1").c_str());
  EXPECT_STREQ(g_HttpCtrl->GetBannerLink(1), (base + "/game/3").c_str());

  // Two banners fill the screen from x 160: the lower one opens game 3's page.
  RecordingHost host;
  ScopedHost scoped(&host);
  EXPECT_EQ(g_HttpCtrl->TouchBanner(400, 300), 1);
  EXPECT_EQ(g_HttpCtrl->TouchBanner(160, 300), 0) << "x must be above 160";
  EXPECT_EQ(g_HttpCtrl->TouchBanner(639, 240), 0) << "240 is the lower one's top, not inside";
  ASSERT_EQ(host.CountCalls("OpenSite"), 1);
  EXPECT_EQ(host.calls.back().args.at(0).bytes, base + "/game/3");

  // Signing in again is the same account.
  g_HttpCtrl->SendCreateAccount();
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(QueryDb(server.Db(), "SELECT COUNT(*) FROM accounts"), "1");
}

TEST_F(RealServerTest, VersionSixIsAcceptedSevenShowsTheVersionBoxAndItsTouchOpensTheStore) {
  for (int version : {6, 7}) {
    ResetShellState();
    AccountServer server({"--version", std::to_string(version)});
    ASSERT_TRUE(server.Running());
    SignIn(server.Host());
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(g_HttpCtrl->GetErrorState(), version == 7 ? CHttpCtrl2::kErrVersion : 0) << version;
  }
  // The version box's touch: the store page, then the game ends.
  g_Proc = new TestScreen(&screenLog_);
  RecordingHost host;
  ScopedHost scoped(&host);
  g_ExitGame = false;
  Touch(400, 240);
  ASSERT_EQ(host.CountCalls("OpenSite"), 1);
  EXPECT_EQ(host.calls.back().args.at(0).bytes, kStoreUrl);
  EXPECT_TRUE(g_ExitGame);
  EXPECT_TRUE(IsDirectorEnded());
  EXPECT_EQ(std::count(screenLog_.begin(), screenLog_.end(), "TouchIn 400 240 0"), 0) << "the screen never sees it";
}

TEST_F(RealServerTest, StoppedServerShowsTheNetworkBoxAndATouchAfterItStartsSucceeds) {
  const int port = FreePort();
  ASSERT_GT(port, 0);
  SignIn("127.0.0.1:" + std::to_string(port));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(g_HttpCtrl->GetErrorState(), CHttpCtrl2::kErrNetwork);
  EXPECT_TRUE(AccountErrorBoxUp());
  EXPECT_EQ(g_HttpCtrl->GetNetState(), 2) << "nothing was dropped";
  // The queue waits for the player: more frames send nothing.
  for (int i = 0; i < 5; ++i) g_HttpCtrl->Process();
  EXPECT_EQ(g_HttpCtrl->GetErrorState(), CHttpCtrl2::kErrNetwork);

  AccountServer server({}, {}, port);
  ASSERT_TRUE(server.Running());
  g_Proc = new TestScreen(&screenLog_);
  // A save queued meanwhile waits behind the box; the touch is still the box's.
  g_FileManager->SaveSection(kSecData);
  ASSERT_TRUE(g_FileManager->HasPending());
  Touch(400, 240);
  EXPECT_EQ(g_HttpCtrl->GetErrorState(), 0) << "the touch clears the box and resends";
  EXPECT_EQ(std::count(screenLog_.begin(), screenLog_.end(), "TouchIn 400 240 0"), 0) << "the touch is the box's";
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(g_HttpCtrl->GetErrorState(), 0);
  EXPECT_EQ(g_HttpCtrl->GetNetState(), 0);
  EXPECT_EQ(QueryDb(server.Db(), "SELECT account FROM accounts"), "tester-1");
}

TEST_F(RealServerTest, InjectionTextIsStoredVerbatimAndPlusSignsReachTheServer) {
  AccountServer server;
  ASSERT_TRUE(server.Running());
  // Grow the name until its ciphered Base64 body holds a '+' (a form decoder would make it a space).
  std::string id = "x'); DROP TABLE accounts;--";
  auto body = [&] {
    return EnCode64(EnCrypt(RequestJson({{"protocol", "1"}, {"UID", "0"}, {"GameCode", "2"}, {"Account", id}}),
                            std::string(kDefaultCipherKey)));
  };
  while (body().find('+') == std::string::npos) id += "+";
  ASSERT_LE(id.size(), 99u);
  SignIn(server.Host(), id);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(g_HttpCtrl->GetErrorState(), 0);
  EXPECT_EQ(QueryDb(server.Db(), "SELECT account FROM accounts"), id);
  EXPECT_EQ(QueryDb(server.Db(), "SELECT COUNT(*) FROM sqlite_master WHERE name = 'accounts'"), "1");
}

TEST_F(RealServerTest, AWrongCipherKeyIsRefusedByTheServer) {
  std::string other(kDefaultCipherKey);
  other[0] = other[0] == 'a' ? 'b' : 'a';
  AccountServer server({}, {{"STONEHARBORS_CIPHER_KEY", other}});
  ASSERT_TRUE(server.Running());
  SignIn(server.Host());
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(g_HttpCtrl->GetErrorState(), CHttpCtrl2::kErrNetwork);
  EXPECT_EQ(QueryDb(server.Db(), "SELECT COUNT(*) FROM accounts"), "0");
  EXPECT_NE(server.Stop().find("refused 1"), std::string::npos);
}

TEST_F(RealServerTest, SignInBeforeStartUpMakesOneClientAndCutsLongIdsOnACharacterBoundary) {
  ASSERT_EQ(g_HttpCtrl, nullptr);
  std::string id(98, 'a');
  id += "가나다";  // 98 + 9 bytes: cut after 98
  Native_SendGooglInfo(id, "닉");
  CHttpCtrl2* first = g_HttpCtrl;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::string(g_GoogleId), std::string(98, 'a'));
  Native_SendGooglInfo("again", "닉");
  EXPECT_EQ(g_HttpCtrl, first);
  EXPECT_EQ(g_HttpCtrl->GetNetState(), 4);
  EXPECT_EQ(g_HttpCtrl->Slot(0).kind, 3) << "the game list first";
  EXPECT_EQ(g_HttpCtrl->Slot(1).kind, 1);
  EXPECT_STREQ(g_HttpCtrl->Slot(1).values[3], std::string(98, 'a').c_str());
}
}  // namespace
