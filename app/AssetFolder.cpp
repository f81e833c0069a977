/*
 * Decides which folder the game reads its assets from and gives the reason when none fits. The
 * executable's folder feeds the list of candidates, and FindAssetFolder puts either the --assets
 * folder or those candidates through the same check, gathering the refusals for its message.
 * Nothing is remembered between calls, so each search looks at the disk afresh.
 */
#include "app/AssetFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

// Set by the build: the installed data folder relative to the installed executable's folder, the
// same folder as an absolute path, and the asset folder of another build when this one uses it.
#ifndef STONEHARBORS_DATA_FROM_BIN
#define STONEHARBORS_DATA_FROM_BIN "../share/stoneharbors"
#endif
#ifndef STONEHARBORS_INSTALLED_DATA
#define STONEHARBORS_INSTALLED_DATA ""
#endif
#ifndef STONEHARBORS_BUILD_ASSETS
#define STONEHARBORS_BUILD_ASSETS ""
#endif

std::string ExecutableDir() {
  std::error_code ec;
  // On Linux this link names the running binary; resolving it means a symlinked launcher still
  // leads to the folder of the real executable.
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::vector<std::string> AssetFolderCandidates(const std::string& exeDir) {
  std::vector<std::string> out;
  auto add = [&](const fs::path& p) {
    if (p.empty()) return;
    // Joining "/opt/game/bin" with "../share/stoneharbors" gives "/opt/game/share/stoneharbors"
    // here, so two spellings of one folder are tried once. This works on the text alone and
    // follows no symlinks.
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  };
  if (!exeDir.empty()) {
    add(fs::path(exeDir) / "assets");
    add(fs::path(exeDir) / STONEHARBORS_DATA_FROM_BIN);
  }
  add(STONEHARBORS_INSTALLED_DATA);
  add(STONEHARBORS_BUILD_ASSETS);
  return out;
}

bool CheckAssetFolder(const std::string& dir, std::string* why) {
  std::error_code ec;
  fs::file_status st = fs::status(dir, ec);
  // Tested before ec, because status may set ec for a missing path too, and the plainer message
  // would be lost.
  if (st.type() == fs::file_type::not_found) return *why = "does not exist", false;
  if (ec) return *why = "cannot be read (" + ec.message() + ")", false;
  if (!fs::is_directory(st)) return *why = "is not a folder", false;
  fs::directory_iterator list(dir, ec);
  if (ec) return *why = "cannot be read (" + ec.message() + ")", false;
  const std::string mark = dir + "/" + kAssetMarkFile;
  FILE* f = std::fopen(mark.c_str(), "rb");
  if (!f) {
    if (errno == ENOENT) return *why = std::string("has no ") + kAssetMarkFile + ", so it is not the game's asset folder", false;
    return *why = std::string("cannot be read (") + kAssetMarkFile + ": " + std::strerror(errno) + ")", false;
  }
  std::fclose(f);
  return true;
}

bool FindAssetFolder(const std::string& flag, const std::vector<std::string>& candidates, std::string* found,
                     std::string* error) {
  std::string why;
  if (!flag.empty()) {
    // A folder named by the flag never falls back to the candidates: a mistyped --assets is an
    // error, not a silent switch to other assets.
    if (CheckAssetFolder(flag, &why)) return *found = flag, true;
    *error = "asset folder " + flag + " (--assets) " + why;
    return false;
  }
  std::string tried;
  for (const auto& dir : candidates) {
    if (CheckAssetFolder(dir, &why)) return *found = dir, true;
    tried += "\n  " + dir + ": " + why;
  }
  *error = "no asset folder found; looked in:" + (tried.empty() ? std::string(" nowhere") : tried) +
           "\nbuild the 'assets' target, install the game, or pass --assets DIR";
  return false;
}
