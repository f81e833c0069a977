#pragma once
// What rule code may ask of the screen and the speakers: load or drop a picture, load or play a
// sound. The drawing layer and the sound player install themselves here when they are created;
// until then (and in programs without a screen) null implementations answer, so rule code never
// checks for a missing screen.
class Sprite;

class IPictures {
 public:
  virtual ~IPictures() = default;
  // A loose picture ("name.png"); nullptr when missing or when nothing draws.
  virtual Sprite* LoadImage(const char* name) = 0;
  virtual void UnloadImage(Sprite* sprite) = 0;
  // A sprite sheet into a slot with its frame list of the same name, or of another name.
  virtual int LoadSprite(int slot, const char* name) = 0;
  virtual int LoadSprite(int slot, const char* pngName, const char* aniName) = 0;
  virtual void UnloadSprite(int slot) = 0;
};

class ISounds {
 public:
  virtual ~ISounds() = default;
  virtual void Load(int slot, const char* name) = 0;
  virtual void Play(int slot, bool loop) = 0;
};

IPictures& Pictures();
ISounds& Sounds();
// Installs an implementation (not owned); nullptr puts the null one back.
void SetPictures(IPictures* pictures);
void SetSounds(ISounds* sounds);
// True while a real implementation is installed.
bool HasPictures();
