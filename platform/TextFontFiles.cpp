// Finding font files on this machine for family names.
#include "platform/TextFontFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace {
// The directories are walked on the first call only; fonts installed later are not seen until the
// program restarts.
std::vector<std::string>& FontFiles() {
  static std::vector<std::string> files = [] {
    std::vector<std::string> out;
    std::vector<std::string> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME")) {
      dirs.push_back(std::string(home) + "/.fonts");
      dirs.push_back(std::string(home) + "/.local/share/fonts");
    }
    for (const auto& dir : dirs) {
      std::error_code ec;
      std::filesystem::recursive_directory_iterator it(dir, ec), end;
      // A directory that cannot be opened sets ec and is skipped; an error during the walk ends
      // that directory but keeps the files already found.
      for (; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") out.push_back(it->path().string());
      }
    }
    // Directory order is unspecified, so sorting makes the first match the same on each run over
    // the same files.
    std::sort(out.begin(), out.end());
    return out;
  }();
  return files;
}

// Brings names and file stems to one spelling: "Nanum Myeongjo-Bold" becomes "nanummyeongjobold".
std::string Squash(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == ' ' || c == '-' || c == '_') continue;
    out.push_back(static_cast<char>(std::tolower(c)));
  }
  return out;
}

std::string Stem(const std::string& path) { return Squash(std::filesystem::path(path).stem().string()); }

// The first file whose squashed stem starts with one of the keys.
std::string FindByStem(std::initializer_list<const char*> keys) {
  // Keys are in order of preference: every file is tried against one key before the next key is
  // looked at.
  for (const char* key : keys) {
    std::string k = Squash(key);
    for (const auto& f : FontFiles()) {
      if (Stem(f).rfind(k, 0) == 0) return f;
    }
  }
  return {};
}

bool IsGungsuhName(const std::string& name) {
  static const char kUtf8[] = "\xEA\xB6\x81\xEC\x84\x9C\xEC\xB2\xB4";  // the family's Korean name
  static const char kCp949[] = "\xB1\xC3\xBC\xAD\xC3\xBC";             // the same in CP949
  std::string s = Squash(name);
  // The Korean spellings are compared as raw bytes of the unsquashed name, the Latin ones after
  // squashing.
  return name == kUtf8 || name == kCp949 || s == "gungsuh" || s == "gungsuhche" || s == "gungseo";
}
}  // namespace

std::string FontFileDefaultKorean() {
  static std::string path = [] {
    // The result is kept for the life of the process, so the warning below appears at most once.
    std::string p = FindByStem({"NanumMyeongjo", "NanumGothic", "Nanum", "NotoSerifCJK", "NotoSansCJK",
                                "UnBatang", "Baekmuk", "DejaVuSans"});
    if (p.empty() && !FontFiles().empty()) p = FontFiles().front();
    if (p.empty()) LOG_WARN("FONT", "no font file found on this machine");
    return p;
  }();
  return path;
}

std::string FontFileForFamily(const std::string& family) {
  if (family.empty()) return FontFileDefaultKorean();
  std::error_code ec;
  // Only a name with a slash can be a file path. A path that is no regular file falls through and
  // ends at the default font.
  if (family.find('/') != std::string::npos && std::filesystem::is_regular_file(family, ec)) return family;
  std::string found;
  if (IsGungsuhName(family)) {
    found = FindByStem({"gungsuh", "gungseo", "HANGungsuh"});
  } else {
    // The whole stem must match here, not just its start: "Nanum Gothic" finds NanumGothic.ttf but
    // not NanumGothicBold.ttf.
    std::string want = Squash(family);
    for (const auto& f : FontFiles()) {
      if (Stem(f) == want) {
        found = f;
        break;
      }
    }
  }
  if (found.empty()) {
    LOG_DEBUG("FONT", "family \"%s\" not installed, using %s", family.c_str(), FontFileDefaultKorean().c_str());
    return FontFileDefaultKorean();
  }
  return found;
}
