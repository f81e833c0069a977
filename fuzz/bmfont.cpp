// BMFont text (".fnt"): parsing, then glyph and kerning look-ups.
#include "fuzz/FuzzSupport.h"
#include "platform/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAssetRoot();
  BitmapFont font;
  if (font.Parse(reinterpret_cast<const char*>(data), size)) {
    for (uint32_t cp : {0u, 32u, 65u, 0xac00u, 0xffffffffu}) {
      if (const BitmapGlyph* g = font.Find(cp)) (void)g->page;
      (void)font.Kerning(cp, 65u);
    }
  }
  return 0;
}
