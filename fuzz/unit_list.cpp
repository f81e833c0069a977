// The catalogue's unit list ("unit/unit.inf").
#include "data/UnitList.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAssetRoot();
  LoadUnitList(FuzzWriteAsset("unit/unit.inf", data, size).c_str());
  return 0;
}
