#include "tools/sound/Synth.h"

#include <cmath>
#include <cstdint>

#include "tools/sound/Music.h"
#include "tools/sound/Voices.h"

namespace {

uint32_t HashName(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Interface sounds are short, dry and high: a wooden tick, coins, a latch.
void Interface(std::vector<float>& out, const std::string& name, Noise& noise) {
  if (name == "eff_click") {
    out.resize(static_cast<size_t>(0.09 * kSampleRate));
    Tone(out, 0, 0.05, 2400, 0.35, 110, Wave::Sine);
    Tone(out, 0, 0.03, 1200, 0.25, 140, Wave::Sine);
    Hiss(out, 0, 0.02, 0.25, noise, 200, 0.9);
  } else if (name == "eff_buy") {  // two coins ringing
    Bell(out, 0, 0.5, 2100, 0.3);
    Bell(out, 0.08, 0.6, 2650, 0.3);
  } else if (name == "eff_sell") {
    Bell(out, 0, 0.5, 2650, 0.3);
    Bell(out, 0.1, 0.6, 1980, 0.3);
  } else if (name == "eff_equip") {  // a buckle closing
    Hiss(out, 0, 0.06, 0.4, noise, 60, 0.7);
    Tone(out, 0.02, 0.12, 880, 0.3, 30, Wave::Square);
    Bell(out, 0.05, 0.3, 1500, 0.15);
  } else if (name == "eff_getcha") {  // a rising shimmer
    for (int i = 0; i < 8; ++i) Bell(out, i * 0.07, 0.5, Midi(72 + i * 3), 0.18);
  }
}

// A hit: a low thump, a noisy crack and a short metallic ring.
void Hit(std::vector<float>& out, Noise& noise) {
  out.resize(static_cast<size_t>(0.4 * kSampleRate));
  Drum(out, 0, 0.25, 140, 45, 0.7);
  Hiss(out, 0, 0.12, 0.7, noise, 35, 0.6);
  for (double partial : {1.0, 2.76, 5.4}) Tone(out, 0.005, 0.25, 520 * partial, 0.12 / partial, 18, Wave::Sine);
}

// A skill: a swell that rises into the skill's element (fire crackles, water bubbles, wind
// whooshes, earth rumbles) and a bell chord whose key follows the skill's number.
void Skill(std::vector<float>& out, int id, Noise& noise) {
  out.resize(static_cast<size_t>(1.1 * kSampleRate));
  const double root = Midi(60 + (id * 5) % 12);
  Sweep(out, 0, 0.45, root / 2, root * 2, 0.22);
  switch (id % 4) {
    case 0:
      for (int i = 0; i < 14; ++i) Hiss(out, 0.3 + i * 0.045, 0.03, 0.35, noise, 90, 0.85);
      break;
    case 1:
      for (int i = 0; i < 8; ++i) Sweep(out, 0.3 + i * 0.07, 0.06, root * (2 + i % 3), root * (3 + i % 3), 0.12);
      break;
    case 2:
      Hiss(out, 0.2, 0.8, 0.45, noise, 3, 0.2);
      break;
    default:
      Drum(out, 0.3, 0.7, 70, 30, 0.6);
      Hiss(out, 0.3, 0.6, 0.3, noise, 5, 0.05);
      break;
  }
  for (int k : {0, 4, 7}) Bell(out, 0.38 + k * 0.01, 0.7, root * std::pow(2.0, (12 + k) / 12.0), 0.12);
}

}  // namespace

std::vector<float> SynthesiseSound(const std::string& name, int id, bool music) {
  if (music) return Compose(name, HashName(name));
  const uint32_t h = HashName(name);
  Noise noise{h};
  std::vector<float> out(static_cast<size_t>(0.8 * kSampleRate), 0.0f);
  if (name.rfind("eff_", 0) == 0 && name != "eff_attack" && name != "eff_win" && name != "eff_lose") {
    Interface(out, name, noise);
  } else if (name == "eff_attack") {
    Hit(out, noise);
  } else if (name == "eff_win") {
    out.resize(static_cast<size_t>(1.8 * kSampleRate));
    static const int notes[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i) Tone(out, i * 0.16, i == 3 ? 1.1 : 0.3, Midi(notes[i]), 0.3, 2.5, Wave::Brass);
    Tone(out, 0.48, 1.1, Midi(76), 0.18, 2.5, Wave::Brass);
    Drum(out, 0.48, 0.5, 110, 50, 0.5);
  } else if (name == "eff_lose") {
    out.resize(static_cast<size_t>(1.8 * kSampleRate));
    static const int notes[] = {67, 63, 60, 55};
    for (int i = 0; i < 4; ++i) Tone(out, i * 0.28, 0.6, Midi(notes[i]), 0.3, 2.0, Wave::Flute);
  } else if (id == 33 || id == 34) {  // buff rises, debuff falls
    const double dir = id == 33 ? 1 : -1;
    for (int i = 0; i < 4; ++i) Bell(out, i * 0.08, 0.4, Midi(76 + dir * i * 3), 0.22);
    Sweep(out, 0, 0.35, Midi(id == 33 ? 60 : 84), Midi(id == 33 ? 84 : 60), 0.12);
  } else if (name.rfind("skill_", 0) == 0) {
    Skill(out, id, noise);
  } else {
    // script sounds: a two-note chime from the name
    Bell(out, 0, 0.5, Midi(72 + h % 12), 0.3);
    Bell(out, 0.15, 0.6, Midi(76 + (h >> 4) % 12), 0.26);
  }
  for (float& s : out) s = std::fmax(-0.98f, std::fmin(0.98f, s));
  return out;
}
