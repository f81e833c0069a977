/*
 * Loads the catalogue's unit ids into global state: the id array and two counts. ReadUnitList and
 * WriteUnitList work on any array, while LoadUnitList applies the reader to the globals.
 */
#include "data/UnitList.h"

#include <cstring>

#include "data/DataFileCtrl.h"
#include "data/DataFileWriter.h"
#include "platform/Log.h"

int g_LoadUnitInfo[kUnitInfoMax] = {};
int g_LoadUnitCount = 0;
int g_OrgLoadUnit = 0;

int ReadUnitList(DataFileCtrl& reader, int* ids, int capacity) {
  int count = reader.ReadInt();
  if (count < 0) count = 0;
  if (count > capacity) {
    LOG_DEBUG("DATA", "unit list holds %d ids, kept %d", count, capacity);
    count = capacity;
  }
  for (int i = 0; i < count; ++i) ids[i] = reader.ReadShort();
  return count;
}

void WriteUnitList(DataFileWriter& writer, const int* ids, int count) {
  writer.WriteInt(count);
  for (int i = 0; i < count; ++i) writer.WriteShort(static_cast<int16_t>(ids[i]));
}

int LoadUnitList(const char* path) {
  // Cleared first, so a shorter or missing list leaves no ids from an earlier load behind.
  std::memset(g_LoadUnitInfo, 0, sizeof(g_LoadUnitInfo));
  int count = 0;
  DataFileCtrl reader;
  if (reader.Open(path)) {
    count = ReadUnitList(reader, g_LoadUnitInfo, kUnitInfoMax);
  } else {
    LOG_DEBUG("DATA", "unit list %s missing", path);
  }
  // Both counts start out equal, since no created generals have been added at this point.
  g_LoadUnitCount = count;
  g_OrgLoadUnit = count;
  return count;
}
