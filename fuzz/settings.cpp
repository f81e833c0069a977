// The desktop's settings.ini.
#include "app/Settings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Written first, because Load gets the folder, not the file; this call also sets the folder up
  // on first use.
  FuzzWriteAsset("settings.ini", data, size);
  Settings settings;
  settings.Load(FuzzAssetRoot());
  for (const char* key : {"banner_delay_frames", "signin_fails", "game_server_port", "device_number"})
    (void)settings.GetInt(key, 0);
  return 0;
}
