#pragma once
// The fields of one save section text: every field ends with ';', text after the last ';' is not a
// field. Fields are kept as places in the text (no copies), and their number is bounded, so a
// damaged text of a million ';' costs nothing.
#include <cstdint>
#include <string_view>
#include <vector>

constexpr int kSectionTextMax = 1024000;  // bytes of one section text
constexpr int kSectionFieldsMax = 16384;  // more than the largest section holds (150 created generals)
constexpr int kSectionTextFieldMax = 511; // bytes of one text field

class SectionFields {
 public:
  // Splits text; false (and no fields) when it holds more than kSectionFieldsMax fields.
  bool Parse(std::string_view text);
  int Count() const { return static_cast<int>(fields_.size()); }
  std::string_view Field(int i) const;

  // Reading in order; the cursor moves on by one with every read, past the end too.
  void Rewind() { cursor_ = 0; }
  int Cursor() const { return cursor_; }
  void Skip(int n) { cursor_ += n; }
  // The next field as a 32-bit number (16-bit kinds take the low bits), or def past the end.
  int32_t Int(int32_t def = 0);
  int16_t Short(int16_t def = 0) { return static_cast<int16_t>(static_cast<uint32_t>(Int(def)) & 0xffff); }
  int64_t LongLong(int64_t def = 0);
  // The next field as text, cut to kSectionTextFieldMax bytes; "" past the end.
  std::string_view Text();
  // Set once a number field did not hold a number (it read as 0).
  bool Damaged() const { return damaged_; }
  // Whole-text check of a number field at i without moving the cursor.
  bool IsNumber(int i) const;

 private:
  std::string_view text_;
  std::vector<std::string_view> fields_;
  int cursor_ = 0;
  bool damaged_ = false;
};

// Strict decimal parse of a whole field ("-" allowed); false when it is not one number in range.
bool ParseSectionNumber(std::string_view field, int64_t* out);
