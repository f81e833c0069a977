// The item table ("item/item.itm") through the inventory's load.
#include "fuzz/FuzzSupport.h"
#include "save/Inventory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CInventory* inventory = (FuzzAssetRoot(), new CInventory());
  inventory->Load(FuzzWriteAsset("item/item.itm", data, size).c_str());
  return 0;
}
