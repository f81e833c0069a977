#include "battle/UnitCtrl.h"

CUnitCtrl* g_UnitCtrl = nullptr;

CUnitCtrl::CUnitCtrl() {
  Init();  // every battle slot starts empty (id -1)
}
