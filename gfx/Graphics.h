#pragma once
// The immediate-mode drawing layer. Screens call it in painter's order from their Draw; each call
// draws at once and leaves nothing behind. Screen coordinates: origin top-left of the 800 x 480
// screen, y down. Without a renderer (logic-only runs) every draw does nothing.
//
// Pictures are either sprite sheets loaded into one of the 500 slots and cut into frames by their
// frame list (".ani"), or loose images (Sprite*) owned by the caller. Flip arguments: bit 0x1 mirrors
// horizontally, bit 0x10 vertically. Colour-effect words: 0x1000 grey; 0x1 | 0x10 | 0x100 | 0x10000 |
// 0x100000 together negative; any of 0x1 red, 0x10 green, 0x100 blue, 0x10000000 solid: colour with
// the colour value; 0x1000000 additive blending for this draw. Alignment codes of loose images:
// 0 top-left, 1 top-centre, 2 top-right, 3 middle-left, 4 centre, 5 middle-right, 6 bottom-left,
// 7 bottom-centre, 8 bottom-right; above 8 keeps the anchor.
#include <cstdint>
#include <memory>

#include "core/Presentation.h"
#include "gfx/BackBuffer.h"

class Sprite;
struct Texture;

constexpr int kSpriteSlotCount = 500;
constexpr int kNumberFontCount = 30;
constexpr int kNumberGlyphMax = 48;  // digits and separators of one drawn number
constexpr int kImageTableSize = 83;
constexpr int kPivotUnset = 1779;

// One frame of a sheet: fourteen values from the frame list, then its sprite.
struct SpriteFrame {
  int16_t v[14] = {};  // src x, src y, w, h, hot x, hot y, pivot dx, pivot dy, A1, A2, B1..B4
  Sprite* sprite = nullptr;
};

struct SpriteSlot {
  int16_t count = 0;  // 0 = empty
  SpriteFrame* frames = nullptr;
  std::shared_ptr<Texture> sheet;  // the sheet texture (shared with the frame sprites)
};

struct NumberFont {
  int16_t slot = 0;
  int16_t first = 0;    // digit d is frame first + d, the separator first + 10
  int16_t advance = -1; // -1: advance by each glyph's width
  int16_t vAlign = 0;   // 0 centred on y, 1 top at y, 2 bottom at y, other: hot spot at y
};

struct GrpPoint {
  float x = 0, y = 0;
};

// The drawing layer is also the rules' picture loader (core/Presentation.h): the newest one installs
// itself there when created and leaves when destroyed.
class Graphics : public IPictures {
 public:
  Graphics();
  ~Graphics() override;
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // ---- loading and queries
  Sprite* LoadImage(const char* name) override;  // "name.png", linear filtering; nullptr when missing
  void UnloadImage(Sprite* sprite) override;
  int LoadSprite(int slot, const char* name) override;
  int LoadSprite(int slot, const char* pngName, const char* aniName) override;
  void UnloadSprite(int slot) override;
  int GetSpriteCount(int slot) const;
  int GetSpriteSizeX(int slot, int frame) const;
  int GetSpriteSizeY(int slot, int frame) const;
  int GetSpriteCenterX(int slot, int frame) const;
  int GetSpriteCenterY(int slot, int frame) const;
  GrpPoint GetSpritePos(int slot, int frame, float x, float y) const;
  void SetAlignPos(Sprite* sprite, int align);
  // The frame record, or nullptr for a bad slot or frame.
  const SpriteFrame* GetFrame(int slot, int frame) const;

  // ---- frame draws
  void SpriteBlt(int slot, int frame, float x, float y, int flags = 0);
  void SpriteBltH(int slot, int frame, float x, float y);
  void SpriteBlt2(int slot, int frame, int x, int y, int alpha, int colorFlags, int colorValue, int flip);
  void SpriteBlt3(int slot, int frame, int x, int y, float sx, float sy);
  void SpriteBlt3(int slot, int frame, int x, int y, float sx, float sy, int alpha, int colorFlags, int colorValue,
                  int flip);
  void SpriteBlt4(int slot, int frame, int x, int y, int subX, int subY, int w, int h, int alpha, int colorFlags,
                  int colorValue, int flip);
  void SpriteBlt4(int slot, int frame, int x, int y, int subX, int subY, int w, int h, float sx, float sy);
  void SpriteBlt5(int slot, int frame, int x, int y, float angle, int flip);
  void SpriteBlt6(int slot, int frame, int x, int y, int alpha, int colorFlags, int colorValue, float angle,
                  int flip);
  void SpriteBltAdd(int slot, int frame, int x, int y, int flip, float sx, float sy, int alpha, float angle);

  // ---- loose-image draws (a null sprite draws nothing)
  void DrawImage(Sprite* sprite, int x, int y, int flip, int align);
  void DrawImage2(Sprite* sprite, int x, int y, int alpha, int colorFlags, int colorValue, int flip, int align);
  void DrawImage3(Sprite* sprite, int x, int y, float sx, float sy, int flip, int align);
  void DrawImage3(Sprite* sprite, int x, int y, float sx, float sy, int alpha, int colorFlags, int colorValue,
                  int flip, int align);
  void DrawImage4(Sprite* sprite, int x, int y, int subX, int subY, int w, int h, int alpha, int colorFlags,
                  int colorValue, int flip, int align);

