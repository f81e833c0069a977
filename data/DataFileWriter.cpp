/*
 * Appends values to a growing byte buffer, low byte first, and writes that buffer to disk in one
 * go. Nothing reaches a file until SaveTo runs, and saving leaves the buffer as it was.
 */
#include "data/DataFileWriter.h"

#include <cstdio>
#include <cstring>

void DataFileWriter::WriteShort(int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  bytes.push_back(static_cast<uint8_t>(u & 0xFF));
  bytes.push_back(static_cast<uint8_t>(u >> 8));
}

void DataFileWriter::WriteInt(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>((u >> (8 * i)) & 0xFF));
}

void DataFileWriter::WriteStringField(const char* field, int capacity) {
  int n = 0;
  while (n < capacity && field[n] != '\0') ++n;
  WriteString(std::string(field, static_cast<size_t>(n)));
}

void DataFileWriter::WriteString(const std::string& text) {
  size_t n = text.size();
  // The length prefix is a signed 16-bit number, so 32767 bytes is the most it can state; a longer
  // text loses its tail.
  if (n > 0x7FFF) n = 0x7FFF;
  WriteShort(static_cast<int16_t>(n));
  bytes.insert(bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
}

bool DataFileWriter::SaveTo(const std::string& path) const {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
  const bool ok = written == bytes.size();
  // fclose flushes what is still buffered, so its result counts towards success too.
  return std::fclose(f) == 0 && ok;
}
