/*
 * Routes picture and sound calls through two pointers that start at do-nothing objects and are
 * never null, so callers can use the returned references unchecked.
 */
#include "core/Presentation.h"

namespace {
class NullPictures final : public IPictures {
 public:
  Sprite* LoadImage(const char*) override { return nullptr; }
  void UnloadImage(Sprite*) override {}
  int LoadSprite(int, const char*) override { return 0; }
  int LoadSprite(int, const char*, const char*) override { return 0; }
  void UnloadSprite(int) override {}
};

class NullSounds final : public ISounds {
 public:
  void Load(int, const char*) override {}
  void Play(int, bool) override {}
};

NullPictures g_nullPictures;
NullSounds g_nullSounds;
IPictures* g_pictures = &g_nullPictures;
ISounds* g_sounds = &g_nullSounds;
}  // namespace

IPictures& Pictures() { return *g_pictures; }
ISounds& Sounds() { return *g_sounds; }
// The object is only borrowed: pass nullptr before destroying it, or Pictures() would return a
// dangling reference.
void SetPictures(IPictures* pictures) { g_pictures = pictures ? pictures : &g_nullPictures; }
void SetSounds(ISounds* sounds) { g_sounds = sounds ? sounds : &g_nullSounds; }
bool HasPictures() { return g_pictures != &g_nullPictures; }
