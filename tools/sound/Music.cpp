/*
 * Builds a whole music loop from a name and a seed. The name selects a fixed style, and the seed
 * drives the generators for the themes and the percussion noise, so the same pair gives the same
 * piece. Three random motifs are laid out over six sections by a plan table, and each bar then
 * adds pad, bass, lead and drums into one buffer of fixed length. The sum is scaled to a common
 * peak only at the end, so the gains inside matter relative to each other.
 */
#include "tools/sound/Music.h"

#include <algorithm>
#include <cmath>

#include "tools/sound/Voices.h"

namespace {

struct Style {
  double beat;  // seconds
  int root;     // midi note of the key
  bool minor;
  Wave lead;
  int drums;    // 0 soft taps, 1 a march, 2 driving
};

// Matches whole names; one that is not listed takes the last style, so no name fails.
Style StyleOf(const std::string& name) {
  if (name == "bg_title_co") return {0.50, 50, true, Wave::Flute, 1};
  if (name == "bg_lobby") return {0.40, 55, false, Wave::Pluck, 0};
  if (name == "bg_hotel") return {0.46, 53, false, Wave::Flute, 0};
  if (name == "bg_market") return {0.34, 57, false, Wave::Pluck, 1};
  if (name == "bg_train") return {0.32, 52, true, Wave::Pluck, 2};
  if (name == "bg_pvp") return {0.26, 54, true, Wave::Brass, 2};
  return {0.28, 52, true, Wave::Brass, 2};  // bg_battle, bg_game
}

// A motif: 8 beats, each with up to two notes (scale steps; -99 a rest).
struct Motif {
  int step[8][2];
};

Motif MakeMotif(Noise& pick) {
  Motif m{};
  int at = 2;
  for (int b = 0; b < 8; ++b) {
    // Next() lies in -1 up to but not including 1, so r is 0..9999, and this single draw decides
    // the move, the rest and the second note. With r = 8, 8 % 5 - 2 moves at from 2 to 3, and 8 %
    // 4 == 0 adds a second note on step 4.
    const uint32_t r = static_cast<uint32_t>((pick.Next() + 1) * 5000);
    at = std::clamp(at + static_cast<int>(r % 5) - 2, -2, 7);
    m.step[b][0] = (b == 3 && r % 3 == 0) ? -99 : at;
    m.step[b][1] = r % 4 == 0 ? std::clamp(at + 1, -2, 8) : -99;  // an eighth after, now and then
  }
  m.step[7][0] = 0;  // phrases come home
  m.step[7][1] = -99;
  return m;
}

}  // namespace

