#pragma once
// Background music and sound effects by slot, and the device vibration (g_Sound).
// Slot 0 is the music (one track at a time), slots 1..79 are effects. The three player switches
// gate the output. Frame thread only.
#include <cstdint>
#include <string>

#include "core/Presentation.h"

constexpr int kSoundSlots = 80;

// Player switches, saved with the options; all start as 1.
extern int g_SoundBgOn;   // music
extern int g_SoundEffOn;  // effects
extern int g_VibrateOn;   // vibration

// The sound player is also the rules' sound loader (core/Presentation.h): the newest one installs
// itself there when created and leaves when destroyed.
class Sound : public ISounds {
 public:
  static constexpr float kEffectVolume = 0.9f;
  static constexpr float kMusicVolume = 0.6f;

  Sound();
  ~Sound() override;
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Resolves "sound/<name>.mp3" under the assets and preloads it: slot 0 as the music track (and
  // the music flag is set), other slots as an effect. A missing file leaves nothing to play.
  void Load(int slot, const char* name) override;
  // The same with "sound/<name>.ogg".
  void Load2(int slot, const char* name);
  // Slot 0: plays the music when music is switched on (looping when loop), setting the music flag.
  // Other slots: plays the effect once when effects are switched on; loop is not used.
  void Play(int slot, bool loop = false) override;
  // Slot 0: stops the music. Other slots: stops all effects and unloads the slot's effect.
  void Unload(int slot);
  void PauseSound();
  void ResumeSound();
  // When vibration is switched on, asks the host to vibrate.
  void Vibrate();

  bool IsMusicOn() const { return m_bMusic; }
  // The resolved path of a slot ("" when unloaded or out of range).
  const std::string& GetPath(int slot) const;
  int GetEffectId(int slot) const { return ValidSlot(slot) ? m_EffectId[slot] : -1; }
  uint32_t GetLoadTime() const { return m_LoadTime; }

 private:
  static bool ValidSlot(int slot) { return slot >= 0 && slot < kSoundSlots; }
  void LoadPath(int slot, const char* name, const char* extension);

  int m_EffectId[kSoundSlots];
  std::string m_Path[kSoundSlots];
  int m_State[kSoundSlots] = {};
  bool m_bMusic = false;
  uint32_t m_LoadTime = 0;  // wall-clock milliseconds of the last load
};

extern Sound* g_Sound;
