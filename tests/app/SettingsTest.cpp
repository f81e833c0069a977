// Number settings are read within their range: a value outside it, or one too big for 32 bits,
// gets a warning and the default instead of wrapping into another meaning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AccountServer.h"
#include "RunProgram.h"
#include "app/Settings.h"
#include "platform/Log.h"

namespace {
struct Loaded {
  int value = 0;
  std::vector<std::string> warnings;
};

Loaded LoadNumber(const std::string& line, const std::string& key, const char* env = nullptr) {
  std::string dir = MakeTempDir("settings");
  std::ofstream(dir + "/settings.ini") << line << "\n";
  Loaded out;
  LogSetSink([&](LogLevel level, const char* tag, const char*) {
    if (level == LogLevel::Warn && std::string(tag) == "SETTINGS") out.warnings.push_back(tag);
  });
  std::string envName = "STONEHARBORS_" + key;
  for (char& c : envName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (env) setenv(envName.c_str(), env, 1);
  Settings settings;
  settings.Load(dir);
  if (env) unsetenv(envName.c_str());
  LogSetSink(nullptr);
  out.value = settings.GetInt(key, -12345);
  std::filesystem::remove_all(dir);
  return out;
}

TEST(SettingsTest, NumbersOutsideTheirRangeGetAWarningAndTheDefault) {
  struct Case {
    const char* key;
    const char* text;
    int value;
    bool warned;
  } cases[] = {
      {"banner_delay_frames", "99999999999999999999", 30, true},  // used to wrap to -1, "never"
      {"banner_delay_frames", "4294967295", 30, true},
      {"banner_delay_frames", "2147483648", 30, true},
      {"banner_delay_frames", "-2", 30, true},
      {"banner_delay_frames", "12 frames", 30, true},
      {"banner_delay_frames", "", 30, true},
      {"banner_delay_frames", "-1", -1, false},
      {"banner_delay_frames", "0", 0, false},
      {"banner_delay_frames", "2147483647", 2147483647, false},
      {"signin_fails", "1", 1, false},
      {"signin_fails", "4294967297", 0, true},  // used to wrap to 1
      {"signin_fails", "2", 0, true},
      {"game_server_port", "65535", 65535, false},
      {"game_server_port", "65536", 20220, true},
      {"game_server_port", "0", 20220, true},
  };
  for (const Case& c : cases) {
    Loaded got = LoadNumber(std::string(c.key) + " = " + c.text, c.key);
    EXPECT_EQ(got.value, c.value) << c.key << " = " << c.text;
    EXPECT_EQ(got.warnings.size(), c.warned ? 1u : 0u) << c.key << " = " << c.text;
  }
  // The environment's value is checked the same way.
  Loaded env = LoadNumber("banner_delay_frames = 5", "banner_delay_frames", "99999999999999999999");
  EXPECT_EQ(env.value, 30);
  EXPECT_EQ(env.warnings.size(), 1u);
  EXPECT_EQ(LoadNumber("", "banner_delay_frames").value, 30);
}

// Through the real program: a touch on the title starts the game once the banner is reported. A
// wrapped number and 0 both used to mean "never", so the touch was ignored. The game registers with
// an account server (one without banners) first; touches wait for that.
TEST(SettingsTest, BannerDelayZeroAndTooBigValuesLetTheTitleTakeATouch) {
  AccountServer server({"--banners", MakeTempDir("nobanners")});
  ASSERT_TRUE(server.Running());
  for (const char* value : {"0", "99999999999999999999"}) {
    std::string dir = MakeTempDir("banner");
    std::ofstream(dir + "/settings.ini") << "banner_delay_frames = " << value << "\n"
                                         << "account_server_host = " << server.Host() << "\n";
    std::ofstream(dir + "/input.txt") << "1 wait-log HTTP result :: protocol 1\n+40 down 400 240\n+1 up 400 240\n";
    ProgramResult r = RunProgram({"--headless", "--input", dir + "/input.txt", "--data", dir, "--log", "debug",
                                  "--exit-on", "SCREEN: show lobby"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("SCREEN: show lobby"), std::string::npos) << value << "\n" << r.output;
    std::filesystem::remove_all(dir);
  }
}
}  // namespace

namespace {
// The cipher key is a secret: a bad one is named in the log, its value never is.
TEST(SettingsTest, ABadCipherKeyFallsBackWithoutShowingIt) {
  const std::string dir = MakeTempDir("key");
  const std::string bad = "short-secret-key";
  std::ofstream(dir + "/settings.ini") << "cipher_key = " << bad << "\n";
  std::vector<std::string> lines;
  LogSetSink([&](LogLevel, const char*, const char* text) { lines.emplace_back(text); });
  Settings s;
  s.Load(dir);
  LogSetSink(nullptr);
  EXPECT_EQ(s.Get("cipher_key").size(), 46u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cipher_key"), std::string::npos);
  EXPECT_EQ(lines[0].find(bad), std::string::npos);
  std::filesystem::remove_all(dir);
}
}  // namespace
