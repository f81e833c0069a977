#pragma once
// Maps the colour-effect word and value of a draw to the colour program's uniforms and blending.
#include "platform/Renderer.h"

struct ColorEffect {
  ColorProgram program;  // program.enabled false: plain draw with the opacity as vertex alpha
  bool additive = false;
};

// flags 0: no program. 0x1000 grey; all of 0x1, 0x10, 0x100, 0x10000, 0x100000 negative; any of
// 0x1, 0x10, 0x100, 0x10000000 colour (selected channels get value / 255, alpha / 255, 0x10000000
// solid); 0x1000000 adds additive blending (alone: program with type 0, texels unchanged).
ColorEffect MakeColorEffect(int flags, int value, int alpha);
