/*
 * Collects code points into a set owned by the caller, from the fixed KS X 1001 rows, from the
 * string literals of C++ source and from plain text. The two text paths share one UTF-8 walk that
 * drops U+FFFD and control codes, while the fixed rows are decoded by iconv. The functions only
 * insert, so they can run in any order on the same set and repeats cost nothing.
 */
#include "FontGenChars.h"

#include <iconv.h>

#include "platform/Log.h"
#include "platform/TextUtf8.h"

namespace {
void AddUtf8(const char* s, size_t n, bool nonAsciiOnly, std::set<uint32_t>* out) {
  for (size_t i = 0; i < n;) {
    // The loop has no step of its own; Utf8Next moves i on.
    uint32_t cp = Utf8Next(s, n, &i);
    if (cp == 0xFFFD || cp < 0x20) continue;
    if (nonAsciiOnly && cp < 0x80) continue;
    out->insert(cp);
  }
}

// Decodes one two-byte EUC-KR code to a code point (0 when it has none).
uint32_t FromEucKr(iconv_t cd, unsigned char hi, unsigned char lo) {
  char in[2] = {static_cast<char>(hi), static_cast<char>(lo)};
  char outBuf[8] = {};
  char* ip = in;
  char* op = outBuf;
  size_t il = 2, ol = sizeof outBuf;
  // Puts cd back in its initial state, so a pair that failed cannot affect the next.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Success means one UTF-32LE unit was written, taking ol from 8 down to 4. A pair with no
  // character makes iconv fail.
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || ol != sizeof outBuf - 4) return 0;
  auto* u = reinterpret_cast<unsigned char*>(outBuf);
  return static_cast<uint32_t>(u[0]) | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
}
}  // namespace

void AddBaseCharacters(std::set<uint32_t>* out) {
  for (uint32_t c = 0x20; c < 0x7F; ++c) out->insert(c);
  iconv_t cd = iconv_open("UTF-32LE", "EUC-KR");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    LOG_ERROR("FONT", "iconv has no EUC-KR");
    return;
  }
  auto row = [&](unsigned char hi) {
    for (int lo = 0xA1; lo <= 0xFE; ++lo)
      if (uint32_t cp = FromEucKr(cd, hi, static_cast<unsigned char>(lo))) out->insert(cp);
  };
  row(0xA1);  // punctuation and symbols
  row(0xA4);  // Hangul letters
  // 25 lead bytes times 94 trail bytes gives the 2,350.
  for (int hi = 0xB0; hi <= 0xC8; ++hi) row(static_cast<unsigned char>(hi));  // the 2,350 syllables
  iconv_close(cd);
}

void AddLiteralCharacters(const std::string& src, std::set<uint32_t>* out) {
  const size_t n = src.size();
  size_t i = 0;
  while (i < n) {
    char c = src[i];
    if (c == '/' && i + 1 < n && src[i + 1] == '/') {
      while (i < n && src[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
      size_t e = src.find("*/", i + 2);
      i = e == std::string::npos ? n : e + 2;
    } else if (c == 'R' && i + 1 < n && src[i + 1] == '"') {
      size_t open = src.find('(', i + 2);
      if (open == std::string::npos) break;
      // The delimiter is part of the terminator: R"x(a)x" ends at )x", so a plain )" inside the
      // text does not close it.
      std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      size_t e = src.find(close, open + 1);
      size_t end = e == std::string::npos ? n : e;
      AddUtf8(src.data() + open + 1, end - open - 1, false, out);
      i = e == std::string::npos ? n : e + close.size();
    } else if (c == '"' || c == '\'') {
      size_t b = ++i;
      while (i < n && src[i] != c && src[i] != '\n') i += (src[i] == '\\' && i + 1 < n) ? 2 : 1;
      // Character literals are stepped over but not collected; taking them whole keeps '"' from
      // opening a string.
      if (c == '"') AddUtf8(src.data() + b, std::min(i, n) - b, false, out);
      ++i;
    } else {
      ++i;
    }
  }
}

void AddAllCharacters(const std::string& text, std::set<uint32_t>* out) {
  AddUtf8(text.data(), text.size(), true, out);
}
