/*
 * Drives the account client by hand against a server the test chooses. SetUp gives a fresh shell
 * and folder, SignIn points the client at the server before signing in, and RunUntilSettled then
 * calls Process itself, so it needs a client to exist already.
 */
#include "AccountFixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "HeadlessGL.h"
#include "RunProgram.h"
#include "ShellReset.h"
#include "net/AccountCodec.h"
#include "platform/Files.h"
#include "shell/HttpCtrl2.h"
#include "shell/MainFrame.h"
#include "shell/SignIn.h"

void AccountTest::SetUp() {
  HeadlessApp();
  ResetShellState();
  dir_ = MakeTempDir("account");
  FilesSetWritableDir(dir_);
}

void AccountTest::TearDown() {
  ResetShellState();
  SetAccountServer("127.0.0.1:9200", std::string(kDefaultCipherKey));
  std::filesystem::remove_all(dir_);
}

void AccountTest::SignIn(const std::string& host, const std::string& id, const std::string& key) {
  SetAccountServer(host, key.empty() ? std::string(kDefaultCipherKey) : key);
  Native_SendGooglInfo(id, "시험");
}

bool AccountTest::RunUntilSettled() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    g_HttpCtrl->Process();
    if (g_HttpCtrl->GetNetState() == 0 || g_HttpCtrl->GetErrorState() != 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

void AccountTest::Touch(int x, int y) {
  // TouchPoint's y runs from the bottom and DesignToScreen flips it back: y 100 goes in as 380 and
  // reaches the screen as 100.
  const TouchPoint t{0, static_cast<float>(x), 480.0f - static_cast<float>(y)};
  g_MainFrame->TouchesBegan({t});
  g_MainFrame->TouchesEnded({t});
}
