#pragma once
// Music and sound effects over SDL2_mixer, addressed by full file path. The device is opened on
// first use; without a device (or with a file that cannot be loaded) every call is a silent no-op.
// One music track at a time; effects are preloaded by path and played on free channels. A file
// that fails to load is remembered and not opened again until AudioShutdown.
// Main thread only.
#include <functional>
#include <string>

// Opens the audio device if it is not open yet. Returns true when sound can be heard.
bool AudioOpen();
// Frees every loaded sound and closes the device.
void AudioShutdown();

void AudioSetMusicVolume(float volume);   // 0..1
void AudioSetEffectVolume(float volume);  // 0..1

// Loads the music track, replacing (and stopping) the previous one. True when loaded.
bool AudioPreloadMusic(const std::string& path);
// Plays the loaded track from its start (looping or once); nothing when no track is loaded.
void AudioPlayMusic(bool loop);
void AudioStopMusic();

// Loads an effect once per path. True when it is loaded.
bool AudioPreloadEffect(const std::string& path);
// Plays a preloaded effect once; returns its play id, or -1 when nothing sounds.
int AudioPlayEffect(const std::string& path);
void AudioStopAllEffects();
void AudioUnloadEffect(const std::string& path);

// Pause / resume everything that sounds: all effect channels and the music.
void AudioPauseAll();
void AudioResumeAll();

// Every request reaches the observer (when one is set), whether or not anything sounded.
struct AudioRequest {
  enum class Kind { PreloadMusic, PlayMusic, StopMusic, PreloadEffect, PlayEffect, StopEffects,
                    UnloadEffect, PauseAll, ResumeAll };
  Kind kind;
  std::string path;   // empty for requests that name no file
  bool loop = false;  // PlayMusic
  bool done = false;  // the file was loaded / the sound started
};
using AudioObserver = std::function<void(const AudioRequest&)>;
// Pass nullptr to remove.
void AudioSetObserver(AudioObserver observer);
