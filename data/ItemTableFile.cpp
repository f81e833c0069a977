/*
 * Reads and writes the item table: a count, then the records one after another, with the table
 * functions looping over the record functions. Both record functions must keep the same field
 * order, because records carry no size or marker to realign on.
 */
#include "data/ItemTableFile.h"

#include <cstring>

#include "data/DataFileCtrl.h"
#include "data/DataFileWriter.h"
#include "platform/Log.h"

void ReadItemRecord(DataFileCtrl& reader, _ITEMINFO* out) {
  std::memset(out, 0, sizeof(*out));
  out->price = reader.ReadInt();
  for (int i = 0; i < kItemNumCount; ++i) out->num[i] = reader.ReadShort();
  ReadStringField(reader, out->name, kItemNameSize);
  ReadStringField(reader, out->desc, kItemDescSize);
  // Zeroing alone would leave 0, which is a slot number; -1 marks an item without a picture.
  out->imgSlot = -1;
}

void WriteItemRecord(DataFileWriter& writer, const _ITEMINFO& item) {
  writer.WriteInt(item.price);
  for (int i = 0; i < kItemNumCount; ++i) writer.WriteShort(item.num[i]);
  writer.WriteStringField(item.name, kItemNameSize);
  writer.WriteStringField(item.desc, kItemDescSize);
}

int ReadItemTable(DataFileCtrl& reader, _ITEMINFO* items, int capacity) {
  int count = reader.ReadInt();
  if (count < 0) count = 0;
  // Only the first `capacity` records are read, so the reader then stands at the first dropped
  // record, not at the end of the table.
  if (count > capacity) {
    LOG_DEBUG("DATA", "item table holds %d items, kept %d", count, capacity);
    count = capacity;
  }
  for (int i = 0; i < count; ++i) ReadItemRecord(reader, &items[i]);
  return count;
}

void WriteItemTable(DataFileWriter& writer, const _ITEMINFO* items, int count) {
  writer.WriteInt(count);
  for (int i = 0; i < count; ++i) WriteItemRecord(writer, items[i]);
}
