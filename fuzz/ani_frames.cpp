// Sprite frame lists (.ani) through Graphics::LoadSprite, as every sprite sheet loads.
#include "fuzz/FuzzSupport.h"
#include "gfx/Graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Graphics* graphics = (FuzzAssetRoot(), new Graphics());
  FuzzWriteAsset("fuzz.ani", data, size);
  if (graphics->LoadSprite(0, "fuzz")) {
    const int n = graphics->GetSpriteCount(0);
    for (int i = -1; i <= n; ++i) (void)(graphics->GetSpriteSizeX(0, i) + graphics->GetSpriteSizeY(0, i));
  }
  graphics->UnloadSprite(0);
  return 0;
}
