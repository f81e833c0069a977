#pragma once
// The GL ES 2.0 renderer. Everything is drawn into an 800 x 480 screen target in the engine's design
// space (origin bottom-left, y up); Present stretches that target over the whole window (exact fit)
// and ReadScreen gives its pixels for screenshots. Consecutive quads that share texture and blend
// state go out in one draw call.
#include <cstdint>
#include <string>
#include <vector>

struct RgbaColor {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

enum class BlendMode : uint8_t {
  Premultiplied,  // ONE, ONE_MINUS_SRC_ALPHA: colours already multiplied by alpha
  Straight,       // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
  Additive,       // SRC_ALPHA, ONE
};

constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 480;

class Renderer {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  // Needs a current GL ES 2.0 context.
  bool Init();
  void Shutdown();
  bool IsReady() const { return program_ != 0; }

  // Starts a frame on the screen target (its content is kept until drawn over).
  void BeginFrame();
  // An axis-aligned solid rectangle in design space (x, y = bottom-left corner).
  void FillRect(float x, float y, float w, float h, RgbaColor color, BlendMode blend = BlendMode::Straight);
  // Textures: RGBA rows, top row first. Returns 0 on failure. Drawing with a deleted texture is a fault.
  unsigned CreateTexture(int width, int height, const uint8_t* rgba);
  void UpdateTexture(unsigned texture, int width, int height, const uint8_t* rgba);
  void DeleteTexture(unsigned texture);
  // A textured quad given by its four corners in design space (bottom-left, bottom-right, top-right,
  // top-left) and the matching texture coordinates (0..1, v = 0 at the top row of the texture).
  struct QuadCorners {
    float x[4], y[4];
    float u[4], v[4];
  };
  void DrawQuad(const QuadCorners& q, unsigned texture, RgbaColor color, BlendMode blend);
  // Sends what is batched.
  void Flush();
  // Flushes and stretches the screen target over a window drawable of the given size.
  void Present(int drawableWidth, int drawableHeight);

  // The screen target as RGBA rows, top row first (800 x 480 x 4 bytes).
  bool ReadScreen(std::vector<uint8_t>* rgba);

  int DrawCallsLastFrame() const { return drawCallsLastFrame_; }

 private:
  struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
  };
  void PushQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                RgbaColor color, unsigned texture, BlendMode blend);
  void ApplyBlend(BlendMode blend);
  bool CreateScreenTarget();

  unsigned program_ = 0;
  int locProjection_ = -1;
  int locTexture_ = -1;
  unsigned whiteTexture_ = 0;
  unsigned screenFbo_ = 0;
  unsigned screenTexture_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
  std::vector<Vertex> vertices_;
  unsigned batchTexture_ = 0;
  BlendMode batchBlend_ = BlendMode::Straight;
  int drawCalls_ = 0;
  int drawCallsLastFrame_ = 0;
};

// Writes RGBA rows (top row first) as a PNG file.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
// Reads a PNG file into RGBA rows (top row first).
bool ReadPng(const std::string& path, std::vector<uint8_t>* rgba, int* width, int* height);
