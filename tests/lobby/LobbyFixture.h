#pragma once
// A started module (start-up done, saves read) with the lobby as the current screen, for tests
// that drive the lobby's entry points directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingHost.h"
#include "lobby/Lobby.h"

class LobbyTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A new lobby as the current screen (the one before is deleted).
  CLobby& OpenLobby();
  // A click on a control of the lobby, as its control table reports it.
  void Click(int id);
  // The confirm button of the top popup.
  void ConfirmPopup();
  int PopupCode() const;
  // Lines of the log with the tag since the set-up, as "TAG: text".
  std::vector<std::string> Lines(const std::string& tag) const;
  // Whether a popup logged since the set-up had the text in its line.
  bool Noticed(const std::string& text) const;
  // Takes down every open popup.
  static void ClosePopups();
  // A new player with the first country's generals and the tutorial done.
  void MakeReturningPlayer();

  RecordingHost host;
  CLobby* lobby = nullptr;
  std::vector<std::string> log;
};
