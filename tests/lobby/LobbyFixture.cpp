/*
 * Brings the game's global state up to a started lobby without cloud saves, and gives tests short
 * ways to click, confirm and read the log. SetUp resets the shell and hooks the host bridge and
 * the log sink to members of the fixture; TearDown takes both hooks off before those members die.
 * The current screen and the popups live in globals, so the helpers act on whatever is open when
 * they are called.
 */
#include "LobbyFixture.h"

#include "HeadlessGL.h"
#include "ShellReset.h"
#include "core/FrameGlobals.h"
#include "gfx/PopupCtrl.h"
#include "lobby/country/SelectCountry.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "shell/MainFrame.h"

void LobbyTest::SetUp() {
  HeadlessApp();
  FilesSetAssetRoot(STONEHARBORS_ASSETS);
  ResetShellState();
  SetHostBridge(&host);
  host.Answer("ReadyGoogle", {1});
  LogSetLevel(LogLevel::Debug);
  LogSetSink([this](LogLevel, const char* tag, const char* text) { log.push_back(std::string(tag) + ": " + text); });
  // Every test starts from an empty roster.
  delete g_Inventory;
  g_Inventory = nullptr;
  g_MainFrame->Initialize();
  NextState = -1;  // the title start-up asks for is not part of these tests
  // No cloud: the local sections are read at once.
  g_FileManager->OnSignInFailed();
  g_FileManager->FastProcess();
  g_ProcState = PROC_LOBBY;
}

void LobbyTest::TearDown() {
  LogSetSink(nullptr);
  LogSetLevel(LogLevel::Info);
  ResetShellState();
  SetHostBridge(nullptr);
}

CLobby& LobbyTest::OpenLobby() {
  // The old screen goes first, so a reference kept from an earlier call dangles from here on.
  delete g_Proc;
  lobby = new CLobby();
  g_Proc = lobby;
  lobby->Init();
  g_FileManager->FastProcess();
  return *lobby;
}

void LobbyTest::Click(int id) { g_Proc->SendMess(0, id, 2, 0); }

void LobbyTest::ConfirmPopup() {
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_TRUE(g_PopupCtrl && g_PopupCtrl->isPopCtrl());
  g_PopupCtrl->Excute(g_PopupCtrl->GetCount() - 1);
}

int LobbyTest::PopupCode() const {
  // -100 stands for no popup, because -1 is a real code that plain notices carry.
  return g_PopupCtrl && g_PopupCtrl->isPopCtrl() ? g_PopupCtrl->GetCode(g_PopupCtrl->GetCount() - 1) : -100;
}

std::vector<std::string> LobbyTest::Lines(const std::string& tag) const {
  std::vector<std::string> out;
  for (const std::string& line : log)
    if (line.rfind(tag + ": ", 0) == 0) out.push_back(line);
  return out;
}

bool LobbyTest::Noticed(const std::string& text) const {
  for (const std::string& l : Lines("POPUP"))
    if (l.find(text) != std::string::npos) return true;
  return false;
}

void LobbyTest::ClosePopups() {
  while (g_PopupCtrl && g_PopupCtrl->isPopCtrl()) g_PopupCtrl->Destroy();
}

void LobbyTest::MakeReturningPlayer() {
  // Place i gets roster index i, which matches these three generals only because the roster was
  // empty before.
  for (int i = 0; i < 3; ++i) {
    g_Inventory->InsertGetUnit(kCountryUnits[0][i], -1);
    g_Inventory->SetParty(i, i);
  }
  g_FirstGame = 0;
  g_Tutorial = 0;
  g_GameSwitch[9] = 0;
  g_FileManager->FastProcess();
}
