// Drawing throughput: 2,000 sprite frames per frame from a few sheets, through the headless GL
// path. Reports the frame time and the draw calls of one frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchApp.h"
#include "gfx/AniFormat.h"
#include "gfx/Graphics.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/RendererAccess.h"

namespace {

// Four 256 x 256 sheets of 64 frames of 32 x 32.
void MakeSheets(const std::string& dir) {
  std::vector<uint8_t> rgba(256 * 256 * 4);
  std::vector<AniFrame> frames;
  for (int i = 0; i < 64; ++i) {
    AniFrame f;
    f.v[0] = static_cast<int16_t>(i % 8 * 32);
    f.v[1] = static_cast<int16_t>(i / 8 * 32);
    f.v[2] = f.v[3] = 32;
    f.v[4] = f.v[5] = 16;
    frames.push_back(f);
  }
  const std::vector<uint8_t> ani = WriteAniFile(frames);
  for (int s = 0; s < 4; ++s) {
    for (size_t p = 0; p < rgba.size(); p += 4) {
      rgba[p] = static_cast<uint8_t>(p * (s + 1));
      rgba[p + 1] = static_cast<uint8_t>(p >> 8);
      rgba[p + 2] = 128;
      rgba[p + 3] = 255;
    }
    const std::string base = dir + "/sheet" + std::to_string(s);
    WritePng(base + ".png", rgba, 256, 256);
    FILE* f = std::fopen((base + ".ani").c_str(), "wb");
    if (f) {
      std::fwrite(ani.data(), 1, ani.size(), f);
      std::fclose(f);
    }
  }
}

void DrawScene(Graphics& grp, int variant) {
  // Runs of 50 frames from one sheet, the way screens draw tiles and figures, with some colour
  // effects and mirrored frames among them.
  for (int i = 0; i < 2000; ++i) {
    const int sheet = i / 50 % 4, frame = i % 64;
    const float x = static_cast<float>(i * 37 % 800), y = static_cast<float>(i * 53 % 480);
    if (variant == 1 && i % 100 == 0)
      grp.SpriteBlt2(sheet, frame, static_cast<int>(x), static_cast<int>(y), 200, 0x1000, 0, 0);
    else
      grp.SpriteBlt(sheet, frame, x, y, i % 7 == 0 ? 1 : 0);
  }
}

void BM_Draw2000Frames(benchmark::State& state) {
  App& app = BenchApp();
  const std::string dir = "/tmp/bench-draw-assets";
  std::filesystem::create_directories(dir);
  MakeSheets(dir);
  FilesSetAssetRoot(dir);
  Graphics grp;
  for (int s = 0; s < 4; ++s) grp.LoadSprite(s, ("sheet" + std::to_string(s)).c_str());
  Renderer& r = app.GetRenderer();
  std::vector<uint8_t> pixel;
  for (auto _ : state) {
    r.BeginFrame();
    DrawScene(grp, static_cast<int>(state.range(0)));
    r.Present(800, 480);
    r.ReadScreen(&pixel);  // waits for the GPU so the time covers the whole frame
  }
  state.counters["draw_calls"] = r.DrawCallsLastFrame();
  state.counters["sprites"] = 2000;
}
BENCHMARK(BM_Draw2000Frames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
