// A save section's text read as a local load reads it: the first byte picks the section (1..22),
// the rest is the file's text. Every section reader, its damage checks and its loading rules.
#include <memory>
#include <string_view>

#include "battle/RulesReset.h"
#include "fuzz/FuzzSupport.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<CUtil> util = std::make_unique<CUtil>();
  static std::unique_ptr<CInventory> inventory = [] {
    auto inv = std::make_unique<CInventory>();
    inv->Init();
    return inv;
  }();
  static std::unique_ptr<CFileManager> files = std::make_unique<CFileManager>();
  if (size < 1) return 0;
  g_FileManager = files.get();  // before the reset, which would make one of its own
  ResetRulesState();
  g_Util = util.get();
  g_Inventory = inventory.get();
  g_Inventory->Init();
  const int section = 1 + data[0] % 22;
  files->ReadSectionText(section, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  return 0;
}
