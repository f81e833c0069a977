#pragma once
// Small UTF-8 helpers shared by the text code.
#include <cstddef>
#include <cstdint>

// Decodes the code point at s[*i] and advances *i. A malformed or cut sequence yields U+FFFD and
// advances by one byte.
inline uint32_t Utf8Next(const char* s, size_t n, size_t* i) {
  const auto* u = reinterpret_cast<const unsigned char*>(s);
  size_t p = *i;
  unsigned char c = u[p];
  int len = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
  if (len == 1) {
    *i = p + 1;
    return c;
  }
  if (len == 0 || p + len > n) {
    *i = p + 1;
    return 0xFFFD;
  }
  uint32_t cp = c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    if ((u[p + k] & 0xC0) != 0x80) {
      *i = p + 1;
      return 0xFFFD;
    }
    cp = (cp << 6) | (u[p + k] & 0x3F);
  }
  *i = p + len;
  return cp;
}

// The longest prefix of s (length n) of at most max bytes that does not end inside a multi-byte
// sequence.
inline size_t Utf8CutLength(const char* s, size_t n, size_t max) {
  if (n <= max) return n;
  size_t k = max;
  const auto* u = reinterpret_cast<const unsigned char*>(s);
  // Step back over continuation bytes to the lead byte of the sequence that crosses the limit.
  for (int back = 0; back < 3 && k > 0 && (u[k] & 0xC0) == 0x80; ++back) --k;
  if ((u[k] & 0xC0) == 0x80) return max;  // not a sequence at all: a plain byte cut is safe
  return k;
}
