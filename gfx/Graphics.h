#pragma once
// The immediate-mode drawing layer over the renderer. Screen coordinates: origin top-left, y down.
class Renderer;

class Graphics {
 public:
  Graphics();
  // Solid rectangle; each channel modulo 256, colour premultiplied by alpha.
  void FillRect(int x, int y, int w, int h, int r, int g, int b, int a);
  void FillRectAlpha(int x, int y, int w, int h, int r, int g, int b, int a) { FillRect(x, y, w, h, r, g, b, a); }

  // Render-target loss and rebuild around a pause.
  void Pause();
  void Resume();
  // Releases and re-creates the 800 x 480 off-screen render target.
  void RebuildBackBuffer();
};

extern Graphics* g_Grp;
