// Runs the town's tutorial script and finishes it: once its last block is done (the gate it set
// was passed and nothing waits), the script is freed, the summon goes back to chance and the
// switches and data are kept.
#include "lobby/tutorial/LobbyTutorial.h"

#include "battle/BattleScript.h"
#include "core/Presentation.h"
#include "gfx/Graphics.h"
#include "lobby/command/CommandCenter.h"
#include "platform/Log.h"
#include "save/FileManager.h"
#include "save/Profile.h"
#include "save/SummonRules.h"

namespace {
constexpr const char* kTownScript = "battledata/lobby/lobby_short.sct";
constexpr int kDialogImage = 60;  // "common/dialog"
bool g_Running = false;

// The screens that narrow their choices ask for the script's event value, and a choice they accept
// answers that event.
int ScriptState() { return g_Script.EventValue(); }
void AnswerScriptState() { g_Script.SetLastAction(g_Script.EventValue()); }

void Release() {
  g_Running = false;
  SetLobbyScriptHooks(nullptr, nullptr);
  g_Script.Free();
  g_Script.SetLobby(false);
  g_SummonFixedUnit = 0;
  if (g_Image[kDialogImage]) Pictures().UnloadImage(g_Image[kDialogImage]);
  g_Image[kDialogImage] = nullptr;
}

bool Finished() {
  if (g_Script.isRun() || g_Script.Talking() || g_Script.GateControl() != -1 || g_Script.ClickArea(4) >= 0)
    return false;
  for (int i = 0; i < g_Script.EntryCount(); ++i)
    if (g_Script.Fired(i)) return true;
  return false;
}
}  // namespace

void StartLobbyTutorial() {
  g_Script.SetLobby(true);
  g_Script.SetLobbyReady(false, -1);
  if (!g_Script.Load(kTownScript) || g_Script.EntryCount() == 0) {
    LOG_WARN("LOBBY", "%s could not be read: the town's tutorial is skipped", kTownScript);
    Release();
    return;
  }
  if (g_Image[kDialogImage]) Pictures().UnloadImage(g_Image[kDialogImage]);
  g_Image[kDialogImage] = Pictures().LoadImage("common/dialog");
  g_SummonFixedUnit = kTutorialSummonUnit;
  SetLobbyScriptHooks(ScriptState, AnswerScriptState);
  g_Running = true;
  LOG_INFO("LOBBY", "town tutorial: %s, %d entries", kTownScript, g_Script.EntryCount());
}

bool LobbyTutorialRunning() { return g_Running; }

void ProcessLobbyTutorial(bool bareTown, int mode) {
  if (!g_Running) return;
  g_Script.SetLobbyReady(bareTown, mode);
  g_Script.Process();
  if (!Finished()) return;
  Release();
  if (g_FileManager) {
    g_FileManager->SaveGameSwitch();
    g_FileManager->SaveData();
  }
  LOG_INFO("LOBBY", "town tutorial done: switch 2 = %d", g_GameSwitch[2]);
}

bool LobbyTutorialAllowsControl(int control) { return !g_Running || g_Script.CheckUICtrl(control) != 0; }

bool LobbyTutorialHoldsTown() { return g_Running && g_Script.GateControl() != -1; }

bool LobbyTutorialTouch(int x, int y) {
  if (!g_Running || (!g_Script.Talking() && g_Script.ClickArea(4) < 0)) return false;
  g_Script.TouchIn(x, y);
  return true;
}

void StopLobbyTutorial() {
  if (!g_Running) return;
  LOG_WARN("LOBBY", "town tutorial left unfinished");
  Release();
}
