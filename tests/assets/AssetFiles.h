#pragma once
// Shared helpers of the asset checks: the manifest and the art tool's layout record of this build.
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/Manifest.h"

namespace assetcheck {

inline std::string AssetDir() { return STONEHARBORS_ASSETS; }
inline std::string ManifestDir() { return std::string(STONEHARBORS_SOURCE_DIR) + "/tools/art"; }
// The generals of the compiled content ("id name faction") and the art tool's layout record, kept
// by the build that made the assets.
inline std::string ContentUnitList() { return STONEHARBORS_CONTENT_UNITS; }
inline std::string LayoutRecord() { return STONEHARBORS_ART_LAYOUT; }

inline bool Exists(const std::string& relative) {
  std::ifstream in(AssetDir() + "/" + relative, std::ios::binary);
  return static_cast<bool>(in);
}

struct Rect {
  int x, y, w, h, hx, hy;
};

// Frame list name -> frames, as the art tool meant them.
inline std::map<std::string, std::vector<Rect>> ReadLayoutRecord() {
  std::map<std::string, std::vector<Rect>> out;
  std::ifstream in(LayoutRecord());
  std::string name;
  size_t count = 0;
  while (in >> name >> count) {
    std::vector<Rect> frames(count);
    for (Rect& r : frames) in >> r.x >> r.y >> r.w >> r.h >> r.hx >> r.hy;
    out[name] = frames;
  }
  return out;
}

// Width and height from a PNG header; false when the file is not a PNG.
inline bool PngSize(const std::string& relative, int& w, int& h) {
  std::ifstream in(AssetDir() + "/" + relative, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (head[i] != magic[i]) return false;
  w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
  h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
  return true;
}

}  // namespace assetcheck
