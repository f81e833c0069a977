/*
 * Keeps all settings as text in one map. The constructor fills in defaults, Load lays the file and
 * then the environment over them and checks the result, and Get and GetInt read it by key. Store
 * changes the map and also rewrites the key's line in the file. GetSettings gives the one shared
 * instance, which holds only the defaults until Load has run.
 */
#include "app/Settings.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "net/AccountCodec.h"
#include "platform/Log.h"

namespace {
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// A whole decimal number (optional sign, nothing after it) that fits an int.
bool ParseInt(const std::string& v, int* out) {
  if (v.empty()) return false;
  // strtoll sets errno on overflow but never clears it, so an old ERANGE would refuse a good
  // number. The range test after it catches values that fit long long but not int, such as
  // 3000000000.
  errno = 0;
  char* end = nullptr;
  long long n = std::strtoll(v.c_str(), &end, 10);
  if (end == v.c_str() || *end || errno == ERANGE || n < INT_MIN || n > INT_MAX) return false;
  *out = static_cast<int>(n);
  return true;
}

// The fallback is text because it goes into the map like a value from the file; min and max are
// both allowed values.
struct NumberSetting {
  const char* key;
  const char* fallback;
  int min, max;
};
// The number settings and their ranges; the README says what each value means.
constexpr NumberSetting kNumberSettings[] = {
    {"game_server_port", "20220", 1, 65535},
    {"banner_delay_frames", "30", -1, INT_MAX},
    {"signin_fails", "0", 0, 1},
    {"signin_delay_frames", "0", 0, INT_MAX},
    {"video_delay_frames", "120", 0, INT_MAX},
    {"cloud_fails", "0", 0, 1},
    {"pvp_desync_test", "0", 0, 1},
};
}  // namespace

Settings::Settings() {
  // Documented defaults; every key can be changed in settings.ini or the environment.
  values_["device_number"] = "10000001";
  values_["signin_id"] = "desktop-player";
  values_["signin_nickname"] = "player";
  values_["game_server_host"] = "127.0.0.1";
  values_["account_server_host"] = "127.0.0.1:9200";
  values_["signin_answer"] = "ok";
  values_["video_answer"] = "finished";
  values_["fullscreen"] = "0";
  values_["cipher_key"] = std::string(kDefaultCipherKey);
  for (const NumberSetting& n : kNumberSettings) values_[n.key] = n.fallback;
  values_["cloud_dir"] = "";  // empty: $XDG_DATA_HOME/stoneharbors-cloud
}

void Settings::Load(const std::string& writableDir) {
  dir_ = writableDir;
  std::ifstream f(writableDir + "/settings.ini");
  std::string line;
  int number = 0;
  // Without a file the loop does not run, and the defaults and the environment still apply.
  while (f && std::getline(f, line)) {
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    auto eq = line.find('=');
    if (eq == std::string::npos) {
      LOG_WARN("SETTINGS", "settings.ini line %d has no '='", number);
      continue;
    }
    // The first '=' splits the line, so "a = b=c" gives a the value "b=c". A later line for the
    // same key wins, and unknown keys are kept too.
    values_[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
  }
  // Only keys already in the map are looked up, so a variable for any other key has no effect.
  // This is why cloud_dir has an entry even while empty. A variable that is set but empty still
  // replaces the value.
  for (auto& [key, value] : values_) {
    std::string env = "STONEHARBORS_";
    for (char c : key) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const char* v = std::getenv(env.c_str())) value = v;
  }
  // A secret: its value never goes to the log.
  if (!IsValidCipherKey(values_["cipher_key"])) {
    LOG_WARN("SETTINGS", "cipher_key is not 46 printable characters, using the default key");
    values_["cipher_key"] = std::string(kDefaultCipherKey);
  }
  // Runs after both sources, so a bad environment value is caught too. Values are replaced, not
  // clamped: port 70000 becomes 20220, not 65535.
  for (const NumberSetting& n : kNumberSettings) {
    std::string& value = values_[n.key];
    int parsed = 0;
    if (ParseInt(value, &parsed) && parsed >= n.min && parsed <= n.max) continue;
    LOG_WARN("SETTINGS", "%s = \"%s\" is not a whole number in %d..%d, using %s", n.key, value.c_str(), n.min,
             n.max, n.fallback);
    value = n.fallback;
  }
}

std::string Settings::Get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

int Settings::GetInt(const std::string& key, int fallback) const {
  int n = 0;
  return ParseInt(Get(key), &n) ? n : fallback;
}

// The map changes first, so the new value holds for this run even when writing fails. The file is
// built from its own old lines, not from the map, so defaults and environment overrides do not
// leak into it.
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

  // The text goes to a second file in the same folder, since rename replaces the old one in a
  // single step only within one file system. fsync comes first, so the new name does not point at
  // bytes still unwritten.
  const std::string temp = path + ".new";
  FILE* f = std::fopen(temp.c_str(), "wb");
  const std::string bytes = text.str();
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
            fsync(fileno(f)) == 0;
  // fclose stands left of && so the file is closed even after an earlier failure; its own result
  // can still report a write error.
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
