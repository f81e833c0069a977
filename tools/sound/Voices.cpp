/*
 * Adds synthetic voices into a mono float buffer, so sounds overlap freely. Each voice turns
 * seconds into sample positions and stops at the end of the buffer without growing it, so the
 * caller must size it first. Nothing is limited here; the callers scale or clamp the finished mix.
 * Call order matters mainly for Hiss, which advances the shared Noise state.
 */
#include "tools/sound/Voices.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// Negative times become 0, since converting a negative double to size_t is undefined; fractions
// are cut, so 0.05 s is 1102 samples.
size_t At(double t) { return static_cast<size_t>(std::fmax(0.0, t) * kSampleRate); }
}  // namespace

void Tone(std::vector<float>& out, double start, double length, double freq, double gain, double decay, Wave wave) {
  const size_t a = At(start), n = At(length);
  double phase = 0;
  const double attack = wave == Wave::Flute ? 0.06 : wave == Wave::Brass ? 0.03 : 0.004;
  for (size_t i = 0; i < n && a + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double vibrato = wave == Wave::Flute ? 1 + 0.004 * std::sin(2 * kPi * 5.2 * t) : 1;
    // Summing the phase step by step lets the vibrato bend the pitch without jumps in the wave.
    phase += 2 * kPi * freq * vibrato / kSampleRate;
    // Attack ramp, release over the last 1/40 s, and decay multiplied; the ramps keep the ends
    // near zero, which avoids clicks.
    const double env = std::fmin(1.0, t / attack) * std::fmin(1.0, (length - t) * 40) * std::exp(-decay * t);
    double v = 0;
    switch (wave) {
      case Wave::Sine: v = std::sin(phase); break;
      case Wave::Pluck:  // bright at first, the upper partials die faster
        v = std::sin(phase) + 0.5 * std::exp(-8 * t) * std::sin(2 * phase) + 0.25 * std::exp(-14 * t) * std::sin(3 * phase);
        break;
      case Wave::Flute: v = std::sin(phase) + 0.12 * std::sin(3 * phase); break;
      case Wave::Brass: v = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase) + 0.15 * std::sin(4 * phase); break;
      case Wave::Square: v = std::sin(phase) > 0 ? 0.6 : -0.6; break;
    }
    out[a + i] += static_cast<float>(gain * env * v);
  }
}

void Hiss(std::vector<float>& out, double start, double length, double gain, Noise& noise, double decay, double colour) {
  const size_t a = At(start), n = At(length);
  float low = 0;
  const float k = static_cast<float>(1 - colour);
  for (size_t i = 0; i < n && a + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // One-pole low-pass: colour 0.9 moves low a tenth of the way to each new sample, and colour 1
    // would leave it at 0, silent.
    low += k * (noise.Next() - low);
    const double env = std::fmin(1.0, t * 400) * std::fmin(1.0, (length - t) * 100) * std::exp(-decay * t);
    out[a + i] += static_cast<float>(gain * env * low);
  }
}

void Bell(std::vector<float>& out, double start, double length, double freq, double gain) {
  static const double partials[][2] = {{1.0, 1.0}, {2.76, 0.45}, {5.40, 0.25}, {8.93, 0.12}};
  // Higher partials die sooner: the decay is 7 per second for the first and 22.86 for the last.
  for (const auto& p : partials) Tone(out, start, length, freq * p[0], gain * p[1], 5 + p[0] * 2, Wave::Sine);
}

void Drum(std::vector<float>& out, double start, double length, double from, double to, double gain) {
  const size_t a = At(start), n = At(length);
  double phase = 0;
  for (size_t i = 0; i < n && a + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The fall is quick: from 120 to 45 Hz, the pitch is already about 48.7 Hz after 0.1 s.
    const double f = to + (from - to) * std::exp(-t * 30);
    phase += 2 * kPi * f / kSampleRate;
    out[a + i] += static_cast<float>(gain * std::exp(-t * 9) * std::fmin(1.0, (length - t) * 60) * std::sin(phase));
  }
}

void Sweep(std::vector<float>& out, double start, double length, double from, double to, double gain) {
  const size_t a = At(start), n = At(length);
  double phase = 0;
  for (size_t i = 0; i < n && a + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate, u = t / length;
    // Equal times give equal pitch ratios, so 100 to 400 passes 200 halfway. Both frequencies must
    // be above zero.
    phase += 2 * kPi * (from * std::pow(to / from, u)) / kSampleRate;
    out[a + i] += static_cast<float>(gain * std::sin(kPi * u) * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
  }
}
