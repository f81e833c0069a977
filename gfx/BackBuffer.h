#pragma once
// The off-screen render target a screen draws a whole scene into, then shows transformed
// (moved, rotated, scaled, optionally through a colour effect).
#include <memory>

class Sprite;
class RenderTarget;

class BackBuffer {
 public:
  BackBuffer();
  ~BackBuffer();
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  // A w x h render texture (32-bit colour, linear filtering); position, rotation, scale and colour
  // fields return to neutral.
  void Create(int w, int h);
  // Releases the render texture (the fields are kept).
  void Release();
  bool IsValid() const;

  // Everything drawn until EndDraw goes into the texture, which starts transparent black.
  void StartDraw();
  // Stops drawing into the texture and draws it with its centre at (m_x, m_y) (screen coordinates),
  // rotated and scaled, through the colour effect when m_ColorFlags is not 0.
  void EndDraw();
  void SetPosition(float x, float y) { m_x = x; m_y = y; }
  void SetRotate(float angle) { m_Rotate = angle; }
  void SetScale(float sx, float sy) { m_ScaleX = sx; m_ScaleY = sy; }

  float m_x = 0, m_y = 0;  // screen coordinates of the centre
  float m_Rotate = 0;      // degrees
  float m_ScaleX = 1, m_ScaleY = 1;
  int m_ColorFlags = 0;  // same words as the frame draws; 0 = none
  int m_ColorValue = 0;

 private:
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<Sprite> sprite_;
  bool drawing_ = false;
};
