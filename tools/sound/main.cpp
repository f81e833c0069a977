// Writes every sound listed in the asset manifest. Usage: stoneharbors_sound MANIFEST_DIR OUT_DIR
// Each sound is written as MP3 ("NAME.mp3"); entries with ext=ogg also get an Ogg Vorbis twin.
#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/art/Manifest.h"
#include "tools/sound/Synth.h"

namespace {

// The format argument selects the encoder, not the suffix of the path, so callers must keep the
// two in step.
bool Write(const std::string& path, const std::vector<float>& samples, int format) {
  SF_INFO info = {};
  info.samplerate = kSampleRate;
  info.channels = 1;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    std::fprintf(stderr, "sound: %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  // sf_write_float counts single samples, which equals frames here because there is one channel.
  sf_count_t n = static_cast<sf_count_t>(samples.size());
  bool ok = sf_write_float(file, samples.data(), n) == n;
  // The close is tested first so that it runs even after a short write; with ok in front, && would
  // skip it and leak the handle.
  return sf_close(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  // argc includes the program name, so three arguments are required. Wrong usage exits with 2, a
  // failed load or write with 1.
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s MANIFEST_DIR OUT_DIR UNITS_LIST\n", argv[0]);
    return 2;
  }
  manifest::Manifest list;
  list.SetListFile("units.txt", argv[3]);
  std::string error;
  if (!list.Load(argv[1], error)) {
    std::fprintf(stderr, "sound: %s\n", error.c_str());
    return 1;
  }
  std::string out = argv[2];
  std::filesystem::create_directories(out);
  for (const manifest::Asset& a : list.All()) {
    if (a.entry->type != "sound") continue;
    std::vector<float> samples = SynthesiseSound(a.name, a.id, a.entry->music);
    // The first failed write ends the run, and files already written stay in place.
    if (!Write(out + "/" + a.name + ".mp3", samples, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III)) return 1;
    auto ext = a.entry->keys.find("ext");
    if (ext != a.entry->keys.end() && ext->second == "ogg" &&
        !Write(out + "/" + a.name + ".ogg", samples, SF_FORMAT_OGG | SF_FORMAT_VORBIS))
      return 1;
  }
  return 0;
}
