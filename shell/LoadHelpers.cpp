/*
 * Wraps the picture loader so that refilling a loose picture's place first unloads what it held.
 */
#include "shell/LoadHelpers.h"

#include <cstdio>

#include "core/Presentation.h"

void LoadSheet(int slot, const char* name) { Pictures().LoadSprite(slot, name); }

void ReplaceImage(Sprite** slot, const char* name) {
  DropImage(slot);
  *slot = Pictures().LoadImage(name);
}

void ReplaceImageRun(Sprite** images, const char* pattern, int first, int last) {
  char name[64];
  // Both ends are included: first 1 and last 3 fill images[0] to images[2].
  for (int n = first; n <= last; ++n) {
    std::snprintf(name, sizeof name, pattern, n);
    ReplaceImage(&images[n - first], name);
  }
}

void DropImage(Sprite** slot) {
  if (*slot) Pictures().UnloadImage(*slot);
  *slot = nullptr;
}
