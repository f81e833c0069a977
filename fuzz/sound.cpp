// Sounds (MP3, OGG, WAV by content) loaded as an effect and as music on the dummy audio device.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/Audio.h"
#include "platform/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FuzzAssetRoot();
    return true;
  }();
  (void)ready;
  // A failed load is remembered by path until shutdown, so each input gets a path of its own, and
  // the device is closed now and then (opening it costs far more than a load).
  static unsigned count = 0;
  const std::string relative = "sound/fuzz" + std::to_string(count % 512) + ".mp3";
  if (++count % 512 == 0) AudioShutdown();
  const std::string path = FilesAssetPath(FuzzWriteAsset(relative, data, size));
  if (AudioPreloadEffect(path)) {
    AudioPlayEffect(path);
    AudioUnloadEffect(path);
  }
  if (AudioPreloadMusic(path)) {
    AudioPlayMusic(false);
    AudioStopMusic();
  }
  std::remove(path.c_str());
  return 0;
}
