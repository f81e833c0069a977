/*
 * Loads single pictures and sprite sheets with their frame lists, answers questions about frames,
 * and passes finished draws to the renderer. Each sprite slot owns its frame array and one Sprite
 * per frame, while the sheet texture is shared between them. The queries go through GetFrame,
 * which does the bounds checks. Pause and Resume only record back buffer states in globals;
 * RebuildBackBuffer does the actual re-creation.
 */
#include "gfx/Graphics.h"

#include <string>

#include "data/DataFileCtrl.h"
#include "gfx/AniFormat.h"
#include "gfx/GraphicsDraw.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/RendererAccess.h"
#include "core/FrameGlobals.h"

Graphics* g_Grp = nullptr;
Sprite* g_Image[kImageTableSize] = {};

uint8_t ClampAlpha(int alpha) { return static_cast<uint8_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha); }

SpriteDraw FrameDraw(const SpriteFrame& f) {
  SpriteDraw d;
  d.rectX = f.v[0];
  d.rectY = f.v[1];
  d.rectW = f.v[2];
  d.rectH = f.v[3];
  // The same anchor LoadSprite gives the frame's own sprite.
  d.anchorX = 0;
  d.anchorY = 1;
  d.blend = f.sprite ? f.sprite->blend : BlendMode::Straight;
  return d;
}

void SubmitDraw(const Sprite& sprite, SpriteDraw d, int flags, int value, int alpha) {
  Renderer* r = CurrentRenderer();
  if (!r) return;
  const ColorEffect e = MakeColorEffect(flags, value, alpha);
  if (e.program.enabled) {
    // With a colour program the vertex opacity stays full; for the colour type, alpha travels in
    // program.color[3], so it is not applied twice.
    d.opacity = 255;
    if (e.additive) d.blend = BlendMode::Additive;
  } else {
    d.opacity = ClampAlpha(alpha);
  }
  DrawSprite(*r, sprite, d, e.program);
}

Graphics::Graphics() {
  m_pBackBuffer = new BackBuffer();
  m_pBackBuffer->Create(kDesignWidth, kDesignHeight);
  g_bSetImgBuffer = true;
  SetPictures(this);
}

Graphics::~Graphics() {
  // Unregisters only itself, so a Graphics object registered later stays in place.
  if (&Pictures() == this) SetPictures(nullptr);
  for (int i = 0; i < kSpriteSlotCount; ++i) UnloadSprite(i);
  delete m_pBackBuffer;
}

// ---- loading

Sprite* Graphics::LoadImage(const char* name) {
  if (!name) return nullptr;
  const std::string path = std::string(name) + ".png";
  std::shared_ptr<Texture> tex = LoadTextureAsset(path);
  if (!tex) {
    LOG_DEBUG("GRP", "no image %s", path.c_str());
    return nullptr;
  }
  // The caller owns the new Sprite and gives it back through UnloadImage. The anchor is the
  // picture's centre.
  auto* s = new Sprite();
  s->texture = std::move(tex);
  s->SetRect(0, 0, s->texture->width, s->texture->height);
  s->anchorX = 0.5f;
  s->anchorY = 0.5f;
  return s;
}

void Graphics::UnloadImage(Sprite* sprite) { delete sprite; }

int Graphics::LoadSprite(int slot, const char* name) { return LoadSprite(slot, name, name); }

