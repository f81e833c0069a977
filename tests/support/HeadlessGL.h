#pragma once
// One headless window and GL context for the whole test program, made on first use.
#include <cstdint>
#include <vector>

#include "platform/App.h"

App& HeadlessApp();
// Reads the screen target; pixel (x, y) in screen coordinates (top-left origin).
struct ScreenPixels {
  std::vector<uint8_t> rgba;
  RgbaColor At(int x, int y) const;
};
ScreenPixels ReadScreenPixels();
