// Frame-list bytes: record lengths by flags, where the optional blocks land, empty files.
#include <gtest/gtest.h>

#include <vector>

#include "data/DataFileCtrl.h"
#include "gfx/AniFormat.h"

namespace {
std::vector<AniFrame> Parse(const std::vector<uint8_t>& bytes, bool* truncated = nullptr, int* pos = nullptr) {
  DataFileCtrl r;
  r.OpenMemory(bytes, true);
  const int n = r.ReadShort();
  std::vector<AniFrame> frames = ReadAniFrames(r, n, truncated);
  if (pos) *pos = r.GetPos();
  return frames;
}
}  // namespace

TEST(AniFormatTest, RecordsFollowTheirFlags) {
  const std::vector<uint8_t> bytes = {
      0x00, 0x03,
      // one frame, flags 0x11: 29 bytes
      0x11, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06,  // six values
      0x00, 0x07, 0xff, 0xf8, 0x00, 0x09, 0x00, 0x0a,                                // pivot block
      0x00, 0x0b, 0x00, 0x0c, 0x00, 0x0d, 0x00, 0x0e,                                // B block
      // flags 0x10 only: B block into fields 10..13
      0x10, 0x00, 0x10, 0x00, 0x20, 0x00, 0x08, 0x00, 0x08, 0x00, 0x04, 0x00, 0x04,
      0x00, 0x15, 0x00, 0x16, 0x00, 0x17, 0x00, 0x18,
      // flags with other bits only: 13 bytes
      0xee, 0x01, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05};
  bool truncated = true;
  int pos = 0;
  std::vector<AniFrame> f = Parse(bytes, &truncated, &pos);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_FALSE(truncated);
  EXPECT_EQ(pos, static_cast<int>(bytes.size()));
  const int16_t first[14] = {1, 2, 3, 4, 5, 6, 7, -8, 9, 10, 11, 12, 13, 14};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(f[0].v[i], first[i]) << i;
  const int16_t second[14] = {16, 32, 8, 8, 4, 4, 0, 0, 0, 0, 21, 22, 23, 24};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(f[1].v[i], second[i]) << i;
  EXPECT_EQ(f[2].v[0], 256);
  EXPECT_EQ(f[2].v[5], 5);
  EXPECT_EQ(f[2].v[6], 0);

  // The writer gives back the same bytes for the records it reads.
  std::vector<AniFrame> again = Parse(WriteAniFile(f));
  ASSERT_EQ(again.size(), 3u);
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 14; ++i) EXPECT_EQ(again[k].v[i], f[k].v[i]);
}

TEST(AniFormatTest, EmptyNegativeAndShortFiles) {
  EXPECT_TRUE(Parse({0x00, 0x00}).empty());
  EXPECT_TRUE(Parse({0xff, 0xff}).empty());
  EXPECT_TRUE(Parse({}).empty());
  bool truncated = false;
  // Two frames promised, one and a half present: the rest reads as zeros.
  std::vector<AniFrame> f =
      Parse({0x00, 0x02, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06, 0x00, 0x00, 0x07},
            &truncated);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_TRUE(truncated);
  EXPECT_EQ(f[0].v[5], 6);
  EXPECT_EQ(f[1].v[0], 7);
  EXPECT_EQ(f[1].v[1], 0);
}