int Graphics::LoadSprite(int slot, const char* pngName, const char* aniName) {
  if (slot < 0 || slot >= kSpriteSlotCount || !pngName || !aniName) {
    LOG_DEBUG("GRP", "sprite slot %d refused for %s", slot, aniName ? aniName : "(null)");
    return 0;
  }
  // The slot is emptied before anything is read, so a failed load leaves it empty and not with its
  // old frames.
  UnloadSprite(slot);
  const std::string aniPath = std::string(aniName) + ".ani";
  DataFileCtrl reader;
  if (!reader.OpenReverseEndian(aniPath.c_str())) LOG_DEBUG("GRP", "no frame list %s", aniPath.c_str());
  const int n = reader.ReadShort();
  if (n <= 0) {
    if (n < 0) LOG_DEBUG("GRP", "negative frame count %d in %s", n, aniPath.c_str());
    return 0;
  }
  bool truncated = false;
  const std::vector<AniFrame> records = ReadAniFrames(reader, n, &truncated);
  if (truncated) LOG_DEBUG("GRP", "frame list %s holds fewer than %d frames", aniPath.c_str(), n);

  const std::string pngPath = std::string(pngName) + ".png";
  std::shared_ptr<Texture> tex = LoadTextureAsset(pngPath);
  // A missing sheet is not fatal: the frames are still built and the load returns 1, so size and
  // centre queries keep working.
  if (!tex && CurrentRenderer()) LOG_DEBUG("GRP", "no sheet picture %s", pngPath.c_str());

  SpriteSlot& s = m_Slot[slot];
  s.frames = new SpriteFrame[static_cast<size_t>(n)];
  for (int i = 0; i < n; ++i) {
    SpriteFrame& f = s.frames[i];
    for (int k = 0; k < 14; ++k) f.v[k] = records[static_cast<size_t>(i)].v[k];
    f.sprite = new Sprite();
    f.sprite->texture = tex;
    f.sprite->SetRect(f.v[0], f.v[1], f.v[2], f.v[3]);
    f.sprite->anchorX = 0;
    f.sprite->anchorY = 1;
  }
  s.count = static_cast<int16_t>(n);
  // Moved only after the loop, because each frame's sprite takes its own reference from tex.
  s.sheet = std::move(tex);
  return 1;
}

void Graphics::UnloadSprite(int slot) {
  if (slot < 0 || slot >= kSpriteSlotCount) return;
  SpriteSlot& s = m_Slot[slot];
  if (s.frames) {
    for (int i = 0; i < s.count; ++i) delete s.frames[i].sprite;
    delete[] s.frames;
  }
  // Clearing the pointer and the count makes a second unload harmless.
  s.frames = nullptr;
  s.count = 0;
  s.sheet.reset();
}

// ---- queries

const SpriteFrame* Graphics::GetFrame(int slot, int frame) const {
  if (slot < 0 || slot >= kSpriteSlotCount) return nullptr;
  const SpriteSlot& s = m_Slot[slot];
  // Gives nullptr for a bad slot, an empty slot or a bad frame, which the size and centre queries
  // turn into 0.
  if (!s.frames || frame < 0 || frame >= s.count || !s.frames[frame].sprite) return nullptr;
  return &s.frames[frame];
}

SpriteFrame* Graphics::Frame(int slot, int frame) { return const_cast<SpriteFrame*>(GetFrame(slot, frame)); }

int Graphics::GetSpriteCount(int slot) const {
  return (slot < 0 || slot >= kSpriteSlotCount) ? 0 : m_Slot[slot].count;
}
int Graphics::GetSpriteSizeX(int slot, int frame) const {
  const SpriteFrame* f = GetFrame(slot, frame);
  return f ? f->v[2] : 0;
}
int Graphics::GetSpriteSizeY(int slot, int frame) const {
  const SpriteFrame* f = GetFrame(slot, frame);
  return f ? f->v[3] : 0;
}
int Graphics::GetSpriteCenterX(int slot, int frame) const {
  const SpriteFrame* f = GetFrame(slot, frame);
  return f ? f->v[4] : 0;
}
int Graphics::GetSpriteCenterY(int slot, int frame) const {
  const SpriteFrame* f = GetFrame(slot, frame);
  return f ? f->v[5] : 0;
}
GrpPoint Graphics::GetSpritePos(int slot, int frame, float x, float y) const {
  const SpriteFrame* f = GetFrame(slot, frame);
  if (!f) return {};
  // Moves a position back by the frame's centre: x 400 with v[4] of 30 gives 370.
  return {x - f->v[4], y - f->v[5]};
}

// Cycles through -2, -1, 0, 1. Adding 4 keeps the remainder non-negative for a negative timer;
// timer 5 gives -1.
int Graphics::ShakeOffset() const { return (g_ProcTimer % 4 + 4) % 4 - 2; }

// ---- back buffer and pause

void Graphics::Pause() {
  // A second Pause does nothing, since the first has already cleared the flag.
  if (g_bSetImgBuffer) {
    g_ImgBuffState = 1;
    g_bSetImgBuffer = false;
  }
}

void Graphics::Resume() {
  // Acts only after a Pause, and leaves the flag cleared.
  if (!g_bSetImgBuffer) g_ImgBuffState = 2;
}

void Graphics::RebuildBackBuffer() {
  if (!m_pBackBuffer) return;
  // The old buffer is released first, as the same object is created anew at the design size.
  m_pBackBuffer->Release();
  m_pBackBuffer->Create(kDesignWidth, kDesignHeight);
}
