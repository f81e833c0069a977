#pragma once
// Shared pieces of the drawing layer's implementation files.
#include "gfx/ColorEffect.h"
#include "gfx/Graphics.h"
#include "platform/Sprite.h"

constexpr float kScreenH = 480.0f;

// A draw of a frame's sprite at neutral settings: the frame's rectangle, top-left anchor, the
// sprite's own blend.
SpriteDraw FrameDraw(const SpriteFrame& f);
// Draws with the colour effect (flags 0: opacity alpha, the draw's own blend).
void SubmitDraw(const Sprite& sprite, SpriteDraw d, int flags, int value, int alpha);
uint8_t ClampAlpha(int alpha);
