#pragma once
// A button's picture with its pressed frame, in one call.
#include "gfx/UICtrl.h"

inline void SetButtonFrames(CUICtrl* ui, int id, int slot, int frame, int pressed) {
  const int frames[2] = {frame, pressed};
  ui->SetImage(id, slot, frames, 2);
}
