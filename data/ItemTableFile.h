#pragma once
// Reader and writer of the item table ("item/item.itm": a 32-bit count, then per item a 32-bit
// price, twenty 16-bit numbers, the name and the description).
#include "data/ItemInfo.h"

class DataFileCtrl;
class DataFileWriter;

// Reads one entry into `out` (cleared first; the picture slot is left -1).
void ReadItemRecord(DataFileCtrl& reader, _ITEMINFO* out);
void WriteItemRecord(DataFileWriter& writer, const _ITEMINFO& item);

// Reads the count and the entries into `items` (room for `capacity`); entries beyond capacity are
// dropped with one log line and a negative count reads as none. Returns the number stored.
int ReadItemTable(DataFileCtrl& reader, _ITEMINFO* items, int capacity);
void WriteItemTable(DataFileWriter& writer, const _ITEMINFO* items, int count);
