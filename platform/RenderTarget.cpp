#include "platform/RenderTarget.h"

#include "platform/Sprite.h"

RenderTarget::~RenderTarget() = default;
bool RenderTarget::Create(int, int) { return false; }
