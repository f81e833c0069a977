#pragma once
// The catalogue's list of unit ids ("unit/unit.inf": a 32-bit count, then that many 16-bit ids).
#include <cstdint>

#include "data/UnitInfo.h"

class DataFileCtrl;
class DataFileWriter;

extern int g_LoadUnitInfo[kUnitInfoMax];  // unit ids in catalogue order
extern int g_LoadUnitCount;               // records in the unit table (catalogue + created generals)
extern int g_OrgLoadUnit;                 // catalogue records

// Reads the list into `ids` (room for `capacity`); more ids than that are dropped with one log
// line, a negative count reads as none. Returns the number stored.
int ReadUnitList(DataFileCtrl& reader, int* ids, int capacity);
void WriteUnitList(DataFileWriter& writer, const int* ids, int count);

// Reads "unit/unit.inf" into g_LoadUnitInfo and sets g_LoadUnitCount and g_OrgLoadUnit. A missing
// file gives an empty catalogue. Returns the count.
int LoadUnitList(const char* path = "unit/unit.inf");
