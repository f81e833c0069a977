#pragma once
// Small deterministic synthesiser for the game's sounds.
#include <string>
#include <vector>

constexpr int kSampleRate = 22050;

// Mono samples in -1..1 for the sound called name (effects: a short cue; music: a loop of about a
// minute in sections). id is the number in names like "skill_%d", -1 when none.
std::vector<float> SynthesiseSound(const std::string& name, int id, bool music);
