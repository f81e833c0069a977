#pragma once
// The one PNG decoder every picture goes through (sprite sheets, pictures, font pages). The file's
// layout is checked before the image library sees it: a cut or damaged file fails at once, and no
// picture can claim more memory than the largest asset needs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The widest and tallest picture accepted; the largest asset (a font page) is 2048 x 2048.
constexpr int kPictureMaxSide = 2048;

// Decodes PNG bytes into RGBA rows (top row first). On failure returns false, leaves the outputs
// empty / zero and says why in *error (when given).
bool DecodePng(const uint8_t* data, size_t size, std::vector<uint8_t>* rgba, int* width, int* height,
               std::string* error = nullptr);
