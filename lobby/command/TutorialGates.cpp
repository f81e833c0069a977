// Where the lobby tutorial narrows the player's choices; the script engine that drives it plugs in
// through SetLobbyScriptHooks.
#include "lobby/command/CommandCenter.h"

namespace {
int (*g_ScriptState)() = nullptr;
void (*g_ScriptAdvance)() = nullptr;
int State() { return g_ScriptState ? g_ScriptState() : 0; }
}  // namespace

void SetLobbyScriptHooks(int (*state)(), void (*advance)()) {
  g_ScriptState = state;
  g_ScriptAdvance = advance;
}

bool LobbyTutorialAllowsSlot(int slot) {
  switch (State()) {
    case 7: return slot == 3;
    case 8: return slot == 4;
    default: return true;
  }
}

bool LobbyTutorialAllowsRow(int row) {
  switch (State()) {
    case 3: return row == 0;
    case 4: return row == 3;
    default: return true;
  }
}

void AdvanceLobbyTutorial() {
  const int s = State();
  if (g_ScriptAdvance && (s == 3 || s == 4 || s == 7 || s == 8)) g_ScriptAdvance();
}
