#include "gfx/BackBuffer.h"

#include "platform/RenderTarget.h"
#include "platform/Sprite.h"

BackBuffer::BackBuffer() = default;
BackBuffer::~BackBuffer() = default;
void BackBuffer::Create(int, int) {}
void BackBuffer::Release() {}
bool BackBuffer::IsValid() const { return target_ != nullptr; }
void BackBuffer::StartDraw() {}
void BackBuffer::EndDraw() {}
