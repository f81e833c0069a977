#pragma once
// The renderer of the running application, for the drawing layer. nullptr when there is none
// (pure logic tests), in which case drawing does nothing.
class Renderer;
Renderer* CurrentRenderer();
void SetCurrentRenderer(Renderer* renderer);
