#include "battle/BattleEngine.h"

#include <cstdio>

CBattleEngine g_BattleEngine;

namespace {
const char* const kDifficultyNames[3] = {"easy", "normal", "hard"};
}

void CBattleEngine::Reset() { *this = CBattleEngine{}; }
bool CBattleEngine::Init() { return true; }
void CBattleEngine::Process() { ++frames; }
int CBattleEngine::PickTarget(int) { return 0; }
void CBattleEngine::ToggleSpeed() {}
int CBattleEngine::ToggleAuto() { return BEXIT_NONE; }
void CBattleEngine::SetPaused(bool p) { paused = p ? 1 : 0; }
int CBattleEngine::RequestFormation(int) { return 0; }
int CBattleEngine::Continue() { return exitCode; }
int CBattleEngine::ResultButton(int) { return exitCode; }
void CBattleEngine::ToggleSkipResult() {}
int CBattleEngine::Quit() { return BEXIT_LOBBY; }
void CBattleEngine::ComboTouch() {}
bool CBattleEngine::ControlEnabled(int) const { return true; }
bool CBattleEngine::InBattle(int) const { return false; }

void MakeStageFilePath(char* out, int size, int difficulty, int page, int stage) {
  if (difficulty < 0 || difficulty > 2) difficulty = 0;
  std::snprintf(out, static_cast<size_t>(size), "battledata/world%d/%s/%d.btl", page + 1, kDifficultyNames[difficulty], stage);
}
