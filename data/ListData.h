#pragma once
// The list format (fields ended by ";"): a parsed list holds fields of fixed size, each NUL-padded,
// owned by the list. CUtil offers the same three functions under its own name.
#include <cstdint>

constexpr int kListFieldSize = 512;
// Limits of a list file read by LoadListData.
constexpr int kListFileMax = 1024;
constexpr int kListFileFieldMax = 99;

struct _LISTDATA {
  int32_t count = 0;
  char (*field)[kListFieldSize] = nullptr;

  _LISTDATA() = default;
  ~_LISTDATA();
  _LISTDATA(const _LISTDATA&) = delete;
  _LISTDATA& operator=(const _LISTDATA&) = delete;

  // Field i, or "" when i is outside the list.
  const char* Get(int i) const;
};

// Splits length bytes of text (-1: up to the first NUL) at every ";" into fields of
// kListFieldSize bytes; a longer field is cut to kListFieldSize - 1 bytes at a whole character.
// Text after the last ";" is dropped. Fields the list already held are released first.
// Returns the number of fields.
int ParseListData(_LISTDATA* list, const char* text, int length);
void ParseListFree(_LISTDATA* list);
// The same split for a small asset read through the data-file reader: only the first
// kListFileMax bytes are used and each field is cut to kListFileFieldMax bytes. Returns the
// number of fields; 0 (and an empty list) when the file is missing or empty.
int LoadListData(_LISTDATA* list, const char* path);
