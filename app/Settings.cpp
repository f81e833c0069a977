#include "app/Settings.h"

#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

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
  values_["signin_answer"] = "ok";
  values_["signin_delay_frames"] = "0";
  values_["video_answer"] = "finished";
  values_["video_delay_frames"] = "120";
  values_["fullscreen"] = "0";
}

void Settings::Load(const std::string& writableDir) {
  dir_ = writableDir;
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

bool Settings::Store(const std::string& key, const std::string& value) {
  values_[key] = value;
  if (!writable_ || dir_.empty()) return false;
  const std::string path = dir_ + "/settings.ini";
  std::vector<std::string> lines;
  {
    std::ifstream in(path);
    std::string line;
    while (in && std::getline(in, line)) lines.push_back(line);
  }
  // Every line of the key takes the new value (the last one would win on reading anyway).
  const std::string entry = key + " = " + value;
  bool found = false;
  for (auto& line : lines) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    auto eq = t.find('=');
    if (eq != std::string::npos && Trim(t.substr(0, eq)) == key) {
      line = entry;
      found = true;
    }
  }
  if (!found) lines.push_back(entry);
  std::ostringstream text;
  for (const auto& line : lines) text << line << '\n';

  const std::string temp = path + ".new";
  FILE* f = std::fopen(temp.c_str(), "wb");
  const std::string bytes = text.str();
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
            fsync(fileno(f)) == 0;
  if (f) ok = std::fclose(f) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::remove(temp.c_str());
    LOG_WARN("SETTINGS", "cannot write %s: %s is kept for this run only", path.c_str(), key.c_str());
  }
  return ok;
}

Settings& GetSettings() {
  static Settings settings;
  return settings;
}
