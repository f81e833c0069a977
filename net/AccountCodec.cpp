/*
 * Turns account texts into bytes for the wire and back, in three separate formats: a cipher that
 * adds a repeating key, Base64, and a frame of two lengths before LZF data. No format calls
 * another and no state is kept, so the caller chooses how to combine them. The Base64 and frame
 * decoders report bad input through their return value, while the cipher checks nothing and gives
 * some output for any bytes.
 */
#include "net/AccountCodec.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <lzf.h>

// Bytes from 0x80 up fail whether char is signed or not: they are either negative, and so below
// 0x20, or above 0x7e.
bool IsValidCipherKey(std::string_view key) {
  if (key.size() != kCipherKeyLength) return false;
  for (char c : key)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

// The key is indexed up to 45 with no check, so a shorter one would be read past its end. It also
// must not hold a zero, which would defeat the replacement below.
std::string EnCrypt(std::string_view text, std::string_view key) {
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    const auto k = static_cast<uint8_t>(key[i % kCipherKeyLength]);
    const auto c = static_cast<uint8_t>(static_cast<uint8_t>(text[i]) + k);
    // With k = 0x41 the byte 0xBF adds up to 0x100, which wraps to 0 and is written as 0x41.
    // Otherwise only a NUL in the text could give k, which is why texts must not contain one.
    out[i] = static_cast<char>(c == 0 ? k : c);
  }
  return out;
}

std::string DeCrypt(std::string_view data, std::string_view key) {
  std::string out(data.size(), '\0');
  for (size_t i = 0; i < data.size(); ++i) {
    const auto k = static_cast<uint8_t>(key[i % kCipherKeyLength]);
    const auto c = static_cast<uint8_t>(data[i]);
    // The reverse of that case: 0x41 under k = 0x41 gives 256 - 0x41 = 0xBF. The casts keep the
    // subtraction within 0..255.
    out[i] = static_cast<char>(c == k ? static_cast<uint8_t>(256 - k) : static_cast<uint8_t>(c - k));
  }
  return out;
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Takes the highest byte first, so 01 02 00 00 gives 513. The caller must make sure that four
// bytes are there.
uint32_t ReadLe32(const char* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(p[i]);
  return v;
}

void AppendLe32(std::string* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
}  // namespace

std::string EnCode64(std::string_view data) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  for (size_t i = 0; i < data.size(); i += 3) {
    // The last group may hold one or two bytes: "M" becomes "TQ==", with the missing bits taken as
    // zero.
    const size_t n = data.size() - i < 3 ? data.size() - i : 3;
    uint32_t v = static_cast<uint32_t>(static_cast<uint8_t>(data[i])) << 16;
    if (n > 1) v |= static_cast<uint32_t>(static_cast<uint8_t>(data[i + 1])) << 8;
    if (n > 2) v |= static_cast<uint8_t>(data[i + 2]);
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(n > 1 ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back(n > 2 ? kAlphabet[v & 63] : '=');
  }
  return out;
}

bool DeCode64(std::string_view text, size_t cap, std::string* out) {
  out->clear();
  // An early bound before decoding; padding can account for two bytes, hence cap + 2. The exact
  // size is tested after the loop.
  if (text.size() % 4 != 0 || text.size() / 4 * 3 > cap + 2) return false;
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int pad = 0;
    // Padding counts only at the end of the last group. Elsewhere '=' reaches SextetOf, which
    // gives -1, and the text is refused.
    if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
    uint32_t v = 0;
    for (int j = 0; j < 4; ++j) {
      const int s = j >= 4 - pad ? 0 : SextetOf(text[i + j]);
      if (s < 0) return false;
      v = (v << 6) | static_cast<uint32_t>(s);
    }
    // Bits below the last whole byte must be zero in a canonical text.
    if ((pad == 1 && (v & 0xff)) || (pad == 2 && (v & 0xffff))) return false;
    out->push_back(static_cast<char>((v >> 16) & 0xff));
    if (pad < 2) out->push_back(static_cast<char>((v >> 8) & 0xff));
    if (pad < 1) out->push_back(static_cast<char>(v & 0xff));
  }
  if (out->size() > cap) {
    out->clear();
    return false;
  }
  return true;
}

std::string EncodeAnswerFrame(std::string_view plain) {
  // LZF may grow incompressible data a little; the frame then carries it at that size.
  std::vector<char> packed(plain.size() + plain.size() / 16 + 64);
  // lzf_compress returns 0 when the result does not fit its buffer.
  unsigned n = plain.empty() ? 0
                             : lzf_compress(plain.data(), static_cast<unsigned>(plain.size()), packed.data(),
                                            static_cast<unsigned>(packed.size()));
  std::string out;
  AppendLe32(&out, static_cast<uint32_t>(plain.size()));
  AppendLe32(&out, n);
  out.append(packed.data(), n);
  return out;
}

bool DecodeAnswerFrame(std::string_view body, size_t cap, std::string* plain, std::string* why) {
  plain->clear();
  if (body.size() < 8) {
    *why = "answer of " + std::to_string(body.size()) + " bytes is shorter than its 8-byte header";
    return false;
  }
  const uint32_t plainLen = ReadLe32(body.data());
  const uint32_t packedLen = ReadLe32(body.data() + 4);
  // The subtraction cannot wrap, as bodies under 8 bytes have already left. A body of 20 bytes
  // allows a compressed length of 1..12.
  if (packedLen == 0 || packedLen > body.size() - 8) {
    *why = "compressed length " + std::to_string(packedLen) + " does not fit the " +
           std::to_string(body.size() - 8) + " bytes after the header";
    return false;
  }
  // Tested before the string is allocated, so a false length cannot ask for more than cap bytes.
  if (plainLen == 0 || plainLen > cap) {
    *why = "plain length " + std::to_string(plainLen) + " is outside 1.." + std::to_string(cap);
    return false;
  }
  std::string text(plainLen, '\0');
  const unsigned got = lzf_decompress(body.data() + 8, packedLen, text.data(), plainLen);
  // lzf_decompress returns 0 on damaged data or a full buffer, so this one comparison also catches
  // its errors.
  if (got != plainLen) {
    *why = "compressed data gives " + std::to_string(got) + " bytes, not " + std::to_string(plainLen);
    return false;
  }
  *plain = std::move(text);
  return true;
}
