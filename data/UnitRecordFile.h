#pragma once
// Reader and writer of one unit record file ("unit/%03d.unt").
#include "data/UnitInfo.h"

class DataFileCtrl;
class DataFileWriter;

// Reads one record from the reader's position into `out` (which is cleared first). Fields past the
// end of the data read as zero.
void ReadUnitRecord(DataFileCtrl& reader, _UNITINFO* out);
// Writes `info` in file form; the exact inverse of ReadUnitRecord (class 1 and 2 exchanged back,
// attribute + 1; cool-down counters and graphics id are not written).
void WriteUnitRecord(DataFileWriter& writer, const _UNITINFO& info);

// Loads "unit/%03d.unt" for `id` into `out`. A missing file leaves `out` all zero. 1 read, 0 missing.
int LoadUnitRecordFile(int id, _UNITINFO* out);
// The asset name of a unit's record file.
void UnitRecordFileName(int id, char* out, int capacity);
