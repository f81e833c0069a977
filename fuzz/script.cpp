// Battle and lobby scripts (".sct").
#include "data/ScriptFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAssetRoot();
  // Static, so each input is loaded over whatever the previous one left here.
  static _SCRIPTDATA script;
  LoadScriptFile(FuzzWriteAsset("script/fuzz.sct", data, size).c_str(), &script);
  return 0;
}
