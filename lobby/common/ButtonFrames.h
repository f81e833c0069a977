#pragma once
// A button's picture with its pressed frame, in one call.
#include "gfx/UICtrl.h"

inline void SetButtonFrames(CUICtrl* ui, int id, int slot, int frame, int pressed) {
  const int frames[2] = {frame, pressed};
  ui->SetImage(id, slot, frames, 2);
}

// Moves a control only when it is not there yet (a move is logged).
inline void KeepAt(CUICtrl* ui, int id, float x, float y) {
  float cx = 0, cy = 0;
  ui->GetPos(id, &cx, &cy);
  if (cx != x || cy != y) ui->SetPos(id, x, y);
}
