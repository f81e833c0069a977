#pragma once
// The digit-code table of protected numbers: the code byte of each decimal digit 0..9. Saves
// written with one table can only be read with the same one, so it never changes. Not logged.
#include <cstdint>

inline constexpr uint8_t kEnumberDigitCodes[10] = {'K', '!', 'n', '#', 'W', 'z', '(', '&', 'b', 'Q'};

namespace enumber_table_check {
constexpr bool Valid() {
  for (int i = 0; i < 10; ++i) {
    const uint8_t c = kEnumberDigitCodes[i];
    if (c < 1 || c > 127 || c == ':' || c == ';') return false;
    for (int j = i + 1; j < 10; ++j) {
      if (kEnumberDigitCodes[j] == c) return false;
    }
  }
  return true;
}
static_assert(Valid(), "digit codes must be distinct, 1..127, and neither ':' nor ';'");
}  // namespace enumber_table_check
