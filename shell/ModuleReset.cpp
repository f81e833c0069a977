#include "shell/ModuleReset.h"

#include "battle/RulesReset.h"
#include "core/FrameGlobals.h"
#include "gfx/PopupCtrl.h"
#include "lobby/Lobby.h"
#include "save/DayChange.h"
#include "shell/Bridge.h"
#include "shell/EditBox.h"
#include "shell/GameTimers.h"
#include "shell/HttpCtrl2.h"
#include "shell/LoadManager.h"
#include "shell/MainFrame.h"

void ResetModuleState() {
  delete g_Proc;
  g_Proc = nullptr;
  // Popups left open must not take the next run's touches.
  delete g_PopupCtrl;
  g_PopupCtrl = nullptr;
  // The account client and the host services' state start over with the module.
  delete g_HttpCtrl;
  g_HttpCtrl = nullptr;
  ResetBannerState();
  PrepareEditBox();
  SetScreenFactory(nullptr);
  ResetDirectorForTests();
  ResetRulesState();
  RefillDailyTickets();
  ResetLobbyGlobals();
  ResetGameTimers();
}
