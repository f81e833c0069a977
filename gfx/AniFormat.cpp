/*
 * Decodes and encodes sprite frames whose length depends on their flags byte. The two sides are
 * not symmetrical: the reader starts after the frame count, which its caller has already read,
 * while the writer puts the count out itself.
 */
#include "gfx/AniFormat.h"

#include "data/DataFileCtrl.h"

std::vector<AniFrame> ReadAniFrames(DataFileCtrl& reader, int count, bool* truncated) {
  std::vector<AniFrame> frames(count > 0 ? static_cast<size_t>(count) : 0);
  const long start = reader.GetPos();
  long wanted = 0;  // bytes the records ask for
  for (AniFrame& f : frames) {
    f.flags = static_cast<uint8_t>(reader.ReadByte());
    // Flags byte plus six 16-bit values make 13 bytes; with both optional blocks a record takes
    // 29.
    wanted += 13 + ((f.flags & 0x01) ? 8 : 0) + ((f.flags & 0x10) ? 8 : 0);
    for (int i = 0; i < 6; ++i) f.v[i] = reader.ReadShort();
    if (f.flags & 0x01)
      for (int i = 6; i < 10; ++i) f.v[i] = reader.ReadShort();
    if (f.flags & 0x10)
      for (int i = 10; i < 14; ++i) f.v[i] = reader.ReadShort();
  }
  if (truncated) *truncated = start + wanted > reader.GetSize();
  return frames;
}

namespace {
void Put16(std::vector<uint8_t>& out, int16_t v) {
  out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
  out.push_back(static_cast<uint8_t>(v & 0xff));
}
}  // namespace

std::vector<uint8_t> WriteAniFile(const std::vector<AniFrame>& frames) {
  std::vector<uint8_t> out;
  Put16(out, static_cast<int16_t>(frames.size()));
  for (const AniFrame& f : frames) {
    uint8_t flags = f.flags & 0x11;
    // A block is written if its bit was set or a value in it is non-zero: flags 0 with v[8] = 5
    // gives 0x01 and a 21-byte record. Other flag bits are dropped.
    for (int i = 6; i < 10; ++i) flags |= f.v[i] ? 0x01 : 0;
    for (int i = 10; i < 14; ++i) flags |= f.v[i] ? 0x10 : 0;
    out.push_back(flags);
    for (int i = 0; i < 6; ++i) Put16(out, f.v[i]);
    if (flags & 0x01)
      for (int i = 6; i < 10; ++i) Put16(out, f.v[i]);
    if (flags & 0x10)
      for (int i = 10; i < 14; ++i) Put16(out, f.v[i]);
  }
  return out;
}
