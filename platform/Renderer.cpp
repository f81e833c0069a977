/*
 * Draws textured quads with OpenGL ES 2 into an off-screen screen target of the design size, which
 * Present then scales into the window. Draw calls append four vertices each to one batch; Batch
 * flushes it when the texture, blend mode or colour program changes or the buffer is full, and
 * Flush issues the GL draw. Calls that change the target, scissor or a texture flush first,
 * because queued quads must be drawn under the state they were queued with. Init has to succeed
 * before drawing, and a frame runs from BeginFrame to Present. A nonzero program_ marks the
 * renderer as usable, and many methods return early without it.
 */
#include "platform/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

#include "platform/Log.h"

namespace {
// Indices are 16 bits wide: 4096 quads use vertices 0 to 16383, and more than 16384 quads would
// not be addressable.
constexpr int kMaxQuads = 4096;

const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_Position = u_projection * vec4(a_pos, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";

// The vertex colour scales the texel channel by channel, so opaque white leaves the texture
// unchanged.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// The colour program. Vertex stage: projection times position, texture coordinate passed through.
const char* kColorVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec2 v_texCoord;
void main() {
  gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
  v_texCoord = a_texCoord;
}
)";

// Texels that are exactly black keep their value whatever the type, as do all texels for a type
// outside 1 to 4. The vertex colour has no part here; tint and opacity come from uniColor. Type 1
// is grey: a texel (0.6, 0.3, 0.3, 1) with uniColor.a 0.5 gives k = 0.4 * 0.5 = 0.2, so the output
// is (0.2, 0.2, 0.2, 0.5).
const char* kColorFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform int colorType;
uniform int colorClear;
uniform vec4 uniColor;
varying vec2 v_texCoord;
void main() {
  vec4 c = texture2D(u_texture, v_texCoord);
  float ua = uniColor.a;
  if (c.r == 0.0 && c.g == 0.0 && c.b == 0.0) {
    gl_FragColor = c;
  } else if (colorType == 1) {
    float k = (c.r + c.g + c.b) / 3.0 * ua;
    gl_FragColor = vec4(k, k, k, c.a * ua);
  } else if (colorType == 2) {
    gl_FragColor = vec4(ua - c.r, ua - c.g * ua, ua - c.b * ua, c.a * ua);
  } else if (colorType == 3) {
    if (colorClear == 1)
      gl_FragColor = vec4(uniColor.rgb * ua, c.a * ua);
    else
      gl_FragColor = vec4(c.rgb * ua + uniColor.rgb * ua, c.a * ua);
  } else if (colorType == 4) {
    gl_FragColor = vec4(0.0, 0.0, 0.0, c.a * ua);
  } else {
    gl_FragColor = c;
  }
}
)";

