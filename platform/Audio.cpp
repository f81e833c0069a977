/*
 * Keeps one process-wide audio state and loads, plays and frees sounds through SDL2_mixer. The
 * preload calls open the device when needed, but the play calls do not: a sound has to be
 * preloaded before it can be played. Requests finish by telling the observer what came of them.
 * Volumes are stored even while the device is closed and take effect when it opens.
 */
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <set>

#include "platform/AlsaMessages.h"
#include "platform/Log.h"

namespace {
// Also the most effects that can sound at once.
constexpr int kChannels = 32;

struct AudioState {
  bool tried = false;  // opening was attempted (a failure is not retried)
  bool open = false;
  float musicVolume = 1.0f;
  float effectVolume = 1.0f;
  // The state owns the track and the chunks.
  Mix_Music* music = nullptr;
  std::map<std::string, Mix_Chunk*, std::less<>> effects;
  // Files that could not be loaded: asked again, they fail at once without being opened.
  std::set<std::string, std::less<>> failed;
  AudioObserver observer;
};

AudioState& State() {
  static AudioState s;
  return s;
}

// Written as a negated test so that NaN also gives 0. Otherwise rounds to the nearest step: 0.3 *
// 128 + 0.5 = 38.9, giving 38.
int ToMixVolume(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return MIX_MAX_VOLUME;
  return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

// The request lives only for this call, so an observer has to copy what it wants to keep.
void Notify(AudioRequest::Kind kind, const std::string& path, bool loop, bool done) {
  AudioState& s = State();
  if (!s.observer) return;
  AudioRequest r{kind, path, loop, done};
  s.observer(r);
}

// An effect is decoded whole at load, so the file is closed here whatever the outcome (the
// mixer's own close-on-load leaves the file open when decoding fails).
Mix_Chunk* LoadChunk(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
  SDL_RWclose(rw);
  return chunk;
}

void ApplyVolumes() {
  AudioState& s = State();
  if (!s.open) return;
  Mix_VolumeMusic(ToMixVolume(s.musicVolume));
  // Channel -1 stands for all channels.
  Mix_Volume(-1, ToMixVolume(s.effectVolume));
}
}  // namespace

bool AudioOpen() {
  AudioState& s = State();
  if (s.tried) return s.open;
  s.tried = true;
  // Installed before SDL touches the audio device, so that ALSA's complaints while opening it
  // already go to the log.
  AlsaMessagesToLog();
  // No sound is no failure: one line says so and the game runs silent.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LOG_INFO("AUDIO", "no audio (%s): the game runs silent", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  // A buffer of 1024 sample frames at 44100 Hz is about 23 ms of sound. On failure the steps above
  // are undone, since AudioShutdown does so only for an open device.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    LOG_INFO("AUDIO", "no audio device (%s): the game runs silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  s.open = true;
  ApplyVolumes();
  return true;
}

// Playback stops before the sounds are freed, and they are freed before the mixer closes. Clearing
// tried lets the next AudioOpen try again; the volumes and the observer survive.
void AudioShutdown() {
  AudioState& s = State();
  if (s.open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  for (auto& e : s.effects) Mix_FreeChunk(e.second);
  s.effects.clear();
  s.failed.clear();
  if (s.music) Mix_FreeMusic(s.music);
  s.music = nullptr;
  if (s.open) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.open = false;
  s.tried = false;
}

void AudioSetMusicVolume(float volume) {
  State().musicVolume = volume;
  ApplyVolumes();
}

void AudioSetEffectVolume(float volume) {
  State().effectVolume = volume;
  ApplyVolumes();
}

bool AudioPreloadMusic(const std::string& path) {
  AudioState& s = State();
  bool ok = false;
  if (AudioOpen()) {
    // The old track goes before the new path is looked at, so an empty path or a failed load
    // leaves no music at all.
    if (s.music) {
      Mix_HaltMusic();
      Mix_FreeMusic(s.music);
      s.music = nullptr;
    }
    if (!path.empty() && !s.failed.count(path)) {
      s.music = Mix_LoadMUS(path.c_str());
      if (!s.music) {
        LOG_DEBUG("AUDIO", "music %s not loaded: %s", path.c_str(), Mix_GetError());
        s.failed.insert(path);
      }
    }
    ok = s.music != nullptr;
  }
  Notify(AudioRequest::Kind::PreloadMusic, path, false, ok);
  return ok;
}

void AudioPlayMusic(bool loop) {
  AudioState& s = State();
  // The checks run left to right, so the mixer is called only with an open device and a loaded
  // track. A loop count of -1 repeats until stopped.
  bool ok = s.open && s.music && Mix_PlayMusic(s.music, loop ? -1 : 0) == 0;
  Notify(AudioRequest::Kind::PlayMusic, {}, loop, ok);
}

void AudioStopMusic() {
  if (State().open) Mix_HaltMusic();
  Notify(AudioRequest::Kind::StopMusic, {}, false, true);
}

bool AudioPreloadEffect(const std::string& path) {
  AudioState& s = State();
  bool ok = false;
  if (AudioOpen()) {
    auto it = s.effects.find(path);
    // A path already loaded keeps its chunk, which channels may be playing.
    if (it != s.effects.end()) {
      ok = true;
    } else if (!path.empty() && !s.failed.count(path)) {
      Mix_Chunk* chunk = LoadChunk(path);
      if (chunk) {
        s.effects.emplace(path, chunk);
        ok = true;
      } else {
        LOG_DEBUG("AUDIO", "effect %s not loaded: %s", path.c_str(), Mix_GetError());
        s.failed.insert(path);
      }
    }
  }
  Notify(AudioRequest::Kind::PreloadEffect, path, false, ok);
  return ok;
}

// The id is the mixer channel, reused by later effects once this one ends. An effect that was not
// preloaded gives -1, as does having every channel busy.
int AudioPlayEffect(const std::string& path) {
  AudioState& s = State();
  int id = -1;
  if (s.open) {
    auto it = s.effects.find(path);
    if (it != s.effects.end()) id = Mix_PlayChannel(-1, it->second, 0);
  }
  Notify(AudioRequest::Kind::PlayEffect, path, false, id >= 0);
  return id;
}

void AudioStopAllEffects() {
  if (State().open) Mix_HaltChannel(-1);
  Notify(AudioRequest::Kind::StopEffects, {}, false, true);
}

void AudioUnloadEffect(const std::string& path) {
  AudioState& s = State();
  auto it = s.effects.find(path);
  bool ok = it != s.effects.end();
  if (ok) {
    // A chunk must not be freed while a channel still plays it.
    if (s.open) {
      // A channel remembers its last chunk even after it has finished, so this may also halt an
      // idle one, to no effect.
      for (int c = 0; c < kChannels; ++c)
        if (Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
    }
    // Freed before the erase, which invalidates the iterator.
    Mix_FreeChunk(it->second);
    s.effects.erase(it);
  }
  Notify(AudioRequest::Kind::UnloadEffect, path, false, ok);
}

void AudioPauseAll() {
  if (State().open) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  }
  Notify(AudioRequest::Kind::PauseAll, {}, false, true);
}

void AudioResumeAll() {
  if (State().open) {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
  Notify(AudioRequest::Kind::ResumeAll, {}, false, true);
}

// An empty function switches reporting off, as Notify tests for one.
void AudioSetObserver(AudioObserver observer) { State().observer = std::move(observer); }
