// Sound slots, the player switches, missing files and no audio device, seen through the requests
// the platform audio layer receives.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <dirent.h>

#include "RecordingHost.h"
#include "gfx/Sound.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace {
using Kind = AudioRequest::Kind;

// A short silent 16-bit mono WAV; the loader tells formats by content, not by name.
std::string TinyWav() {
  // 800 samples at 8000 per second last a tenth of a second and take 1600 bytes; with the 44
  // header bytes the file is 1644 bytes long.
  const uint32_t samples = 800, rate = 8000, dataBytes = samples * 2;
  std::string w;
  // WAV numbers are little-endian, so both helpers write the lowest byte first, whatever the
  // machine's own order.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += static_cast<char>(v >> (8 * i) & 0xff); };
  auto u16 = [&](uint16_t v) { w += static_cast<char>(v & 0xff); w += static_cast<char>(v >> 8); };
  // The RIFF size leaves out its own first 8 bytes: 36 + 1600 = 1636. The format block has 16
  // bytes: PCM, one channel, the sample rate, then 16000 bytes per second.
  w += "RIFF"; u32(36 + dataBytes); w += "WAVEfmt "; u32(16); u16(1); u16(1); u32(rate); u32(rate * 2);
  u16(2); u16(16); w += "data"; u32(dataBytes);
  w.append(dataBytes, '\0');
  return w;
}

// The count includes "." and ".." and the descriptor opendir itself holds, so only the difference
// between two calls means anything. It gives -1 where /proc/self/fd cannot be opened.
int OpenDescriptors() {
  int n = 0;
  DIR* d = opendir("/proc/self/fd");
  if (!d) return -1;
  while (readdir(d)) ++n;
  closedir(d);
  return n;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_SoundBgOn = g_SoundEffOn = g_VibrateOn = 1;
    // Saved before the assertion below can leave SetUp early, since TearDown still runs then and
    // puts this root back.
    oldRoot = FilesAssetRoot();
    // Named after the running test, so that tests do not share files.
    dir = std::filesystem::temp_directory_path() /
          (std::string("sound-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "sound");
    // All three names get the same WAV bytes. The music names used by the tests have no file here,
    // so their requests are recorded but cannot sound.
    for (const char* name : {"eff_click.mp3", "eff_buy.mp3", "eff_attack.ogg"}) {
      FILE* f = fopen((dir / "sound" / name).string().c_str(), "wb");
      ASSERT_TRUE(f);
      std::string wav = TinyWav();
      fwrite(wav.data(), 1, wav.size(), f);
      fclose(f);
    }
    FilesSetAssetRoot(dir.string());
    // The observer holds a pointer to this fixture and must be removed before the fixture goes
    // away.
    AudioSetObserver([this](const AudioRequest& r) { requests.push_back(r); });
  }
  void TearDown() override {
    // Removed before the shutdown, so requests made from here on no longer reach the list.
    AudioSetObserver(nullptr);
    AudioShutdown();
    FilesSetAssetRoot(oldRoot);
    std::filesystem::remove_all(dir);
    g_SoundBgOn = g_SoundEffOn = g_VibrateOn = 1;
  }
  // Returns copies in order of arrival; a result taken earlier does not grow with later requests.
  std::vector<AudioRequest> Of(Kind kind) const {
    std::vector<AudioRequest> out;
    for (const AudioRequest& r : requests)
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  std::string Asset(const char* name) const { return FilesAssetPath(std::string("sound/") + name); }

  std::string oldRoot;
  std::filesystem::path dir;
  std::vector<AudioRequest> requests;
};
}  // namespace

// Load completes the name with .mp3 and Load2 with .ogg. Unloading a slot also stops the effects
// and clears its path, which is why the last Play sends no request.
TEST_F(SoundTest, EffectsLoadAndPlayFromTheirSlots) {
  Sound sound;
  sound.Load(2, "eff_click");
  sound.Load2(7, "eff_attack");
  EXPECT_EQ(sound.GetPath(2), Asset("eff_click.mp3"));
  EXPECT_EQ(sound.GetPath(7), Asset("eff_attack.ogg"));
  ASSERT_EQ(Of(Kind::PreloadEffect).size(), 2u);
  EXPECT_TRUE(Of(Kind::PreloadEffect)[0].done);

  sound.Play(2, true);
  sound.Play(7);
  std::vector<AudioRequest> played = Of(Kind::PlayEffect);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].path, Asset("eff_click.mp3"));
  EXPECT_EQ(played[1].path, Asset("eff_attack.ogg"));
  EXPECT_TRUE(played[0].done) << "the dummy device plays it";
  EXPECT_GE(sound.GetEffectId(2), 0);

  sound.Unload(2);
  EXPECT_EQ(sound.GetPath(2), "");
  EXPECT_EQ(Of(Kind::StopEffects).size(), 1u);
  ASSERT_EQ(Of(Kind::UnloadEffect).size(), 1u);
  EXPECT_EQ(Of(Kind::UnloadEffect)[0].path, Asset("eff_click.mp3"));
  sound.Play(2);
  EXPECT_EQ(Of(Kind::PlayEffect).size(), 2u) << "an unloaded slot plays nothing";
}

