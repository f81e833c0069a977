#pragma once
// Sprite frame lists (".ani", big-endian): a 16-bit frame count, then per frame a flags byte and
// six values (src x, src y, width, height, hot x, hot y), four more when flags & 0x01 (pivot dx,
// pivot dy, A1, A2) and four more when flags & 0x10 (B1..B4).
#include <cstdint>
#include <vector>

class DataFileCtrl;

struct AniFrame {
  int16_t v[14] = {};  // src x, src y, w, h, hot x, hot y, pivot dx, pivot dy, A1, A2, B1..B4
  uint8_t flags = 0;   // as stored; the writer sets 0x01 / 0x10 when those blocks are non-zero
};

// Reads the frame records that follow an already read count. A negative count reads as none.
// Records past the end of the file read as zeros; *truncated (when given) tells whether any did.
std::vector<AniFrame> ReadAniFrames(DataFileCtrl& reader, int count, bool* truncated = nullptr);
// The file bytes of a frame list (used by the art tool).
std::vector<uint8_t> WriteAniFile(const std::vector<AniFrame>& frames);
