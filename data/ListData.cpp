/*
 * Parses text whose fields each end in ';' into one heap block of fixed-size rows owned by the
 * list. Both entry points end in Split, which counts the separators, allocates that many rows and
 * copies each field in, cut to the caller's limit.
 */
#include "data/ListData.h"

#include <cstring>
#include <vector>

#include "data/DataFileCtrl.h"
#include "platform/Log.h"

namespace {
// Length of text[0..n) cut to at most max bytes without splitting a UTF-8 character.
int CutAtCharacter(const char* text, int n, int max) {
  if (n <= max) return n;
  // As n > max, text[max] is a valid byte and the first one to be dropped. If it is a UTF-8
  // continuation byte, the cut moves back to the lead byte, so the whole character goes.
  int len = max;
  while (len > 0 && (static_cast<unsigned char>(text[len]) & 0xC0) == 0x80) --len;
  return len;
}

// Splits into fields of at most fieldMax bytes each.
int Split(_LISTDATA* list, const char* text, int length, int fieldMax) {
  ParseListFree(list);
  if (!text || length == 0) return 0;
  if (length < 0) length = static_cast<int>(strlen(text));
  int count = 0;
  for (int i = 0; i < length; ++i)
    if (text[i] == ';') ++count;
  // No separator means no finished field: "abc" gives 0 fields, while "a;b" gives one, "a".
  if (count == 0) return 0;

  // The trailing () zeroes the rows. As at most kListFieldSize - 1 bytes are copied into each, a
  // NUL always remains at the end.
  list->field = new char[count][kListFieldSize]();
  list->count = count;
  int start = 0, k = 0;
  bool cut = false;
  for (int i = 0; i < length && k < count; ++i) {
    if (text[i] != ';') continue;
    int n = i - start;
    int keep = CutAtCharacter(text + start, n, fieldMax);
    if (keep < n) cut = true;
    memcpy(list->field[k], text + start, static_cast<size_t>(keep));
    ++k;
    start = i + 1;
  }
  if (cut) LOG_DEBUG("LIST", "field longer than %d bytes cut", fieldMax);
  return count;
}
}  // namespace

_LISTDATA::~_LISTDATA() { ParseListFree(this); }

const char* _LISTDATA::Get(int i) const {
  if (!field || i < 0 || i >= count) return "";
  return field[i];
}

int ParseListData(_LISTDATA* list, const char* text, int length) {
  if (!list) return 0;
  return Split(list, text, length, kListFieldSize - 1);
}

void ParseListFree(_LISTDATA* list) {
  if (!list) return;
  delete[] list->field;
  list->field = nullptr;
  list->count = 0;
}

int LoadListData(_LISTDATA* list, const char* path) {
  if (!list) return 0;
  // Released before the file is opened, so a failed open leaves an empty list rather than the
  // previous contents.
  ParseListFree(list);
  DataFileCtrl reader;
  if (!reader.Open(path)) {
    LOG_DEBUG("LIST", "list file %s not found", path ? path : "(null)");
    return 0;
  }
  int size = reader.GetSize();
  if (size > kListFileMax) {
    LOG_DEBUG("LIST", "list file %s has %d bytes, only %d are read", path, size, kListFileMax);
    size = kListFileMax;
  }
  char buffer[kListFileMax];
  reader.Read(buffer, size);
  reader.Close();
  // The size is passed explicitly because the buffer has no terminating NUL.
  return Split(list, buffer, size, kListFileFieldMax);
}
