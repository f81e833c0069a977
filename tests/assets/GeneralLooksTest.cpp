// Every general must be told apart from every other by its first stand frame alone: a perceptual
// hash of each frame (a 16 x 16 grey thumbnail, one bit per neighbour comparison) and the Hamming
// distance over all pairs. Colour alone does not count: the thumbnails are grey.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bitset>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "AssetFiles.h"

namespace {

using namespace assetcheck;

constexpr int kSide = 16;
using Hash = std::bitset<kSide * kSide * 2>;

// Grey thumbnail of the rectangle, composited over mid grey, by area averaging.
std::vector<double> Thumbnail(SDL_Surface* s, const Rect& r) {
  std::vector<double> sum(kSide * kSide, 0), n(kSide * kSide, 0);
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      uint32_t v = 0;
      std::memcpy(&v, px + (r.y + y) * s->pitch + (r.x + x) * 4, 4);
      uint8_t cr, cg, cb, ca;
      SDL_GetRGBA(v, s->format, &cr, &cg, &cb, &ca);
      const double a = ca / 255.0, grey = (0.299 * cr + 0.587 * cg + 0.114 * cb) * a + 128 * (1 - a);
      const int cell = (y * kSide / r.h) * kSide + x * kSide / r.w;
      sum[cell] += grey;
      n[cell] += 1;
    }
  for (size_t i = 0; i < sum.size(); ++i) sum[i] /= std::max(1.0, n[i]);
  return sum;
}

// One bit per horizontal and per vertical neighbour pair: is the first brighter?
Hash DifferenceHash(const std::vector<double>& t) {
  Hash h;
  int bit = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      h[bit++] = t[y * kSide + x] > t[y * kSide + (x + 1) % kSide];
      h[bit++] = t[y * kSide + x] > t[((y + 1) % kSide) * kSide + x];
    }
  return h;
}

TEST(GeneralLooks, EveryPairOfGeneralsDiffersInItsStandFrame) {
  ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
  const auto layouts = ReadLayoutRecord();
  std::vector<std::pair<std::string, Hash>> hashes;
  std::ifstream list(ContentUnitList());
  std::vector<int> ids;
  for (std::string line; std::getline(list, line);) {
    int id = 0;
    if (!line.empty() && line[0] != '#' && std::sscanf(line.c_str(), "%d", &id) == 1) ids.push_back(id);
  }
  for (int id = 600; id <= 607; ++id) ids.push_back(id);  // the created generals
  for (int id : ids) {
    const std::string name = "unit/" + std::to_string(id) + "/" + std::to_string(id) + "_stand";
    auto it = layouts.find(name);
    ASSERT_NE(it, layouts.end()) << name;
    SDL_Surface* raw = IMG_Load((AssetDir() + "/" + name + ".png").c_str());
    ASSERT_NE(raw, nullptr) << name << ": " << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    hashes.emplace_back(std::to_string(id), DifferenceHash(Thumbnail(s, it->second.front())));
    SDL_FreeSurface(s);
  }
  // Below this many differing bits (of 512) two thumbnails read as the same figure.
  constexpr size_t kApart = 24;
  std::vector<bool> alike(hashes.size(), false);
  std::ostringstream pairs;
  size_t closest = Hash().size();
  for (size_t i = 0; i < hashes.size(); ++i)
    for (size_t j = i + 1; j < hashes.size(); ++j) {
      const size_t d = (hashes[i].second ^ hashes[j].second).count();
      closest = std::min(closest, d);
      if (d < kApart) {
        alike[i] = alike[j] = true;
        pairs << " " << hashes[i].first << "~" << hashes[j].first << "(" << d << ")";
      }
    }
  const auto apart = std::count(alike.begin(), alike.end(), false);
  std::printf("generals told apart by their stand frame: %td of %zu (closest pair %zu bits)\n", apart,
              hashes.size(), closest);
  EXPECT_EQ(static_cast<size_t>(apart), hashes.size()) << "look alike:" << pairs.str();
}

}  // namespace
