/*
 * Stores 32-bit integers as decimal digits, each replaced by a code byte, and does arithmetic by
 * decoding, computing and encoding again. Record operands are read through GetValue and results
 * stored through SetValue, so the two must stay exact inverses. Results are computed in 64 bits
 * and then cut to 32, so they wrap without undefined overflow. Get and Set move the same codes to
 * and from text.
 */
#include "save/Encryption.h"

#include <cstring>

#include "platform/Log.h"
#include "save/EncryptionTable.h"

namespace {
CEncryption g_EncInstance;

// 32-bit two's-complement wrap of a wider result, without signed overflow.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

int DigitOf(uint8_t code) {
  for (int d = 0; d < 10; ++d) {
    if (kEnumberDigitCodes[d] == code) return d;
  }
  return -1;
}
}  // namespace

CEncryption* g_Enc = &g_EncInstance;

void CEncryption::SetValue(_ENUMBER* rec, int32_t value) {
  std::memset(rec->code, 0, sizeof(rec->code));
  int64_t v = value;
  rec->sign = v < 0 ? 1 : 0;
  // Negated in 64 bits because 2147483648, from the lowest int32, does not fit in 32; its ten
  // digits exactly fill code.
  if (v < 0) v = -v;
  char digits[12];
  int n = 0;
  // Digits come out lowest first (305 gives 5, 0, 3) and are reversed below; 0 still gets one
  // digit.
  do {
    digits[n++] = static_cast<char>(v % 10);
    v /= 10;
  } while (v > 0 && n < 10);
  for (int i = 0; i < n; ++i) rec->code[i] = kEnumberDigitCodes[static_cast<int>(digits[n - 1 - i])];
}

int32_t CEncryption::GetValue(const _ENUMBER* rec) {
  int len = 0;
  while (len < 10 && rec->code[len] != 0) ++len;
  int64_t sum = 0;
  int64_t place = 1;
  for (int i = len - 1; i >= 0; --i) {
    const int d = DigitOf(rec->code[i]);
    if (d < 0) continue;
    sum += d * place;
    place *= 10;
  }
  return Wrap(rec->sign != 0 ? -sum : sum);
}

void CEncryption::_ADD(_ENUMBER* rec, int32_t delta) {
  SetValue(rec, Wrap(int64_t{GetValue(rec)} + delta));
}

void CEncryption::eADD(_ENUMBER* out, const _ENUMBER* a, const _ENUMBER* b) {
  // Both operands are read before out is written, so out may be a or b.
  SetValue(out, Wrap(int64_t{GetValue(a)} + GetValue(b)));
}

void CEncryption::eMIN(_ENUMBER* out, const _ENUMBER* a, const _ENUMBER* b) {
  SetValue(out, Wrap(int64_t{GetValue(a)} - GetValue(b)));
}

void CEncryption::eMUL(_ENUMBER* out, const _ENUMBER* a, const _ENUMBER* b) {
  SetValue(out, Wrap(int64_t{GetValue(a)} * GetValue(b)));
}

void CEncryption::eDIV(_ENUMBER* out, const _ENUMBER* a, const _ENUMBER* b) {
  const int32_t divisor = GetValue(b);
  if (divisor == 0) {
    LOG_DEBUG("ENC", "division by zero refused");
    return;
  }
  // -2147483648 / -1 is 2147483648 in 64 bits and wraps back to -2147483648.
  SetValue(out, Wrap(int64_t{GetValue(a)} / divisor));
}

std::string CEncryption::Get(const _ENUMBER* rec) {
  std::string text;
  text.reserve(22);
  text += std::to_string(static_cast<int>(rec->sign));
  text += ':';
  for (int i = 0; i < 10 && rec->code[i] != 0; ++i) {
    text += static_cast<char>(rec->code[i]);
    text += ':';
  }
  return text;
}

int32_t CEncryption::Set(_ENUMBER* rec, const char* text) {
  std::memset(rec->code, 0, sizeof(rec->code));
  rec->sign = 0;
  if (text == nullptr) return 0;
  // Fields end at ':'; text after the last one is ignored. Field 0 is the sign, fields 1..10 the codes.
  int field = 0;
  const char* start = text;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != ':') continue;
    const bool empty = p == start;
    if (field == 0) {
      rec->sign = static_cast<uint8_t>(empty ? 0 : static_cast<uint8_t>(*start) - '0');
    } else if (field <= 10) {
      // Only the first byte of a field counts.
      rec->code[field - 1] = empty ? 0 : static_cast<uint8_t>(*start);
    }
    ++field;
    start = p + 1;
  }
  return GetValue(rec);
}
