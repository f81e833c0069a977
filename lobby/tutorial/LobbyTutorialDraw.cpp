// What the town shows of its tutorial script, laid out like the battle's: the fade, the dialogue
// window with the typing text along the bottom (no portrait: the line takes the window's width),
// and the pointer hands swinging over the control they point at.
#include "battle/BattleScript.h"
#include "gfx/Graphics.h"
#include "gfx/ScriptOverlay.h"
#include "lobby/tutorial/LobbyTutorial.h"

namespace {
constexpr int kTextX = 44, kTextWidth = 700;
char g_LaidText[kScriptTextSize] = {};
}  // namespace

void DrawLobbyTutorial() {
  if (!LobbyTutorialRunning() || !g_Grp) return;
  Graphics& g = *g_Grp;
  DrawScriptFade(g);
  if (g_Script.Talking()) {
    DrawScriptDialogueWindow(g);
    DrawScriptDialogueLine(kTextX, kTextWidth, g_LaidText, sizeof g_LaidText);
  }
  DrawScriptHands(g);
}
