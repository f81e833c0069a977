/*
 * Picks the cipher key in rising order of priority (the built-in default, the last cipher_key line
 * of the settings file, then the environment) and validates just the final choice.
 */
#include "server/ServerSettings.h"

#include <cstdlib>
#include <fstream>

#include "net/AccountCodec.h"

namespace {
std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}
}  // namespace

bool ReadCipherKey(const std::string& settingsFile, std::string* key, std::string* why) {
  *key = std::string(kDefaultCipherKey);
  if (!settingsFile.empty()) {
    std::ifstream f(settingsFile);
    std::string line;
    // A file that cannot be opened skips the loop and keeps the default. Splitting at the first
    // '=' leaves later ones in the value.
    while (f && std::getline(f, line)) {
      line = Trim(line);
      const size_t eq = line.find('=');
      if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
      if (Trim(line.substr(0, eq)) == "cipher_key") *key = Trim(line.substr(eq + 1));
    }
  }
  if (const char* env = std::getenv("STONEHARBORS_CIPHER_KEY")) *key = env;
  if (!IsValidCipherKey(*key)) {
    *why = "cipher_key is not 46 printable characters";
    return false;
  }
  return true;
}
