// Pictures (PNG) through the loader every sprite sheet, picture and font page uses.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAssetRoot();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (LoadImageAssetRgba(FuzzWriteAsset("fuzz.png", data, size), &rgba, &w, &h) &&
      rgba.size() != static_cast<size_t>(w) * h * 4)
    __builtin_trap();
  return 0;
}
