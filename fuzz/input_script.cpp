// The headless input script.
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAssetRoot();
  std::vector<std::string> errors;
  // The length is passed explicitly, so zero bytes in the input reach the parser instead of ending
  // the text.
  ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), &errors);
  return 0;
}
