#pragma once
// Reader and writer of battle definition files (".btl").
#include "battle/BattleInfo.h"

class DataFileWriter;

class CBattleCtrl {
 public:
  // Reads the file at `path` into `info` (zeroed first; a missing file leaves it all zero) and sets
  // g_istu. Values outside their tables are clamped or the place emptied, with a debug line.
  static void Load(BATTLEINFO* info, const char* path);
};

// Writes `info` in file form: the inverse of the reader's layout, values as they stand.
void WriteBattleInfo(DataFileWriter& writer, const BATTLEINFO& info);
