#include "shell/ModuleReset.h"

#include "battle/RulesReset.h"
#include "core/FrameGlobals.h"
#include "gfx/PopupCtrl.h"
#include "lobby/Lobby.h"
#include "save/DayChange.h"
#include "shell/GameTimers.h"
#include "shell/LoadManager.h"
#include "shell/MainFrame.h"

void ResetModuleState() {
  delete g_Proc;
  g_Proc = nullptr;
  // Popups left open must not take the next run's touches.
  delete g_PopupCtrl;
  g_PopupCtrl = nullptr;
  SetScreenFactory(nullptr);
  ResetDirectorForTests();
  ResetRulesState();
  RefillDailyTickets();
  ResetLobbyGlobals();
  ResetGameTimers();
}
