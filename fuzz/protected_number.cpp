// Protected numbers in their saved text form ("sign:code:code:...").
#include <string>

#include "fuzz/FuzzSupport.h"
#include "save/Encryption.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAssetRoot();
  const std::string text(reinterpret_cast<const char*>(data), size);
  CEncryption enc;
  _ENUMBER rec{};
  enc.Set(&rec, text.c_str());
  (void)enc.GetValue(&rec);
  (void)enc.Get(&rec);
  return 0;
}
