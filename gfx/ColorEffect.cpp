/*
 * Turns the flag word of one draw into a colour program and an additive switch. The branches form
 * a priority list: grey wins over negative, negative over channel colour, and additive alone comes
 * last.
 */
#include "gfx/ColorEffect.h"

#include <algorithm>

namespace {
constexpr int kGrey = 0x1000;
constexpr int kNegative = 0x1 | 0x10 | 0x100 | 0x10000 | 0x100000;
constexpr int kRed = 0x1, kGreen = 0x10, kBlue = 0x100;
constexpr int kSolid = 0x10000000;
constexpr int kAdditive = 0x1000000;
}  // namespace

ColorEffect MakeColorEffect(int flags, int value, int alpha) {
  ColorEffect e;
  if (flags == 0) return e;
  e.program.enabled = true;
  e.additive = (flags & kAdditive) != 0;
  const float v = static_cast<float>(std::clamp(value, 0, 255)) / 255.0f;
  const float a = static_cast<float>(std::clamp(alpha, 0, 255)) / 255.0f;
  if (flags & kGrey) {
    e.program.type = 1;
  } else if ((flags & kNegative) == kNegative) {
    // All five bits must be set. This test has to precede the colour branch, which shares 0x1,
    // 0x10 and 0x100.
    e.program.type = 2;
  } else if (flags & (kRed | kGreen | kBlue | kSolid)) {
    e.program.type = 3;
    e.program.clear = (flags & kSolid) ? 1 : 0;
    e.program.color[0] = (flags & kRed) ? v : 0.0f;
    e.program.color[1] = (flags & kGreen) ? v : 0.0f;
    e.program.color[2] = (flags & kBlue) ? v : 0.0f;
    e.program.color[3] = a;
  } else if (e.additive) {
    e.program.color[3] = a;  // type 0 leaves the texel unchanged whatever the alpha
  }
  return e;
}
