#pragma once
// Test sheets written into a temporary asset folder, a fresh drawing layer per test, and a clean
// screen to read back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessGL.h"
#include "gfx/AniFormat.h"
#include "gfx/Graphics.h"

// Frame record for the frame-list writer: rectangle and hot spot.
AniFrame MakeFrame(int sx, int sy, int w, int h, int hx, int hy);

class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes "<name>.png" of w x h pixels coloured by the function.
  void WritePicture(const std::string& name, int w, int h, const std::function<RgbaColor(int, int)>& color);
  void WriteFrames(const std::string& name, const std::vector<AniFrame>& frames);
  void WriteBytes(const std::string& relative, const std::vector<uint8_t>& bytes);
  // Starts a frame on a screen filled with one colour.
  void ClearScreen(uint8_t r = 0, uint8_t g = 0, uint8_t b = 0);
  ScreenPixels Read() { return ReadScreenPixels(); }

  std::string dir_;
  std::string oldRoot_;
  std::unique_ptr<Graphics> grp_;
};

// Colour comparison with a tolerance for filtering and rounding.
::testing::AssertionResult Near(RgbaColor got, int r, int g, int b, int tol = 3);