  // ---- composite frames (a frame's sprite drawn as a child of another frame's sprite)
  void AddChild(int pSlot, int pFrame, int cSlot, int cFrame, int z);
  void AddChild(int pSlot, int pFrame, int cSlot, int cFrame, int z, int dx, int dy);
  void AddChild(int pSlot, int pFrame, int cSlot, int cFrame, int z, int dx, int dy, int angle, int alpha,
                int mirror);
  void SetChildRotate(int pSlot, int pFrame, int cSlot, int cFrame, float angle);
  void SetChildRotate(int pSlot, int pFrame, int cSlot, int cFrame, float angle, int dx, int dy);
  void ResetChild(int slot, int frame);
  // Composite frames keep no per-parent, movement, rotation or sub-animation state between draws,
  // so these resets have nothing to clear.
  void ResetChild(int /*slot*/) {}
  void ResetParentsInfo() {}
  void ResetSubMoveInfo() {}
  void ResetRotateInfo() {}
  void ResetAniSubInfo() {}

  // ---- numbers
  void CreateNumber(int index, int slot, int firstFrame, int fixedAdvance, int vAlign);
  void DrawImageNumber(int index, int value, int x, int y, int align);
  // Returns the x where the number ends.
  int DrawImageNumber(int index, int value, int x, int y, int alpha, int colorFlags, int colorValue, float sx,
                      float sy, int align);
  void DrawImageNumber2(int index, int value, int x, int y, int align);
  int DrawImageNumber2(int index, int value, int x, int y, int alpha, int colorFlags, int colorValue, float sx,
                       float sy, int align);
  void SetFillZeroNumber(int n) { m_FillZero = n; }
  void SetComma(int dx, int dy) { m_bComma = 1; m_CommaX = dx; m_CommaY = dy; }
  int GetFrontNumberPos() const { return m_NumberFront; }
  int GetBackNumberPos() const { return m_NumberBack; }
  const NumberFont* GetNumberFont(int index) const;

  // ---- primitives
  // Solid rectangle; each channel modulo 256, colour premultiplied by alpha.
  void FillRect(int x, int y, int w, int h, int r, int g, int b, int a);
  void FillRectAlpha(int x, int y, int w, int h, int r, int g, int b, int a) { FillRect(x, y, w, h, r, g, b, a); }
  void DrawRect(int x, int y, int w, int h, int r, int g, int b) { DrawRect(x, y, w, h, r, g, b, 2); }
  void DrawRect(int x, int y, int w, int h, int r, int g, int b, int width);
  void DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b);
  void DrawBox(int slot, int firstFrame, int x, int y, int w, int h, int tileW, int tileH);
  void DrawBox2(int slot, int firstFrame, int x, int y, int w, int h, int tileW, int tileH, int tint);

  // ---- clipping (one at a time; every SetClip is closed by EndClip in the same frame)
  void SetClip(int x, int y, int w, int h);
  void EndClip();

  // ---- blending of a sprite: additive (source alpha, one) until reset
  void SetAddGamma(Sprite* sprite);
  void ResetAddGamma(Sprite* sprite);

  // ---- render-target loss and rebuild around a pause
  void Pause();
  void Resume();
  // Releases and re-creates the 800 x 480 off-screen render target.
  void RebuildBackBuffer();

  // Per-draw state that callers set directly.
  int m_NextRotate = 0;           // degrees; used and cleared by the next rotating frame draw
  int m_PivotX = kPivotUnset;     // rotation pivot override (kPivotUnset = none)
  int m_PivotY = kPivotUnset;
  int m_ShakeType = 0;            // 0 none, 1 horizontal, 2 vertical
  BackBuffer* m_pBackBuffer = nullptr;
  int m_Clip[4] = {-1, -1, -1, -1};

 private:
  SpriteFrame* Frame(int slot, int frame);
  int ShakeOffset() const;
  // The glyph codes of the next number (room for kNumberGlyphMax), taking the one-shot zero-fill and
  // separator settings; nullptr (and a debug line) for a bad font index.
  const NumberFont* TakeNumberGlyphs(int index, int value, int* glyphs, int* count, int* commaDx, int* commaDy);
  // A sheet font's advance for glyph g, and where its frame sits relative to the pen position.
  int GlyphAdvance(const NumberFont& font, int g) const;
  void GlyphOffset(const NumberFont& font, int frame, int* dx, int* dy) const;
  // The frame to draw (nullptr when there is none or nothing to draw on), with the position moved
  // by the current shake.
  const SpriteFrame* FrameToDraw(int slot, int frame, float* x, float* y);
  const SpriteFrame* FrameToDraw(int slot, int frame, int* x, int* y);

  SpriteSlot m_Slot[kSpriteSlotCount];
  NumberFont m_Number[kNumberFontCount];
  uint8_t m_bComma = 0;
  int m_FillZero = 0;
  int m_CommaX = 0, m_CommaY = 0;
  int m_NumberBack = 0, m_NumberFront = 0;
  int m_SaveBlendSrc = 1, m_SaveBlendDst = 0;  // blend of the sprite before SetAddGamma (1: normal)
};

extern Graphics* g_Grp;
// Loose images shared between screens (entries owned by whoever loads them).
extern Sprite* g_Image[kImageTableSize];
