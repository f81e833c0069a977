// Unit record files ("unit/%03d.unt").
#include "data/UnitRecordFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAssetRoot();
  char name[64];
  // Id 7 gives "unit/007.unt", the same path LoadUnitRecordFile builds for the id below.
  UnitRecordFileName(7, name, sizeof name);
  FuzzWriteAsset(name, data, size);
  static _UNITINFO info;
  LoadUnitRecordFile(7, &info);
  return 0;
}
