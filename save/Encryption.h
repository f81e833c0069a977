#pragma once
// Protected numbers: a value is kept as one code byte per decimal digit plus a sign flag, so the
// plain number never sits in memory or in a save. Every read and change goes through g_Enc.
#include <cstdint>
#include <string>

struct _ENUMBER {
  uint8_t code[10];  // digit codes, most significant first; 0 ends the digits
  uint8_t sign;      // 1 = negative
};

class CEncryption {
 public:
  void SetValue(_ENUMBER* rec, int32_t value);
  int32_t GetValue(const _ENUMBER* rec);
  // rec := rec + delta (32-bit, wrapping; nothing clamps).
  void _ADD(_ENUMBER* rec, int32_t delta);
  void eADD(_ENUMBER* out, const _ENUMBER* a, const _ENUMBER* b);
  void eMIN(_ENUMBER* out, const _ENUMBER* a, const _ENUMBER* b);
  void eMUL(_ENUMBER* out, const _ENUMBER* a, const _ENUMBER* b);
  // out := a / b, truncating toward zero. A divisor of 0 leaves `out` unchanged (logged).
  void eDIV(_ENUMBER* out, const _ENUMBER* a, const _ENUMBER* b);
  // Text form: sign digit, ':', then every code byte followed by ':'.
  std::string Get(const _ENUMBER* rec);
  // Fills the record from its text form and returns the value.
  int32_t Set(_ENUMBER* rec, const char* text);
};

extern CEncryption* g_Enc;
