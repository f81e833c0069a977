#include "platform/Sprite.h"

#include <algorithm>

#include "platform/RendererAccess.h"

Texture::~Texture() {
  if (Renderer* r = CurrentRenderer()) r->DeleteTexture(id);
}

Sprite::~Sprite() {
  RemoveAllChildren();
  if (parent_) parent_->RemoveChild(this);
}

void Sprite::AddChild(Sprite* child, int zOrder) {
  if (!child || child == this) return;
  if (child->parent_) child->parent_->RemoveChild(child);
  child->z = zOrder;
  child->parent_ = this;
  auto it = std::upper_bound(children_.begin(), children_.end(), zOrder,
                             [](int zz, const Sprite* s) { return zz < s->z; });
  children_.insert(it, child);
}

void Sprite::RemoveChild(Sprite* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  (*it)->parent_ = nullptr;
  children_.erase(it);
}

void Sprite::RemoveAllChildren() {
  for (Sprite* c : children_) c->parent_ = nullptr;
  children_.clear();
}

std::shared_ptr<Texture> LoadTextureAsset(const std::string&) { return nullptr; }
bool LoadImageAssetRgba(const std::string&, std::vector<uint8_t>*, int*, int*) { return false; }
void DrawSprite(Renderer&, const Sprite&, const ColorProgram&) {}
