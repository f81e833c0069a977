// Skill effect files ("skill/effect/%d/%d.eff").
#include "data/EffectFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAssetRoot();
  char name[96];
  // The number 12 must match the load below, so that the loader looks for the file just written.
  SkillEffectFileName(12, name, sizeof name);
  FuzzWriteAsset(name, data, size);
  static _SKILLEFFECTFILE effect;
  LoadSkillEffectFile(12, &effect);
  return 0;
}
