#pragma once
// The reader every packed data file goes through: the whole file is read at Open, then consumed
// front to back by typed reads. Reads that start at or past the end give 0 and copy nothing.
// A read that starts inside the data but runs past its end takes the bytes that remain and treats
// the missing ones as zero (zero-fill), so memory outside the buffer is never touched.
#include <cstdint>
#include <string>
#include <vector>

class DataFileCtrl {
 public:
  DataFileCtrl() = default;
  ~DataFileCtrl() { Close(); }
  DataFileCtrl(const DataFileCtrl&) = delete;
  DataFileCtrl& operator=(const DataFileCtrl&) = delete;

  // Little-endian file. 1 loaded, 0 not found.
  int Open(const char* path);
  // Big-endian file (sprite frame lists). 1 loaded, 0 not found.
  int OpenReverseEndian(const char* path);
  // Reads from bytes already in memory (tests and tools); the reader keeps a copy.
  void OpenMemory(const std::vector<uint8_t>& bytes, bool bigEndian);

  int ReadByte();
  int ReadChar() { return ReadByte(); }
  int16_t ReadShort();
  int32_t ReadInt();
  int16_t ReadShort_Reverse();  // little-endian whatever the mode
  int32_t ReadInt_Reverse();    // little-endian whatever the mode
  // Copies n bytes to dst. At or past the end nothing is copied; near the end the missing bytes of
  // dst are zero-filled.
  void Read(void* dst, int n);
  int GetSize() const { return size; }
  int GetPos() const { return pos; }
  void Close();

 private:
  bool Load(const char* path);
  // Assembles n bytes (1, 2 or 4) at pos into scratch, zero-filling what lies past the end.
  bool Fetch(int n);

  int32_t size = 0;
  int32_t pos = 0;
  std::vector<uint8_t> data;
  uint8_t reverse = 0;
  uint8_t scratch[4] = {};
};

// Reads a string field: a 16-bit length, then that many bytes into a fixed field of `capacity`
// bytes that ends zero-terminated. Bytes beyond capacity - 1 are skipped, never written, and the
// text is cut at a whole UTF-8 character. Returns the stored length.
int ReadStringField(DataFileCtrl& reader, char* field, int capacity);
