/*
 * Cuts a section text at its semicolons and hands the fields out in order. Parse must come first:
 * it fills the list and resets the cursor, after which every read takes one field and steps on.
 * The fields are views, so the text has to outlive them.
 */
#include "save/SectionFields.h"

#include <climits>

bool ParseSectionNumber(std::string_view f, int64_t* out) {
  size_t i = 0;
  bool negative = false;
  if (i < f.size() && f[i] == '-') negative = true, ++i;
  // Nineteen digits stay below 2^64, so v cannot wrap before the range checks.
  if (i == f.size() || f.size() - i > 19) return false;
  uint64_t v = 0;
  for (; i < f.size(); ++i) {
    if (f[i] < '0' || f[i] > '9') return false;
    v = v * 10 + static_cast<uint64_t>(f[i] - '0');
  }
  if (!negative && v > static_cast<uint64_t>(INT64_MAX)) return false;
  // The negative side reaches one further, to 2^63, which 0 - v turns into INT64_MIN without
  // signed overflow.
  if (negative && v > static_cast<uint64_t>(INT64_MAX) + 1) return false;
  *out = negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return true;
}

bool SectionFields::Parse(std::string_view text) {
  text_ = text;
  fields_.clear();
  cursor_ = 0;
  damaged_ = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ';') continue;
    if (static_cast<int>(fields_.size()) >= kSectionFieldsMax) {
      fields_.clear();
      return false;
    }
    fields_.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return true;
}

std::string_view SectionFields::Field(int i) const {
  if (i < 0 || i >= Count()) return {};
  return fields_[static_cast<size_t>(i)];
}

bool SectionFields::IsNumber(int i) const {
  int64_t v = 0;
  return i >= 0 && i < Count() && ParseSectionNumber(fields_[static_cast<size_t>(i)], &v);
}

int64_t SectionFields::LongLong(int64_t def) {
  const int i = cursor_++;
  if (i < 0 || i >= Count()) return def;
  int64_t v = 0;
  if (!ParseSectionNumber(fields_[static_cast<size_t>(i)], &v)) {
    damaged_ = true;
    return 0;
  }
  return v;
}

int32_t SectionFields::Int(int32_t def) {
  const int i = cursor_;
  const int64_t v = LongLong(def);
  // Accepts both signed and unsigned 32-bit values: 4294967295 comes back as -1, while 4294967296
  // marks the text damaged.
  if (i < Count() && (v < INT32_MIN || v > UINT32_MAX)) {
    damaged_ = true;
    return 0;
  }
  // "%d" of a 32-bit value: values up to 2^32 - 1 wrap as the writer's unsigned bits would.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

std::string_view SectionFields::Text() {
  const int i = cursor_++;
  if (i < 0 || i >= Count()) return {};
  std::string_view f = fields_[static_cast<size_t>(i)];
  if (f.size() <= kSectionTextFieldMax) return f;
  // f[n] is the first byte dropped; stepping back over UTF-8 continuation bytes keeps a character
  // whole.
  size_t n = kSectionTextFieldMax;
  while (n > 0 && (static_cast<unsigned char>(f[n]) & 0xC0) == 0x80) --n;
  return f.substr(0, n);
}
