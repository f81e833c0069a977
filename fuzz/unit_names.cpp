// The unit texts list ("unitinfo.dat") through the list-file reader.
#include "data/UnitNames.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAssetRoot();
  const int n = LoadUnitNames(FuzzWriteAsset("unitinfo.dat", data, size).c_str());
  for (int i = -1; i <= n; ++i) (void)g_UnitName.Get(i)[0];
  return 0;
}
