#pragma once
// The training ground (mode 108): enhance, promote, combine and transcend, each in its popup with
// a target and a material picked from the roster list, the start with its checks, and the effect
// sequence that shows the result.
#include "lobby/command/CommandCenter.h"

struct LobbyScreen;

namespace training_ctrl {
constexpr int kOperationFirst = 326;  // 326 enhance, 327 promote, 328 combine, 329 transcend
constexpr int kStart = 333;
constexpr int kTarget = 334;
constexpr int kMaterial = 335;
}  // namespace training_ctrl

struct TrainingState {
  bool popup = false;
  int kind = 0;
  int target = -1;
  int material = -1;
  int picking = 0;  // 0 the target, 1 the material
  RosterList list;  // the pick list
  bool running = false;
  int phase = 0;
  int counter = 0;
  int alpha = 0;
  int slide = 0;
  bool success = true;
  bool applied = false;
  const char* resultNotice = nullptr;
};

extern const LobbyScreen kTrainingScreen;