// The switches are 0 or 1, so each doubles as the expected number of play requests. Requests are
// counted, not sounds, which is why the absent bg_lobby file does not matter.
TEST_F(SoundTest, SwitchesGateMusicAndEffects) {
  struct Case {
    int bg, eff;
  } cases[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
  for (const Case& c : cases) {
    requests.clear();
    g_SoundBgOn = c.bg;
    g_SoundEffOn = c.eff;
    Sound sound;
    sound.Load(0, "bg_lobby");
    sound.Load(3, "eff_buy");
    sound.Play(0, true);
    sound.Play(3);
    EXPECT_EQ(Of(Kind::PlayMusic).size(), static_cast<size_t>(c.bg)) << c.bg << c.eff;
    EXPECT_EQ(Of(Kind::PlayEffect).size(), static_cast<size_t>(c.eff)) << c.bg << c.eff;
    if (c.bg) {
      EXPECT_TRUE(Of(Kind::PlayMusic)[0].loop);
    }
    // Switching music on later does not start the track by itself.
    g_SoundBgOn = 1;
    EXPECT_EQ(Of(Kind::PlayMusic).size(), static_cast<size_t>(c.bg));
  }
}

// IsMusicOn turns true on loading slot 0, before any Play and although the file is absent, so it
// does not tell whether music is heard.
TEST_F(SoundTest, MusicSlotLoadsStopsPausesAndResumes) {
  Sound sound;
  EXPECT_FALSE(sound.IsMusicOn());
  sound.Load(0, "bg_title_co");
  EXPECT_TRUE(sound.IsMusicOn());
  ASSERT_EQ(Of(Kind::PreloadMusic).size(), 1u);
  EXPECT_EQ(Of(Kind::PreloadMusic)[0].path, Asset("bg_title_co.mp3"));
  sound.Play(0, false);
  ASSERT_EQ(Of(Kind::PlayMusic).size(), 1u);
  EXPECT_FALSE(Of(Kind::PlayMusic)[0].loop);
  sound.PauseSound();
  sound.ResumeSound();
  sound.Unload(0);
  EXPECT_EQ(Of(Kind::PauseAll).size(), 1u);
  EXPECT_EQ(Of(Kind::ResumeAll).size(), 1u);
  EXPECT_EQ(Of(Kind::StopMusic).size(), 1u);
}

TEST_F(SoundTest, SlotBoundsAndMissingFiles) {
  Sound sound;
  // Slots run from 0 to 79: these are the values just outside each end and one far beyond, and
  // slot 79 is used below as the last good one.
  for (int slot : {-1, 80, 1000}) {
    sound.Load(slot, "eff_click");
    sound.Play(slot);
    sound.Unload(slot);
    EXPECT_EQ(sound.GetPath(slot), "");
    EXPECT_EQ(sound.GetEffectId(slot), -1);
  }
  sound.Load(4, nullptr);
  sound.Load(4, "");
  EXPECT_TRUE(requests.empty()) << "nothing reaches the audio layer";

  sound.Load(79, "eff_click");
  EXPECT_EQ(sound.GetPath(79), Asset("eff_click.mp3"));

  // A missing file: loading and playing report nothing sounded, and nothing breaks.
  sound.Load(5, "no_such_sound");
  sound.Play(5);
  // The play request for a missing file is still sent; only its done flag tells that nothing
  // sounded.
  ASSERT_EQ(Of(Kind::PlayEffect).size(), 1u);
  EXPECT_FALSE(Of(Kind::PreloadEffect).back().done);
  EXPECT_FALSE(Of(Kind::PlayEffect)[0].done);
  EXPECT_EQ(sound.GetEffectId(5), -1);
  sound.Load(0, "no_such_music");
  sound.Play(0, true);
  EXPECT_FALSE(Of(Kind::PlayMusic).back().done);
  sound.Unload(5);
  sound.Unload(0);
}

TEST_F(SoundTest, NoAudioDeviceStaysSilent) {
  // Closing the audio first makes the next use open it again, this time with a driver name SDL
  // does not know.
  AudioShutdown();
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  Sound sound;
  sound.Load(0, "bg_game");
  sound.Load(2, "eff_click");
  sound.Play(0, true);
  sound.Play(2);
  sound.PauseSound();
  sound.ResumeSound();
  sound.Unload(2);
  // Put back before the assertions, because a failing ASSERT leaves the test at once and later
  // tests would inherit the bad driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(Of(Kind::PlayEffect).size(), 1u);
  EXPECT_FALSE(Of(Kind::PlayEffect)[0].done);
  EXPECT_FALSE(Of(Kind::PreloadEffect)[0].done);
  EXPECT_FALSE(Of(Kind::PlayMusic)[0].done);
}

TEST_F(SoundTest, VibrateAsksTheHostWhenSwitchedOn) {
  RecordingHost host;
  ScopedHost scoped(&host);
  Sound sound;
  sound.Vibrate();
  ASSERT_EQ(host.CountCalls("vibrate"), 1);
  // The JNI signature of a method without arguments that returns nothing.
  EXPECT_EQ(host.calls[0].signature, "()V");
  g_VibrateOn = 0;
  sound.Vibrate();
  EXPECT_EQ(host.CountCalls("vibrate"), 1);
}

TEST_F(SoundTest, AFailedLoadClosesItsFileAndIsNotRetried) {
  // An MP3 cut to its tag header (11 bytes) that the decoder refuses.
  const std::string broken("ID3\x03\x00\x00\x00\x00\x00\x0a\xff", 11);
  // One file goes through the effect slot and the other through the music slot, so both ways of
  // loading are covered.
  for (const char* name : {"eff_broken.mp3", "bg_broken.mp3"}) {
    FILE* f = fopen((dir / "sound" / name).string().c_str(), "wb");
    ASSERT_TRUE(f);
    fwrite(broken.data(), 1, broken.size(), f);
    fclose(f);
  }
  int notLoaded = 0;
  LogSetLevel(LogLevel::Debug);
  // The sink counts into a local variable and so has to be removed before the test returns.
  LogSetSink([&](LogLevel, const char* tag, const char* text) {
    if (std::string(tag) == "AUDIO" && std::string(text).find("not loaded") != std::string::npos) ++notLoaded;
  });
  Sound sound;
  // Opened before the first count, so that descriptors the audio device itself needs are not taken
  // for a leak.
  AudioOpen();
  const int before = OpenDescriptors();
  for (int i = 0; i < 100; ++i) {
    sound.Load(3, "eff_broken");
    sound.Load(0, "bg_broken");
  }
  const int after = OpenDescriptors();
  LogSetSink(nullptr);
  LogSetLevel(LogLevel::Info);
  EXPECT_EQ(after, before) << "a failed load left files open";
  // 200 loads of two files give only two log lines, yet each load still reaches the observer, as
  // the 100 effect requests below show.
  EXPECT_EQ(notLoaded, 2) << "each broken file is tried once";
  ASSERT_EQ(Of(Kind::PreloadEffect).size(), 100u);
  EXPECT_FALSE(Of(Kind::PreloadEffect).back().done);
  EXPECT_FALSE(Of(Kind::PreloadMusic).back().done);
  // A good file still loads after the broken ones.
  sound.Load(4, "eff_click");
  EXPECT_TRUE(Of(Kind::PreloadEffect).back().done);
}
