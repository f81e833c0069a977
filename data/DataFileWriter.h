#pragma once
// The writing side of the packed data format: little-endian 16- and 32-bit numbers and strings as a
// 16-bit byte length followed by the bytes. Used by the content compiler and by round-trip tests.
#include <cstdint>
#include <string>
#include <vector>

class DataFileWriter {
 public:
  void WriteShort(int16_t v);
  void WriteInt(int32_t v);
  // Writes the text of a fixed field up to its first NUL (at most `capacity` bytes).
  void WriteStringField(const char* field, int capacity);
  void WriteString(const std::string& text);
  void WriteRaw(uint8_t byte) { bytes.push_back(byte); }
  const std::vector<uint8_t>& Bytes() const { return bytes; }
  // Writes the bytes to a file; false when the file cannot be written.
  bool SaveTo(const std::string& path) const;

 private:
  std::vector<uint8_t> bytes;
};
