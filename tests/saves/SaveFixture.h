#pragma once
// A fresh profile, the pattern world and a temporary data folder for one save test; the log lines
// of level warn and above are kept for the checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SavePattern.h"
#include "battle/RulesReset.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRulesState();
    dir = std::filesystem::temp_directory_path() /
          ("sh-saves-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SetUpPatternWorld(dir.string());
    SetClock(&clock);
    LogSetSink([this](LogLevel level, const char*, const char* text) {
      if (level >= LogLevel::Warn) logged.push_back(text);
    });
  }
  void TearDown() override {
    LogSetSink(nullptr);
    SetClock(nullptr);
    std::filesystem::remove_all(dir);
  }
  // A fresh game's profile (what start-up has before any section is read).
  void FreshProfile() {
    InitProfile();
    g_Inventory->Init();
    g_FileManager->Init();
  }
  std::string File(const std::string& name) const {
    std::ifstream f(dir / name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  void At(const char* text) {
    int64_t ms = 0;
    ASSERT_TRUE(ParseClockText(text, &ms)) << text;
    clock.SetWallMillis(ms);
  }

  std::filesystem::path dir;
  VirtualClock clock{kPatternClock};
  std::vector<std::string> logged;
};
