#pragma once
// The synthesiser's instruments: each adds its sound into a buffer at a start time (seconds).
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/sound/Synth.h"

struct Noise {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

inline double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

enum class Wave { Sine, Pluck, Flute, Brass, Square };

// A note of the given wave with an exponential decay (per second) and a soft attack and release.
void Tone(std::vector<float>& out, double start, double length, double freq, double gain, double decay, Wave wave);
// Noise, low-passed by `colour` (0 bright .. 1 dull), with a decay.
void Hiss(std::vector<float>& out, double start, double length, double gain, Noise& noise, double decay,
          double colour = 0.65);
// A bell: inharmonic partials that ring out.
void Bell(std::vector<float>& out, double start, double length, double freq, double gain);
// A drum: a sine whose pitch falls from `from` to `to`.
void Drum(std::vector<float>& out, double start, double length, double from, double to, double gain);
// A pitch glide from one frequency to another, swelling and fading.
void Sweep(std::vector<float>& out, double start, double length, double from, double to, double gain);
