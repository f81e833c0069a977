#pragma once
// Music loops: a short piece per name, in sections (a theme, its variations, a contrasting part),
// so a loop runs about a minute before it repeats.
#include <cstdint>
#include <string>
#include <vector>

// Mono samples of the loop for the music called name ("bg_battle", ...), from the seed.
std::vector<float> Compose(const std::string& name, uint32_t seed);
