#pragma once
// Scenario tests of one player through the real program: a real account server without banners for
// the test suite, and a folder of the test's own whose data/ is the player's writable folder.
//
// ReturningPlayerScenario starts each test from the files of a new player who chose the first
// country, with the tutorial marked done. Playing that choice costs several runs, so it is played
// once per build of the program and of the test program, into a template folder beside the test
// program, and copied per test (the first test to need it makes it; the others wait for it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountServer.h"
#include "RunProgram.h"

class PlayerScenario : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;  // the folder stays when the test failed

  static const AccountServer& Server() { return *server_; }
  // A headless run on this test's folder, logging debug lines, against the suite's server.
  ProgramRun Runner() const;
  ProgramResult Run(const std::vector<std::string>& args) const;
  // Writes a file of this test's folder (an input script); returns its path.
  std::string Script(const std::string& name, const std::string& text) const;
  std::string File(const std::string& name) const { return ReadText(dir + "/data/" + name); }
  void Write(const std::string& name, const std::string& text) const;

  std::string dir;

 private:
  static AccountServer* server_;
  static std::string noBanners_;
};

class ReturningPlayerScenario : public PlayerScenario {
 protected:
  void SetUp() override;

  // What the template's runs printed: the run that chose the country (which ends at the question
  // over the town, so the town's controls and the question's OK button are in it), and a returning
  // player's entry into the town.
  static const std::string& ChoiceLog();
  static const std::string& TownLog();

  // Puts the test's start files back in data/ (for a test that plays several starts).
  void ResetFiles();

  // Set in a fixture's constructor: its tests start from the files after that town entry.
  bool startInTown = false;
};

// The middle of a control's last logged rectangle ("UICTRL: image id N ... rect L T W H").
bool LoggedCentre(const std::string& log, int id, int* x, int* y);

// The title's touch once the account server answered: the way into the town.
inline constexpr const char* kTitleToTown = "1 wait-log HTTP result :: protocol 1\n+40 down 400 300\n+2 up 400 300\n";