std::vector<float> Compose(const std::string& name, uint32_t seed) {
  const Style s = StyleOf(name);
  static const int majorScale[] = {0, 2, 4, 7, 9}, minorScale[] = {0, 3, 5, 7, 10};
  const int* scale = s.minor ? minorScale : majorScale;
  auto note = [&](int step) {
    // Five steps make an octave, and floor with the double modulo keeps negative steps in range:
    // step -1 is octave -1, scale index 4, which in minor is root + 12 - 12 + 10.
    const int octave = static_cast<int>(std::floor(step / 5.0));
    return s.root + 12 + 12 * octave + scale[((step % 5) + 5) % 5];
  };
  // Semitones above the key, one chord per bar; an eight-bar section goes through its four twice.
  static const int majorChords[2][4] = {{0, 9, 5, 7}, {0, 5, 9, 7}};
  static const int minorChords[2][4] = {{0, 8, 3, 10}, {0, 5, 8, 7}};
  Noise pick{seed};
  // A braced list is evaluated left to right, so the three motifs take their draws from pick in a
  // fixed order.
  const Motif themes[3] = {MakeMotif(pick), MakeMotif(pick), MakeMotif(pick)};
  // sections: the theme, its variation, the second theme, the theme high, a third part, the second
  // theme again with a new close
  const int plan[6][3] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 1}, {0, 2, 0}, {2, 1, 1}, {1, 1, 0}};
  const int barsPerSection = 8, beatsPerBar = 4;
  // 192 beats; at 0.28 s each that is 53.76 s. The voices drop what runs past the end, so late
  // tails never lengthen the loop.
  const double total = 6 * barsPerSection * beatsPerBar * s.beat;
  std::vector<float> out(static_cast<size_t>(total * kSampleRate), 0.0f);
  // One generator runs through all the percussion, so adding or moving a Hiss changes the noise of
  // those after it.
  Noise noise{seed ^ 0x9e3779b9u};
  for (int sec = 0; sec < 6; ++sec) {
    const Motif& m = themes[plan[sec][0]];
    // 1 adds quiet answers after the lead, 2 lifts the lead by five steps, which is one octave.
    const int variation = plan[sec][1];
    const int* chords = s.minor ? minorChords[plan[sec][2]] : majorChords[plan[sec][2]];
    for (int bar = 0; bar < barsPerSection; ++bar) {
      const double t0 = ((sec * barsPerSection + bar) * beatsPerBar) * s.beat;
      const int chord = chords[bar % 4];
      // pad and bass
      for (int k : {0, s.minor ? 3 : 4, 7})
        Tone(out, t0, beatsPerBar * s.beat * 1.02, Midi(s.root + chord + k), 0.035, 0.25, Wave::Flute);
      // Eight half-beat notes fill the bar, the odd ones an octave up; e = 3 and e = 7 also add a
      // fifth, 19 semitones above the low note.
      if (s.drums == 2) {
        for (int e = 0; e < 8; ++e)
          Tone(out, t0 + e * s.beat / 2, s.beat * 0.45, Midi(s.root - 12 + chord + (e % 4 == 3 ? 7 : 0) + (e % 2) * 12), 0.16, 6,
               Wave::Pluck);
      } else {
        Tone(out, t0, s.beat * 2, Midi(s.root - 12 + chord), 0.22, 1.6, Wave::Pluck);
        Tone(out, t0 + 2 * s.beat, s.beat * 2, Midi(s.root - 12 + chord + 7), 0.18, 1.6, Wave::Pluck);
      }
      // the lead: the motif's half for this bar, moved with the chord
      const int shift = (bar % 4 == 1 ? 1 : bar % 4 == 2 ? -1 : 0) + (variation == 2 ? 5 : 0);
      for (int b = 0; b < beatsPerBar; ++b) {
        const int* cell = m.step[(bar % 2) * 4 + b];
        const double tb = t0 + b * s.beat;
        const bool last = bar == barsPerSection - 1;
        if (cell[0] != -99) {
          // The section's last beat lands on the key note, step 0, or step 5 for the same note an
          // octave higher.
          const int step = last && b == beatsPerBar - 1 ? (variation == 2 ? 5 : 0) : cell[0] + shift;
          // A beat with a second note cuts the first to under half a beat, so it ends before the
          // other starts.
          const double len = cell[1] == -99 ? s.beat * 0.95 : s.beat * 0.48;
          Tone(out, tb, len, Midi(note(step)), 0.2, s.lead == Wave::Pluck ? 3.5 : 1.2, s.lead);
          if (variation == 1 && b % 2 == 1)  // the variation answers a third below
            Tone(out, tb + s.beat * 0.5, s.beat * 0.45, Midi(note(step - 2)), 0.1, 4, Wave::Pluck);
        }
        if (cell[1] != -99 && !(last && b == beatsPerBar - 1))
          Tone(out, tb + s.beat * 0.5, s.beat * 0.45, Midi(note(cell[1] + shift)), 0.17, 3, s.lead);
        // the third part runs an arpeggio under the lead
        if (plan[sec][0] == 2)
          for (int e = 0; e < 2; ++e)
            Tone(out, tb + e * s.beat / 2, s.beat * 0.5, Midi(s.root + 12 + chord + (b * 2 + e) % 3 * (s.minor ? 3 : 4)), 0.07, 6,
                 Wave::Pluck);
      }
      // percussion
      for (int b = 0; b < beatsPerBar; ++b) {
        const double tb = t0 + b * s.beat;
        if (s.drums == 0) {
          if (b % 2 == 0) Hiss(out, tb, 0.05, 0.06, noise, 60, 0.5);
        } else if (s.drums == 1) {
          if (b == 0) Drum(out, tb, 0.5, 100, 45, 0.4);
          if (b == 2) Drum(out, tb, 0.3, 90, 50, 0.22);
          Hiss(out, tb + s.beat / 2, 0.04, 0.05, noise, 80, 0.3);
        } else {
          if (b % 2 == 0) Drum(out, tb, 0.3, 120, 45, 0.45);
          else Hiss(out, tb, 0.12, 0.22, noise, 30, 0.5);
          Hiss(out, tb + s.beat / 2, 0.03, 0.07, noise, 120, 0.2);
        }
      }
    }
  }
  // Overlapping voices can add up beyond 1. Music returns from SynthesiseSound ahead of its clamp,
  // so this scaling is what keeps the loop in range; a silent buffer is left alone to avoid
  // dividing by zero.
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  if (peak > 0)
    for (float& v : out) v *= 0.8f / peak;
  return out;
}
