#pragma once
// The GL ES 2.0 renderer. Everything is drawn into an 800 x 480 screen target in the engine's design
// space (origin bottom-left, y up); Present scales that target into the window keeping its aspect
// (black bars fill the rest) and ReadScreen gives its pixels for screenshots. Consecutive quads that share texture and blend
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

// The colour program's uniforms for one draw ("colorType", "colorClear", "uniColor"). Pure black
// texels are never changed. With U = color: type 1 grey ((r+g+b)/3 * U.a), type 2 negative, type 3
// colour (clear 1: the flat colour U.rgb * U.a; else texel * U.a + U.rgb * U.a), type 4 black, any
// other type the texel unchanged; alpha is texel alpha * U.a. The vertex colour is not used.
struct ColorProgram {
  bool enabled = false;  // false: the plain program (texel times vertex colour)
  int type = 0;
  int clear = 0;
  float color[4] = {0, 0, 0, 1};
  bool operator==(const ColorProgram& o) const {
    if (enabled != o.enabled) return false;
    if (!enabled) return true;
    return type == o.type && clear == o.clear && color[0] == o.color[0] && color[1] == o.color[1] &&
           color[2] == o.color[2] && color[3] == o.color[3];
  }
};

constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 480;

// A rectangle of a window's drawable in pixels, x and y from the bottom-left (GL's viewport).
struct ViewportRect {
  int x = 0, y = 0, w = 0, h = 0;
};
// Where the design picture goes in a drawable of the given size: the largest rectangle of the
// design's aspect that fits, centred. Empty for an empty drawable.
ViewportRect FitDesignViewport(int drawableWidth, int drawableHeight);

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
  // The same through the colour program (program.enabled false: as above).
  void DrawQuad(const QuadCorners& q, unsigned texture, RgbaColor color, BlendMode blend,
                const ColorProgram& program);
  // A 1 x 1 white texture for solid shapes drawn as quads.
  unsigned WhiteTexture() const { return whiteTexture_; }

  // Scissor test in pixels of the current target (x, y = bottom-left). Flushes first.
  void SetScissor(int x, int y, int w, int h);
  void DisableScissor();

  // Render targets: draws go into the framebuffer until PopTarget. One level is enough for the
  // back buffer; deeper pushes are refused (false).
  unsigned CreateFramebuffer(unsigned texture);
  void DeleteFramebuffer(unsigned fbo);
  bool PushTarget(unsigned fbo, int width, int height);
  void PopTarget();
  // Clears the current target to the colour (0..1 channels).
  void ClearTarget(float r, float g, float b, float a);
  // Sends what is batched.
  void Flush();
  // Flushes and draws the screen target into a window drawable of the given size, aspect kept
  // with black bars (FitDesignViewport).
  void Present(int drawableWidth, int drawableHeight);
  // The window's drawable as RGBA rows, top row first, as the last Present left it. Valid only
  // until the window's buffers are swapped.
  bool ReadWindow(int drawableWidth, int drawableHeight, std::vector<uint8_t>* rgba);

  // The screen target as RGBA rows, top row first (800 x 480 x 4 bytes).
  bool ReadScreen(std::vector<uint8_t>* rgba);

  int DrawCallsLastFrame() const { return drawCallsLastFrame_; }
  int DrawCallsThisFrame() const { return drawCalls_; }

 private:
  struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
  };
  void PushQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                RgbaColor color, unsigned texture, BlendMode blend);
  void ApplyBlend(BlendMode blend);
  void Batch(unsigned texture, BlendMode blend, const ColorProgram& program);
  bool BuildColorProgram();
  void SetProjection(int width, int height);
  bool CreateScreenTarget();

  unsigned program_ = 0;
  int locProjection_ = -1;
  int locTexture_ = -1;
  unsigned colorProgram_ = 0;
  int locColorProjection_ = -1;
  int locColorTexture_ = -1;
  int locColorType_ = -1;
  int locColorClear_ = -1;
  int locUniColor_ = -1;
  float projection_[16] = {};
  unsigned targetFbo_ = 0;  // 0: the screen target
  int targetWidth_ = kDesignWidth;
  int targetHeight_ = kDesignHeight;
  bool scissorOn_ = false;
  int scissor_[4] = {0, 0, 0, 0};
  unsigned whiteTexture_ = 0;
  unsigned screenFbo_ = 0;
  unsigned screenTexture_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
  std::vector<Vertex> vertices_;
  unsigned batchTexture_ = 0;
  BlendMode batchBlend_ = BlendMode::Straight;
  ColorProgram batchProgram_;
  int drawCalls_ = 0;
  int drawCallsLastFrame_ = 0;
};

// Writes RGBA rows (top row first) as a PNG file.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
// Reads a PNG file into RGBA rows (top row first) through DecodePng (its checks and size limit).
bool ReadPng(const std::string& path, std::vector<uint8_t>* rgba, int* width, int* height);
