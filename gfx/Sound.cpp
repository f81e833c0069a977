/*
 * Plays one music track and up to 79 effects through the audio platform layer, gating output by
 * the three player switches. Loading a slot resolves an asset path, remembers it and preloads it;
 * playing an effect looks that path up again, so an effect must be loaded before Play does
 * anything with it. Music differs: the audio layer holds the track, and Play for slot 0 passes
 * only the loop flag.
 */
#include "gfx/Sound.h"

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"

int g_SoundBgOn = 1;
int g_SoundEffOn = 1;
int g_VibrateOn = 1;

Sound* g_Sound = nullptr;

namespace {
const std::string kNoPath;
}

Sound::Sound() {
  // m_EffectId has no initializer in the class, so the "no effect" value is set here.
  for (int& id : m_EffectId) id = -1;
  AudioSetEffectVolume(kEffectVolume);
  AudioSetMusicVolume(kMusicVolume);
  SetSounds(this);
}

Sound::~Sound() {
  // A newer Sound may have installed itself meanwhile; only the one still installed may clear the
  // pointer.
  if (&Sounds() == this) SetSounds(nullptr);
}

const std::string& Sound::GetPath(int slot) const { return ValidSlot(slot) ? m_Path[slot] : kNoPath; }

void Sound::LoadPath(int slot, const char* name, const char* extension) {
  if (!ValidSlot(slot) || !name || !*name) {
    LOG_DEBUG("SOUND", "load of slot %d refused", slot);
    return;
  }
  std::string path = FilesAssetPath(std::string("sound/") + name + extension);
  m_Path[slot] = path;
  if (slot == 0) {
    AudioPreloadMusic(path);
    m_bMusic = true;
  } else {
    AudioPreloadEffect(path);
  }
  // Keeps the low 32 bits of the wall clock, so the value wraps about every 49.7 days.
  m_LoadTime = static_cast<uint32_t>(static_cast<uint64_t>(GetClock().WallMillis()));
}

void Sound::Load(int slot, const char* name) { LoadPath(slot, name, ".mp3"); }

void Sound::Load2(int slot, const char* name) { LoadPath(slot, name, ".ogg"); }

void Sound::Play(int slot, bool loop) {
  if (!ValidSlot(slot)) {
    LOG_DEBUG("SOUND", "play of slot %d refused", slot);
    return;
  }
  if (slot == 0) {
    if (!g_SoundBgOn) return;
    AudioPlayMusic(loop);
    m_bMusic = true;
    return;
  }
  // An empty path means the slot was not loaded or was unloaded.
  if (!g_SoundEffOn || m_Path[slot].empty()) return;
  m_EffectId[slot] = AudioPlayEffect(m_Path[slot]);
}

void Sound::Unload(int slot) {
  if (!ValidSlot(slot)) {
    LOG_DEBUG("SOUND", "unload of slot %d refused", slot);
    return;
  }
  if (slot == 0) {
    AudioStopMusic();
    return;
  }
  // Effects of other slots are cut off too, before this slot's data is released.
  AudioStopAllEffects();
  if (!m_Path[slot].empty()) AudioUnloadEffect(m_Path[slot]);
  m_Path[slot].clear();
  m_EffectId[slot] = -1;
}

void Sound::PauseSound() { AudioPauseAll(); }

void Sound::ResumeSound() { AudioResumeAll(); }

void Sound::Vibrate() {
  if (!g_VibrateOn) return;
  LOG_DEBUG("SOUND", "VIB1");
  HostCallVoid("vibrate", "()V");
  LOG_DEBUG("SOUND", "VIB2");
}
