/*
 * Resolves asset names against a root folder, reads files whole into memory and picks the writable
 * folder. Asset reads go through FilesAssetPath, whose empty result means refusal, and then share
 * FilesReadWhole with reads by full path. Both folders are plain globals without locking.
 */
#include "platform/Files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"

namespace {
std::string g_assetRoot = "assets";
std::string g_writableDir;
}  // namespace

void FilesSetAssetRoot(const std::string& dir) { g_assetRoot = dir; }
const std::string& FilesAssetRoot() { return g_assetRoot; }

void FilesSetWritableDir(const std::string& dir) {
  g_writableDir = dir;
  FilesMakeDirs(dir);
}

const std::string& FilesWritableDir() {
  // An unset folder is chosen and created on the first request, so a custom one should be set
  // before that.
  if (g_writableDir.empty()) FilesSetWritableDir(FilesDefaultWritableDir());
  return g_writableDir;
}

std::string FilesDefaultWritableDir() {
  // A variable that is set but empty counts as missing.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/stoneharbors";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/stoneharbors";
  return "stoneharbors-data";
}

std::string FilesAssetPath(const std::string& relative) {
  std::filesystem::path p(relative);
  if (relative.empty() || p.is_absolute()) return {};
  for (const auto& part : p) {
    // Comparing whole path components refuses "a/../b" but lets a name such as "a..b" through.
    if (part == "..") return {};
  }
  return g_assetRoot + "/" + relative;
}

bool FilesReadWhole(const std::string& path, std::vector<uint8_t>* out) {
  out->clear();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out->insert(out->end(), chunk, chunk + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  // A read error midway discards what was gathered, so callers don't mistake a partial file for a
  // short one.
  if (!ok) out->clear();
  return ok;
}

bool FilesReadAsset(const std::string& relative, std::vector<uint8_t>* out) {
  std::string path = FilesAssetPath(relative);
  if (path.empty()) {
    LOG_DEBUG("FILE", "refused asset path \"%s\"", relative.c_str());
    out->clear();
    return false;
  }
  return FilesReadWhole(path, out);
}

bool FilesMakeDirs(const std::string& dir) {
  std::error_code ec;
  // The error_code overload reports failure without throwing, and a folder that already exists is
  // no error.
  std::filesystem::create_directories(dir, ec);
  return !ec;
}
