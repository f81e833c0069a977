#include "app/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/Log.h"

namespace {
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
}  // namespace

Settings::Settings() {
  // Documented defaults; every key can be changed in settings.ini or the environment.
  values_["device_number"] = "10000001";
  values_["signin_id"] = "desktop-player";
  values_["signin_nickname"] = "player";
  values_["game_server_host"] = "127.0.0.1";
  values_["game_server_port"] = "9100";
  values_["account_server_host"] = "127.0.0.1:9200";
  values_["banner_delay_frames"] = "30";
  values_["signin_fails"] = "0";
  values_["cloud_dir"] = "";  // empty: $XDG_DATA_HOME/stoneharbors-cloud
}

void Settings::Load(const std::string& writableDir) {
  std::ifstream f(writableDir + "/settings.ini");
  std::string line;
  int number = 0;
  while (f && std::getline(f, line)) {
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    auto eq = line.find('=');
    if (eq == std::string::npos) {
      LOG_WARN("SETTINGS", "settings.ini line %d has no '='", number);
      continue;
    }
    values_[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
  }
  for (auto& [key, value] : values_) {
    std::string env = "STONEHARBORS_";
    for (char c : key) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const char* v = std::getenv(env.c_str())) value = v;
  }
}

std::string Settings::Get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

int Settings::GetInt(const std::string& key, int fallback) const {
  std::string v = Get(key);
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  return (v.empty() || *end) ? fallback : static_cast<int>(n);
}

Settings& GetSettings() {
  static Settings settings;
  return settings;
}
