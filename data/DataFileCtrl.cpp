/*
 * Loads a whole file into memory and decodes it front to back. Each open call sets the byte order
 * and rewinds; the typed reads then go through Fetch, while Read copies blocks directly. A failed
 * load leaves size 0, so later reads give zeros or copy nothing.
 */
#include "data/DataFileCtrl.h"

#include <cstring>

#include "platform/Files.h"
#include "platform/Log.h"

bool DataFileCtrl::Load(const char* path) {
  data.clear();
  size = 0;
  pos = 0;
  // Sizes and positions are int32_t, hence the upper limit; an empty file also counts as a
  // failure.
  if (!path || !FilesReadAsset(path, &data) || data.empty() || data.size() > 0x7fffffffu) {
    data.clear();
    return false;
  }
  size = static_cast<int32_t>(data.size());
  return true;
}

int DataFileCtrl::Open(const char* path) {
  reverse = 0;
  return Load(path) ? 1 : 0;
}

int DataFileCtrl::OpenReverseEndian(const char* path) {
  reverse = 1;
  return Load(path) ? 1 : 0;
}

void DataFileCtrl::OpenMemory(const std::vector<uint8_t>& bytes, bool bigEndian) {
  reverse = bigEndian ? 1 : 0;
  data = bytes;
  size = static_cast<int32_t>(data.size());
  pos = 0;
}

void DataFileCtrl::Close() {
  size = 0;
  data.clear();
  data.shrink_to_fit();
}

bool DataFileCtrl::Fetch(int n) {
  if (size == 0 || pos >= size) return false;
  // With size 5 and pos 3, a 4-byte fetch takes two bytes, adds two zeros and leaves pos at 7,
  // past the end.
  for (int i = 0; i < n; ++i) scratch[i] = pos + i < size ? data[static_cast<size_t>(pos + i)] : 0;
  pos += n;
  return true;
}

int DataFileCtrl::ReadByte() { return Fetch(1) ? scratch[0] : 0; }

int16_t DataFileCtrl::ReadShort() {
  if (!Fetch(2)) return 0;
  // Bytes 01 02 give 258 big-endian and 513 little-endian.
  uint16_t v = reverse ? static_cast<uint16_t>(scratch[0] << 8 | scratch[1])
                       : static_cast<uint16_t>(scratch[1] << 8 | scratch[0]);
  return static_cast<int16_t>(v);
}

int32_t DataFileCtrl::ReadInt() {
  if (!Fetch(4)) return 0;
  uint32_t v = reverse ? (uint32_t{scratch[0]} << 24 | uint32_t{scratch[1]} << 16 | uint32_t{scratch[2]} << 8 | scratch[3])
                       : (uint32_t{scratch[3]} << 24 | uint32_t{scratch[2]} << 16 | uint32_t{scratch[1]} << 8 | scratch[0]);
  return static_cast<int32_t>(v);
}

int16_t DataFileCtrl::ReadShort_Reverse() {
  if (!Fetch(2)) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(scratch[1] << 8 | scratch[0]));
}

int32_t DataFileCtrl::ReadInt_Reverse() {
  if (!Fetch(4)) return 0;
  return static_cast<int32_t>(uint32_t{scratch[3]} << 24 | uint32_t{scratch[2]} << 16 | uint32_t{scratch[1]} << 8 | scratch[0]);
}

void DataFileCtrl::Read(void* dst, int n) {
  if (size == 0 || pos >= size || n <= 0 || !dst) return;
  int available = size - pos < n ? size - pos : n;
  std::memcpy(dst, data.data() + pos, static_cast<size_t>(available));
  if (available < n) std::memset(static_cast<uint8_t*>(dst) + available, 0, static_cast<size_t>(n - available));
  // Stops at the largest int32_t instead of overflowing when n is huge.
  pos = n > 0x7fffffff - pos ? 0x7fffffff : pos + n;
}

int ReadStringField(DataFileCtrl& reader, char* field, int capacity) {
  int length = reader.ReadShort();
  if (length < 0) length = 0;
  std::vector<char> bytes(static_cast<size_t>(length) + 1, 0);
  // Consumes the full length even when the field is smaller, so the next read starts after this
  // string.
  reader.Read(bytes.data(), length);
  int keep = length < capacity - 1 ? length : capacity - 1;
  // Two 3-byte characters with capacity 6: keep starts at 5, steps back over the continuation
  // bytes at 5 and 4 to the lead at 3, and 3 bytes stay.
  if (keep < length) {
    // Never end inside a UTF-8 sequence: step back over continuation bytes and their lead.
    int cut = keep;
    while (cut > 0 && (static_cast<unsigned char>(bytes[static_cast<size_t>(cut)]) & 0xC0) == 0x80) --cut;
    keep = cut;
    LOG_DEBUG("DATA", "string of %d bytes cut to %d", length, keep);
  }
  std::memset(field, 0, static_cast<size_t>(capacity));
  std::memcpy(field, bytes.data(), static_cast<size_t>(keep));
  return keep;
}
