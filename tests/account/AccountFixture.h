#pragma once
// The module's account client in a test: a fresh module, a writable folder of its own, the client
// pointed at a server, and a loop that runs its frames until the queue is empty or a request failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

class AccountTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Points the client at host with the key (default: the shared default) and signs in as id.
  void SignIn(const std::string& host, const std::string& id = "tester-1", const std::string& key = "");
  // Runs the client's frames (a few milliseconds apart) until no request is queued or one failed.
  // False when that does not happen within 20 seconds.
  bool RunUntilSettled();
  // A finger down and up at (x, y) screen coordinates through the frame loop's routing.
  void Touch(int x, int y);
  std::string dir_;
  std::vector<std::string> screenLog_;  // what a test screen saw; outlives the screen
};
