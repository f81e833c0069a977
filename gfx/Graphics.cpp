#include "gfx/Graphics.h"

#include "platform/Renderer.h"
#include "platform/RendererAccess.h"
#include "platform/Sprite.h"
#include "shell/ShellGlobals.h"

Graphics* g_Grp = nullptr;
Sprite* g_Image[kImageTableSize] = {};

Graphics::Graphics() {
  m_pBackBuffer = new BackBuffer();
  m_pBackBuffer->Create(kDesignWidth, kDesignHeight);
  g_bSetImgBuffer = true;
}

Graphics::~Graphics() {
  for (int i = 0; i < kSpriteSlotCount; ++i) UnloadSprite(i);
  delete m_pBackBuffer;
}

Sprite* Graphics::LoadImage(const char*) { return nullptr; }
void Graphics::UnloadImage(Sprite* sprite) { delete sprite; }
int Graphics::LoadSprite(int slot, const char* name) { return LoadSprite(slot, name, name); }
int Graphics::LoadSprite(int, const char*, const char*) { return 0; }
void Graphics::UnloadSprite(int) {}
int Graphics::GetSpriteCount(int) const { return 0; }
const SpriteFrame* Graphics::GetFrame(int, int) const { return nullptr; }
SpriteFrame* Graphics::Frame(int, int) { return nullptr; }
int Graphics::ShakeOffset() const { return 0; }
int Graphics::GetSpriteSizeX(int, int) const { return 0; }
int Graphics::GetSpriteSizeY(int, int) const { return 0; }
int Graphics::GetSpriteCenterX(int, int) const { return 0; }
int Graphics::GetSpriteCenterY(int, int) const { return 0; }
GrpPoint Graphics::GetSpritePos(int, int, float, float) const { return {}; }
void Graphics::SetAlignPos(Sprite*, int) {}

void Graphics::SpriteBlt(int, int, float, float, int) {}
void Graphics::SpriteBltH(int, int, float, float) {}
void Graphics::SpriteBlt2(int, int, int, int, int, int, int, int) {}
void Graphics::SpriteBlt3(int, int, int, int, float, float) {}
void Graphics::SpriteBlt3(int, int, int, int, float, float, int, int, int, int) {}
void Graphics::SpriteBlt4(int, int, int, int, int, int, int, int, int, int, int, int) {}
void Graphics::SpriteBlt4(int, int, int, int, int, int, int, int, float, float) {}
void Graphics::SpriteBlt5(int, int, int, int, float, int) {}
void Graphics::SpriteBlt6(int, int, int, int, int, int, int, float, int) {}
void Graphics::SpriteBltAdd(int, int, int, int, int, float, float, int, float) {}

void Graphics::DrawImage(Sprite*, int, int, int, int) {}
void Graphics::DrawImage2(Sprite*, int, int, int, int, int, int, int) {}
void Graphics::DrawImage3(Sprite*, int, int, float, float, int, int) {}
void Graphics::DrawImage3(Sprite*, int, int, float, float, int, int, int, int, int) {}
void Graphics::DrawImage4(Sprite*, int, int, int, int, int, int, int, int, int, int, int) {}

void Graphics::AddChild(int, int, int, int, int) {}
void Graphics::AddChild(int, int, int, int, int, int, int) {}
void Graphics::AddChild(int, int, int, int, int, int, int, int, int, int) {}
void Graphics::SetChildRotate(int, int, int, int, float) {}
void Graphics::SetChildRotate(int, int, int, int, float, int, int) {}
void Graphics::ResetChild(int, int) {}

void Graphics::CreateNumber(int, int, int, int, int) {}
void Graphics::DrawImageNumber(int, int, int, int, int) {}
int Graphics::DrawImageNumber(int, int, int x, int, int, int, int, float, float, int) { return x; }
void Graphics::DrawImageNumber2(int, int, int, int, int) {}
int Graphics::DrawImageNumber2(int, int, int x, int, int, int, int, float, float, int) { return x; }
const NumberFont* Graphics::GetNumberFont(int) const { return nullptr; }

void Graphics::FillRect(int x, int y, int w, int h, int r, int g, int b, int a) {
  Renderer* renderer = CurrentRenderer();
  if (!renderer) return;
  const int rr = r & 0xff, gg = g & 0xff, bb = b & 0xff, aa = a & 0xff;
  RgbaColor c{static_cast<uint8_t>(rr * aa / 255), static_cast<uint8_t>(gg * aa / 255),
              static_cast<uint8_t>(bb * aa / 255), static_cast<uint8_t>(aa)};
  renderer->FillRect(static_cast<float>(x), static_cast<float>(480 - y - h), static_cast<float>(w),
                     static_cast<float>(h), c, BlendMode::Premultiplied);
}
void Graphics::DrawRect(int, int, int, int, int, int, int, int) {}
void Graphics::DrawLine(int, int, int, int, int, int, int) {}
void Graphics::DrawBox(int, int, int, int, int, int, int, int) {}
void Graphics::DrawBox2(int, int, int, int, int, int, int, int, int) {}
void Graphics::SetClip(int, int, int, int) {}
void Graphics::EndClip() {}
void Graphics::SetAddGamma(Sprite*) {}
void Graphics::ResetAddGamma(Sprite*) {}

void Graphics::Pause() {
  if (g_bSetImgBuffer) {
    g_ImgBuffState = 1;
    g_bSetImgBuffer = false;
  }
}

void Graphics::Resume() {
  if (!g_bSetImgBuffer) g_ImgBuffState = 2;
}

void Graphics::RebuildBackBuffer() {
  if (!m_pBackBuffer) return;
  m_pBackBuffer->Release();
  m_pBackBuffer->Create(kDesignWidth, kDesignHeight);
}
