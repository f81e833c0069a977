// Battle definitions (".btl"): an early tutorial stage (levels scaled), an ordinary stage and a
// one-against-one file (units from the opponent table).
#include "battle/BattleCtrl.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAssetRoot();
  static BATTLEINFO info;
  for (const char* name : {"battledata/world1/easy/1.btl", "battledata/world2/hard/3_1.btl", "battledata/mtm/1.btl"})
    CBattleCtrl::Load(&info, FuzzWriteAsset(name, data, size).c_str());
  return 0;
}
