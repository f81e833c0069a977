/*
 * Gives each drawing test a throwaway asset folder, a new Graphics object and an open render
 * frame. A test writes a picture and a frame list under one base name, loads them through grp_,
 * clears the screen, draws, and compares pixels read back using Near. The asset root is global, so
 * SetUp remembers the old one and TearDown restores it.
 */
#include "GfxFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "platform/Renderer.h"
#include "core/FrameGlobals.h"

AniFrame MakeFrame(int sx, int sy, int w, int h, int hx, int hy) {
  AniFrame f;
  const int v[6] = {sx, sy, w, h, hx, hy};
  // Fills the first six values; the others keep what AniFrame starts with.
  for (int i = 0; i < 6; ++i) f.v[i] = static_cast<int16_t>(v[i]);
  return f;
}

void GfxTest::SetUp() {
  HeadlessApp();
  // mkdtemp writes the final name into this buffer, so it must be a writable array.
  char tmpl[] = "/tmp/gfxtest-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
  oldRoot_ = FilesAssetRoot();
  FilesSetAssetRoot(dir_);
  // Shake offsets depend on this timer, so each test starts from the same phase.
  g_ProcTimer = 0;
  grp_ = std::make_unique<Graphics>();
  HeadlessApp().GetRenderer().BeginFrame();
}

void GfxTest::TearDown() {
  grp_.reset();
  FilesSetAssetRoot(oldRoot_);
  std::error_code ec;
  // With an error code, a failed removal does not throw.
  std::filesystem::remove_all(dir_, ec);
}

void GfxTest::WritePicture(const std::string& name, int w, int h, const std::function<RgbaColor(int, int)>& color) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const RgbaColor c = color(x, y);
      // Four bytes a pixel, row by row: in a 20-wide picture, pixel (3, 1) starts at byte 92.
      uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  const std::string path = dir_ + "/" + name + ".png";
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(WritePng(path, rgba, w, h));
}

void GfxTest::WriteFrames(const std::string& name, const std::vector<AniFrame>& frames) {
  WriteBytes(name + ".ani", WriteAniFile(frames));
}

void GfxTest::WriteBytes(const std::string& relative, const std::vector<uint8_t>& bytes) {
  const std::string path = dir_ + "/" + relative;
  // Names such as t/short.ani contain a folder that may not exist yet.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void GfxTest::ClearScreen(uint8_t r, uint8_t g, uint8_t b) {
  Renderer& renderer = HeadlessApp().GetRenderer();
  renderer.BeginFrame();
  renderer.FillRect(0, 0, kDesignWidth, kDesignHeight, RgbaColor{r, g, b, 255}, BlendMode::Straight);
}

::testing::AssertionResult Near(RgbaColor got, int r, int g, int b, int tol) {
  if (std::abs(got.r - r) <= tol && std::abs(got.g - g) <= tol && std::abs(got.b - b) <= tol)
    return ::testing::AssertionSuccess();
  // The int casts print channels as numbers, not characters.
  return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                       << "), want (" << r << ", " << g << ", " << b << ")";
}
