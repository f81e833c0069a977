#include "tools/sound/Synth.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.14159265358979323846;

uint32_t HashName(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

struct Noise {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Adds a plucked / bell-like note: sine plus a soft octave, exponential decay.
void Note(std::vector<float>& out, double start, double length, double freq, double gain, double decay = 6,
          double bend = 0) {
  size_t a = static_cast<size_t>(start * kSampleRate);
  size_t n = static_cast<size_t>(length * kSampleRate);
  double phase = 0;
  for (size_t i = 0; i < n && a + i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double f = freq * (1 + bend * t / length);
    phase += 2 * kPi * f / kSampleRate;
    double attack = std::fmin(1.0, t * 200);
    double release = std::fmin(1.0, (length - t) * 60);
    double env = attack * release * std::exp(-decay * t);
    out[a + i] += static_cast<float>(gain * env * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
  }
}

void Hiss(std::vector<float>& out, double start, double length, double gain, Noise& noise, double decay = 12) {
  size_t a = static_cast<size_t>(start * kSampleRate);
  size_t n = static_cast<size_t>(length * kSampleRate);
  float low = 0;
  for (size_t i = 0; i < n && a + i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    low += 0.35f * (noise.Next() - low);
    out[a + i] += static_cast<float>(gain * std::exp(-decay * t) * low);
  }
}

// A loop of 16 beats on the major pentatonic scale with a bass line; the melody comes from the name.
std::vector<float> Tune(const std::string& name) {
  static const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
  uint32_t h = HashName(name);
  const int beats = 16;
  double beat = 0.36 + (h % 5) * 0.03;
  int root = 55 + static_cast<int>(h % 7);
  std::vector<float> out(static_cast<size_t>(beats * beat * kSampleRate), 0.0f);
  Noise pick{h};
  int degree = 2;
  for (int b = 0; b < beats; ++b) {
    uint32_t r = static_cast<uint32_t>(pick.Next() * 1000 + 1000);
    degree = (degree + static_cast<int>(r % 5) - 2 + 8) % 8;
    if (b == beats - 1) degree = 0;  // end on the tonic so the loop closes
    Note(out, b * beat, beat * 0.95, Midi(root + 12 + scale[degree]), 0.28, 3);
    if (r % 3 == 0 && b < beats - 1)
      Note(out, (b + 0.5) * beat, beat * 0.45, Midi(root + 12 + scale[(degree + 2) % 8]), 0.16, 5);
    if (b % 2 == 0) Note(out, b * beat, beat * 1.9, Midi(root - 12 + scale[(b / 4) % 2 ? 3 : 0]), 0.3, 1.5);
  }
  return out;
}

}  // namespace

std::vector<float> SynthesiseSound(const std::string& name, int id, bool music) {
  if (music) return Tune(name);
  uint32_t h = HashName(name);
  Noise noise{h};
  std::vector<float> out(static_cast<size_t>(0.8 * kSampleRate), 0.0f);
  if (name == "eff_click") {
    out.resize(static_cast<size_t>(0.08 * kSampleRate));
    Note(out, 0, 0.06, 1800, 0.5, 60);
  } else if (name == "eff_buy") {
    Note(out, 0, 0.15, Midi(84), 0.45, 10);
    Note(out, 0.09, 0.4, Midi(91), 0.45, 8);
  } else if (name == "eff_equip") {
    Hiss(out, 0, 0.1, 0.5, noise, 40);
    Note(out, 0, 0.3, 620, 0.35, 14, -0.2);
    Note(out, 0, 0.3, 930, 0.2, 16);
  } else if (name == "eff_getcha") {
    for (int i = 0; i < 6; ++i) Note(out, i * 0.09, 0.3, Midi(72 + i * 4), 0.3, 7);
  } else if (name == "eff_sell") {
    Note(out, 0, 0.2, Midi(88), 0.4, 10);
    Note(out, 0.12, 0.4, Midi(81), 0.4, 8);
  } else if (name == "eff_attack") {
    out.resize(static_cast<size_t>(0.35 * kSampleRate));
    Hiss(out, 0, 0.3, 0.8, noise, 18);
    Note(out, 0, 0.25, 110, 0.6, 14, -0.5);
  } else if (name == "eff_win") {
    out.resize(static_cast<size_t>(1.6 * kSampleRate));
    static const int notes[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i) Note(out, i * 0.16, i == 3 ? 0.9 : 0.3, Midi(notes[i]), 0.35, 3);
    Note(out, 0.48, 0.9, Midi(76), 0.2, 3);
  } else if (name == "eff_lose") {
    out.resize(static_cast<size_t>(1.6 * kSampleRate));
    static const int notes[] = {67, 63, 60, 55};
    for (int i = 0; i < 4; ++i) Note(out, i * 0.25, 0.5, Midi(notes[i]), 0.35, 2.5);
  } else if (id == 33 || id == 34) {  // buff rises, debuff falls
    double dir = id == 33 ? 1 : -1;
    for (int i = 0; i < 4; ++i) Note(out, i * 0.08, 0.35, Midi(76 + dir * i * 3), 0.3, 8);
  } else if (name.rfind("skill_", 0) == 0) {
    // a swoosh plus a pitched strike whose colour follows the skill number
    double pitch = 200 + (id % 8) * 60;
    Hiss(out, 0, 0.5, 0.5, noise, 6 + id % 5);
    Note(out, 0.05, 0.6, pitch, 0.4, 5, (id % 3 - 1) * 0.6);
    Note(out, 0.12, 0.5, pitch * 1.5, 0.2, 7);
  } else {
    // script sounds and anything else: a two-note chime from the name
    Note(out, 0, 0.4, Midi(72 + h % 12), 0.35, 6);
    Note(out, 0.15, 0.5, Midi(76 + (h >> 4) % 12), 0.3, 6);
  }
  for (float& s : out) s = std::fmax(-0.98f, std::fmin(0.98f, s));
  return out;
}