// Returns 0 after logging the compiler's message, so callers can test the handle alone.
unsigned CompileShader(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[512];
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    LOG_ERROR("GL", "shader compile failed: %s", info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Orthographic projection of a target's pixel space (0..w, 0..h) onto clip space.
void TargetProjection(float out[16], int width, int height) {
  // GL stores matrices by column, so elements 12 and 13 are the translation. For a width of 800, x
  // = 400 maps to 400 * 2 / 800 - 1 = 0, the centre. The y axis is not flipped: y = 0 lands on
  // GL's bottom row.
  for (int i = 0; i < 16; ++i) out[i] = 0.0f;
  out[0] = 2.0f / static_cast<float>(width);
  out[5] = 2.0f / static_cast<float>(height);
  out[10] = -1.0f;
  out[12] = -1.0f;
  out[13] = -1.0f;
  out[15] = 1.0f;
}
}  // namespace

Renderer::~Renderer() { Shutdown(); }

bool Renderer::Init() {
  GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertexShader);
  GLuint fs = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  // Locations must be bound before linking to take effect. Flush relies on these fixed numbers
  // instead of looking the attributes up.
  glBindAttribLocation(program_, 0, "a_pos");
  glBindAttribLocation(program_, 1, "a_uv");
  glBindAttribLocation(program_, 2, "a_color");
  glLinkProgram(program_);
  // The shaders are still attached, so GL only marks them here and frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    LOG_ERROR("GL", "program link failed");
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  locProjection_ = glGetUniformLocation(program_, "u_projection");
  locTexture_ = glGetUniformLocation(program_, "u_texture");

  if (!BuildColorProgram()) return false;
  SetProjection(kDesignWidth, kDesignHeight);

  // One white texel lets FillRect go through the same textured path as pictures, with the vertex
  // colour giving the fill.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // Quads share one index pattern, made once.
  std::vector<uint16_t> indices(kMaxQuads * 6);
  // Each quad becomes two triangles that share the diagonal from corner 0 to corner 2. Quad 1, for
  // example, gets the indices 4, 5, 6, 4, 6, 7.
  for (int q = 0; q < kMaxQuads; ++q) {
    const uint16_t b = static_cast<uint16_t>(q * 4);
    const uint16_t pattern[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                                 b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)};
    for (int k = 0; k < 6; ++k) indices[q * 6 + k] = pattern[k];
  }
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t), indices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Only storage is reserved here; Flush overwrites it from the start each time. The size must
  // match the limit in Batch, or glBufferSubData would be asked to write past the end.
  glBufferData(GL_ARRAY_BUFFER, kMaxQuads * 4 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
  vertices_.reserve(kMaxQuads * 4);

  if (!CreateScreenTarget()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  glViewport(0, 0, kDesignWidth, kDesignHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

bool Renderer::BuildColorProgram() {
  GLuint vs = CompileShader(GL_VERTEX_SHADER, kColorVertexShader);
  GLuint fs = CompileShader(GL_FRAGMENT_SHADER, kColorFragmentShader);
  if (!vs || !fs) return false;
  colorProgram_ = glCreateProgram();
  glAttachShader(colorProgram_, vs);
  glAttachShader(colorProgram_, fs);
  glBindAttribLocation(colorProgram_, 0, "a_position");
  // Slot 2 holds the colour in the plain program and the texture coordinate here, which is why
  // Flush sets the attribute pointers again for every draw.
  glBindAttribLocation(colorProgram_, 2, "a_texCoord");
  glLinkProgram(colorProgram_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(colorProgram_, GL_LINK_STATUS, &ok);
  if (!ok) {
    LOG_ERROR("GL", "colour program link failed");
    glDeleteProgram(colorProgram_);
    colorProgram_ = 0;
    return false;
  }
  locColorProjection_ = glGetUniformLocation(colorProgram_, "u_projection");
  locColorTexture_ = glGetUniformLocation(colorProgram_, "u_texture");
  locColorType_ = glGetUniformLocation(colorProgram_, "colorType");
  locColorClear_ = glGetUniformLocation(colorProgram_, "colorClear");
  locUniColor_ = glGetUniformLocation(colorProgram_, "uniColor");
  return true;
}

void Renderer::SetProjection(int width, int height) { TargetProjection(projection_, width, height); }

bool Renderer::CreateScreenTarget() {
  glGenTextures(1, &screenTexture_);
  glBindTexture(GL_TEXTURE_2D, screenTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kDesignWidth, kDesignHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, which are not made, so the texture would be
  // incomplete without this. ES 2 also requires edge clamping for sizes that are not powers of
  // two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &screenFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, screenTexture_, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LOG_ERROR("GL", "screen target is incomplete");
    return false;
  }
  return true;
}

// Must run while the GL context still exists. Clearing program_ turns a second call, such as the
// one from the destructor after an explicit Shutdown, into a no-op.
void Renderer::Shutdown() {
  if (!program_) return;
  glDeleteProgram(program_);
  if (colorProgram_) glDeleteProgram(colorProgram_);
  colorProgram_ = 0;
  glDeleteTextures(1, &whiteTexture_);
  glDeleteTextures(1, &screenTexture_);
  glDeleteFramebuffers(1, &screenFbo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  program_ = 0;
}

// Resets target, projection and scissor to the screen defaults, but does not clear the pixels:
// what the last frame drew stays until it is painted over or ClearTarget is called.
void Renderer::BeginFrame() {
  drawCalls_ = 0;
  targetFbo_ = 0;
  targetWidth_ = kDesignWidth;
  targetHeight_ = kDesignHeight;
  SetProjection(kDesignWidth, kDesignHeight);
  scissorOn_ = false;
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  glViewport(0, 0, kDesignWidth, kDesignHeight);
}

void Renderer::SetScissor(int x, int y, int w, int h) {
  if (!program_) return;
  // Quads already queued belong to the old clip area, so they are drawn before it changes.
  Flush();
  scissorOn_ = true;
  scissor_[0] = x;
  scissor_[1] = y;
  // GL rejects a negative size with an error and would keep the previous rectangle; zero clips
  // everything instead.
  scissor_[2] = w < 0 ? 0 : w;
  scissor_[3] = h < 0 ? 0 : h;
  glEnable(GL_SCISSOR_TEST);
  glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
}

void Renderer::DisableScissor() {
  if (!program_) return;
  Flush();
  scissorOn_ = false;
  glDisable(GL_SCISSOR_TEST);
}

unsigned Renderer::CreateFramebuffer(unsigned texture) {
  if (!program_ || !texture) return 0;
  Flush();
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Attaching the texture needed the new framebuffer bound, so the binding that drawing expects is
  // put back, whether or not the check passed.
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_ ? targetFbo_ : screenFbo_);
  if (!complete) {
    LOG_ERROR("GL", "render target is incomplete");
    glDeleteFramebuffers(1, &fbo);
    return 0;
  }
  return fbo;
}

void Renderer::DeleteFramebuffer(unsigned fbo) {
  if (!program_ || !fbo) return;
  Flush();
  // Deleting the bound framebuffer would make GL fall back to framebuffer 0, the window, so
  // drawing goes back to the screen target first.
  if (targetFbo_ == fbo) PopTarget();
  GLuint f = fbo;
  glDeleteFramebuffers(1, &f);
}

// Targets do not nest: while one is bound, another push returns false and changes nothing. The
// caller passes the size because viewport and projection follow it, giving one drawing unit per
// target pixel.
bool Renderer::PushTarget(unsigned fbo, int width, int height) {
  if (!program_ || !fbo || targetFbo_ != 0 || width <= 0 || height <= 0) return false;
  Flush();
  targetFbo_ = fbo;
  targetWidth_ = width;
  targetHeight_ = height;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, width, height);
  SetProjection(width, height);
  return true;
}

void Renderer::PopTarget() {
  if (!program_ || targetFbo_ == 0) return;
  // Flush reads projection_ and draws into the bound framebuffer, so it has to come before either
  // is switched back.
  Flush();
  targetFbo_ = 0;
  targetWidth_ = kDesignWidth;
  targetHeight_ = kDesignHeight;
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  glViewport(0, 0, kDesignWidth, kDesignHeight);
  SetProjection(kDesignWidth, kDesignHeight);
}

void Renderer::ClearTarget(float r, float g, float b, float a) {
  if (!program_) return;
  Flush();
  // glClear obeys the scissor box, so the test is switched off to clear the whole target and then
  // restored to what it was.
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

// Call this before adding a quad's four vertices. As vertices arrive in fours, testing for a full
// buffer here keeps the count at 16384 or below. With an empty batch, a new state is merely
// recorded and costs no draw.
void Renderer::Batch(unsigned texture, BlendMode blend, const ColorProgram& program) {
  if (!vertices_.empty() && (texture != batchTexture_ || blend != batchBlend_ || !(program == batchProgram_)))
    Flush();
  if (vertices_.size() >= static_cast<size_t>(kMaxQuads) * 4) Flush();
  batchTexture_ = texture;
  batchBlend_ = blend;
  batchProgram_ = program;
}

// Premultiplied takes the source colour as already scaled by its alpha; the other two scale it
// here. For a source value of 0.8 with alpha 0.5 over 0.4, Straight gives 0.4 + 0.2 = 0.6 and
// Additive gives 0.4 + 0.4 = 0.8.
void Renderer::ApplyBlend(BlendMode blend) {
  glEnable(GL_BLEND);
  switch (blend) {
    case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendMode::Straight: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendMode::Additive: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
  }
}

void Renderer::PushQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                        RgbaColor c, unsigned texture, BlendMode blend) {
  Batch(texture, blend, ColorProgram{});
  // The corners go round the rectangle, as the shared index pattern needs; another order would
  // make the two triangles overlap and leave a gap.
  vertices_.push_back({x0, y0, u0, v0, c.r, c.g, c.b, c.a});
  vertices_.push_back({x1, y0, u1, v0, c.r, c.g, c.b, c.a});
  vertices_.push_back({x1, y1, u1, v1, c.r, c.g, c.b, c.a});
  vertices_.push_back({x0, y1, u0, v1, c.r, c.g, c.b, c.a});
}

unsigned Renderer::CreateTexture(int width, int height, const uint8_t* rgba) {
  if (!program_ || width <= 0 || height <= 0) return 0;
  Flush();
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A null rgba allocates the storage with undefined contents, which is how RenderTarget uses it;
  // such a texture needs clearing or full painting before it is shown.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return tex;
}

void Renderer::UpdateTexture(unsigned texture, int width, int height, const uint8_t* rgba) {
  if (!program_ || !texture) return;
  // Queued quads using this texture must sample the old pixels, so they are drawn before the
  // upload. The image is specified anew, so its size may differ from before.
  Flush();
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void Renderer::DeleteTexture(unsigned texture) {
  if (!program_ || !texture) return;
  // Quads in the batch may still refer to this texture, so they are drawn while it exists.
  Flush();
  GLuint t = texture;
  glDeleteTextures(1, &t);
}

void Renderer::DrawQuad(const QuadCorners& q, unsigned texture, RgbaColor c, BlendMode blend) {
  DrawQuad(q, texture, c, blend, ColorProgram{});
}

void Renderer::DrawQuad(const QuadCorners& q, unsigned texture, RgbaColor c, BlendMode blend,
                        const ColorProgram& program) {
  if (!program_ || !texture) return;
  Batch(texture, blend, program);
  // Corners are taken in the order given and must run round the quad, because they are joined as
  // triangles 0-1-2 and 0-2-3.
  for (int i = 0; i < 4; ++i) vertices_.push_back({q.x[i], q.y[i], q.u[i], q.v[i], c.r, c.g, c.b, c.a});
}

void Renderer::FillRect(float x, float y, float w, float h, RgbaColor color, BlendMode blend) {
  // Written as a negated comparison so that NaN sizes are rejected along with zero and negative
  // ones.
  if (!program_ || !(w > 0) || !(h > 0)) return;
  PushQuad(x, y, x + w, y + h, 0, 0, 1, 1, color, whiteTexture_, blend);
}

// Draws the whole batch with one call, using the state Batch recorded and the projection in force
// now, so a caller changing the projection has to flush beforehand. An empty batch costs nothing
// and is not counted.
void Renderer::Flush() {
  if (vertices_.empty() || !program_) return;
  // If the colour program is not available, the quads are drawn with the plain one instead of
  // being dropped.
  const bool color = batchProgram_.enabled && colorProgram_;
  if (color) {
    glUseProgram(colorProgram_);
    glUniformMatrix4fv(locColorProjection_, 1, GL_FALSE, projection_);
    glUniform1i(locColorTexture_, 0);
    glUniform1i(locColorType_, batchProgram_.type);
    glUniform1i(locColorClear_, batchProgram_.clear);
    glUniform4fv(locUniColor_, 1, batchProgram_.color);
  } else {
    glUseProgram(program_);
    glUniformMatrix4fv(locProjection_, 1, GL_FALSE, projection_);
    glUniform1i(locTexture_, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  ApplyBlend(batchBlend_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, vertices_.size() * sizeof(Vertex), vertices_.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(2);
  // With a buffer bound to GL_ARRAY_BUFFER, the last argument is a byte offset into it, not an
  // address.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  if (color) {
    // The colour program uses slots 0 and 2 only, so the array left enabled in slot 1 by a plain
    // draw is switched off.
    glDisableVertexAttribArray(1);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  } else {
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
  }
  // Four vertices make six indices: 12 vertices are 3 quads and 18 indices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  vertices_.clear();
}

// Finds the largest centred rectangle with the design's proportions. If the design were 800 x 600,
// a 1920 x 1080 drawable would compare 1920 * 600 with 1080 * 800, find itself wider, and get a
// 1440 x 1080 rectangle at x = 240. An empty drawable returns the default rectangle.
ViewportRect FitDesignViewport(int drawableWidth, int drawableHeight) {
  ViewportRect r;
  if (drawableWidth <= 0 || drawableHeight <= 0) return r;
  // 64-bit products keep the cross-multiplication from overflowing for large drawables.
  const int64_t w = drawableWidth, h = drawableHeight;
  if (w * kDesignHeight > h * kDesignWidth) {  // wider than the design: bars left and right
    r.h = drawableHeight;
    // Adding half the divisor rounds to the nearest pixel instead of down.
    r.w = static_cast<int>((h * kDesignWidth + kDesignHeight / 2) / kDesignHeight);
  } else {  // taller (or exact): bars above and below
    r.w = drawableWidth;
    r.h = static_cast<int>((w * kDesignHeight + kDesignWidth / 2) / kDesignWidth);
  }
  // A very thin drawable can round to 0, so each side is kept at one pixel or more.
  r.w = std::max(1, std::min(r.w, drawableWidth));
  r.h = std::max(1, std::min(r.h, drawableHeight));
  r.x = (drawableWidth - r.w) / 2;
  r.y = (drawableHeight - r.h) / 2;
  return r;
}

// Finishes the frame: remaining quads go to their target first, then the screen texture is drawn
// into the window's framebuffer 0. Swapping the window's buffers is left to the caller.
void Renderer::Present(int drawableWidth, int drawableHeight) {
  Flush();
  if (targetFbo_) PopTarget();
  // An active scissor would also cut the clear of the window and the final quad.
  if (scissorOn_) DisableScissor();
  // Taken before the final quad is flushed, so that draw is not part of the reported count.
  drawCallsLastFrame_ = drawCalls_;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableWidth, drawableHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The screen target covers the design space exactly: one quad with its texture, drawn into the
  // letterboxed viewport; the cleared rest of the drawable stays as black bars.
  const ViewportRect vp = FitDesignViewport(drawableWidth, drawableHeight);
  glViewport(vp.x, vp.y, vp.w, vp.h);
  glDisable(GL_BLEND);
  PushQuad(0, 0, kDesignWidth, kDesignHeight, 0, 0, 1, 1, RgbaColor{}, screenTexture_, BlendMode::Straight);
  float design[16];
  std::copy(projection_, projection_ + 16, design);
  SetProjection(kDesignWidth, kDesignHeight);
  Flush();
  std::copy(design, design + 16, projection_);
  // Drawing that comes after Present goes into the screen target again, not into the window.
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  glViewport(0, 0, kDesignWidth, kDesignHeight);
}

// Copies the window's framebuffer with the top row first. Queued quads are not flushed, so it
// shows what Present last drew, and it should run before the buffers are swapped, since a swap can
// leave the back buffer undefined.
bool Renderer::ReadWindow(int drawableWidth, int drawableHeight, std::vector<uint8_t>* rgba) {
  if (!program_ || drawableWidth <= 0 || drawableHeight <= 0) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const size_t row = static_cast<size_t>(drawableWidth) * 4;
  std::vector<uint8_t> raw(row * static_cast<size_t>(drawableHeight));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, drawableWidth, drawableHeight, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba->resize(raw.size());
  // For a height of 3, output row 0 comes from raw row 2, row 1 from row 1 and row 2 from row 0.
  for (int y = 0; y < drawableHeight; ++y)  // GL rows start at the bottom
    std::copy(raw.begin() + static_cast<ptrdiff_t>((drawableHeight - 1 - y) * row),
              raw.begin() + static_cast<ptrdiff_t>((drawableHeight - y) * row),
              rgba->begin() + static_cast<ptrdiff_t>(y * row));
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_ ? targetFbo_ : screenFbo_);
  return glGetError() == GL_NO_ERROR;
}

bool Renderer::ReadScreen(std::vector<uint8_t>* rgba) {
  if (!program_) return false;
  // Pending quads are drawn into the target they were meant for before the binding changes, so the
  // result includes those queued for the screen.
  Flush();
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  std::vector<uint8_t> raw(static_cast<size_t>(kDesignWidth) * kDesignHeight * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kDesignWidth, kDesignHeight, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba->resize(raw.size());
  const size_t row = static_cast<size_t>(kDesignWidth) * 4;
  for (int y = 0; y < kDesignHeight; ++y)  // GL rows start at the bottom
    std::copy(raw.begin() + (kDesignHeight - 1 - y) * row, raw.begin() + (kDesignHeight - y) * row,
              rgba->begin() + y * row);
  // The screen target is already bound, so a rebind is needed only when an off-screen target was
  // active.
  if (targetFbo_) glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
  return glGetError() == GL_NO_ERROR;
}

#include "platform/RendererAccess.h"

namespace {
// A borrowed pointer, not an owner: it has to be set to null or replaced before the renderer it
// names is destroyed, because RenderTarget's destructor calls through it.
Renderer* g_currentRenderer = nullptr;
}
Renderer* CurrentRenderer() { return g_currentRenderer; }
void SetCurrentRenderer(Renderer* renderer) { g_currentRenderer = renderer; }
