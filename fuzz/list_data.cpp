// Lists parsed from text in memory (ParseListData), fields of up to 511 bytes.
#include "fuzz/FuzzSupport.h"
#include "data/ListData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAssetRoot();
  if (size > 1 << 20) return 0;
  _LISTDATA list;
  const int n = ParseListData(&list, reinterpret_cast<const char*>(data), static_cast<int>(size));
  for (int i = -1; i <= n; ++i) (void)list.Get(i)[0];
  ParseListFree(&list);
  return 0;
}
