#pragma once
// A drawable picture node: a rectangle of a shared texture with anchor, position, flip, scale,
// rotation, opacity, blend and child nodes. Positions are in the design space (origin bottom-left,
// y up); a child's position is in its parent's node space (origin at the parent's bottom-left corner,
// unscaled pixels). Sprites are built once at load and reused for every draw.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Renderer.h"

// A GL texture shared by every sprite cut from it; deleted when the last holder lets go.
struct Texture {
  unsigned id = 0;
  int width = 0, height = 0;
  Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();
};

// Loads an asset PNG (relative path, extension included) into a texture. nullptr when the file is
// missing or unreadable, or when there is no renderer; the reason goes to the debug log.
std::shared_ptr<Texture> LoadTextureAsset(const std::string& relativePath);
// Decodes an asset PNG into RGBA rows (top row first) through DecodePng: a damaged or oversized
// picture is a missing one (false, with the same debug line and the reason).
bool LoadImageAssetRgba(const std::string& relativePath, std::vector<uint8_t>* rgba, int* width, int* height);

class Sprite {
 public:
  Sprite() = default;
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;
  ~Sprite();

  std::shared_ptr<Texture> texture;
  int rectX = 0, rectY = 0, rectW = 0, rectH = 0;  // texture pixels, top-left origin
  float anchorX = 0, anchorY = 0;                  // fraction of the rectangle, y up (0, 0 = bottom-left)
  float x = 0, y = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;  // degrees, clockwise on screen
  uint8_t opacity = 255;
  bool flipX = false, flipY = false;
  BlendMode blend = BlendMode::Straight;
  int z = 0;

  void SetRect(int rx, int ry, int rw, int rh) { rectX = rx; rectY = ry; rectW = rw; rectH = rh; }
  // Children are not owned; they are drawn with the parent, ordered by z (ties keep insertion order).
  void AddChild(Sprite* child, int zOrder);
  void RemoveChild(Sprite* child);
  void RemoveAllChildren();
  Sprite* Parent() const { return parent_; }
  const std::vector<Sprite*>& Children() const { return children_; }

 private:
  Sprite* parent_ = nullptr;
  std::vector<Sprite*> children_;
};

// The properties of one draw of a sprite, taken in place of the sprite's own (its children still
// use theirs), so a sprite shared by many draws in one frame is never changed by drawing.
struct SpriteDraw {
  int rectX = 0, rectY = 0, rectW = 0, rectH = 0;
  float anchorX = 0, anchorY = 0;
  float x = 0, y = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  uint8_t opacity = 255;
  bool flipX = false, flipY = false;
  BlendMode blend = BlendMode::Straight;
};
// The sprite's own properties as a SpriteDraw.
SpriteDraw SpriteDrawOf(const Sprite& sprite);

// Draws the sprite and its children at once (children with z < 0 below it, the others above, all
// with the plain program and their own properties, placed in the parent's node space).
void DrawSprite(Renderer& renderer, const Sprite& sprite, const SpriteDraw& draw, const ColorProgram& program);
