// What the town shows of its tutorial script, laid out like the battle's: the fade, the dialogue
// window with the typing text along the bottom, and the pointer hands swinging over the control
// they point at.
#include <cstdio>
#include <cstring>

#include "battle/BattleScript.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "lobby/tutorial/LobbyTutorial.h"

namespace {
constexpr int kDialogImage = 60;  // "common/dialog"
constexpr int kFingerSheet = 4;   // "common/finger"
constexpr int kDialogX = 400, kDialogY = 402;
constexpr int kTextX = 44, kNameY = 390, kTextY = 410, kTextWidth = 700, kTextSize = 20;
constexpr int kHandMirrorX = 700, kHandMirrorShift = 70;
char g_LaidText[kScriptTextSize] = {};

int CharactersIn(const char* text, int bytes) {
  int n = 0;
  for (int i = 0; i < bytes && text[i]; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && text[i] != ' ') ++n;
  return n;
}

void DrawDialogue(Graphics& g) {
  if (g_Image[kDialogImage]) g.DrawImage(g_Image[kDialogImage], kDialogX, kDialogY, 0, 4);
  if (!g_Font) return;
  g_Font->SetSize(kTextSize + 2);
  if (g_Script.SpeakerName()[0]) g_Font->DrawText(g_Script.SpeakerName(), kTextX, kNameY, 3, 255, 220, 120, 255);
  g_Font->SetSize(kTextSize);
  const char* text = g_Script.Text();
  if (std::strcmp(text, g_LaidText) != 0) {
    std::snprintf(g_LaidText, sizeof g_LaidText, "%s", text);
    g_Font->CreateTextFiled(text, kTextWidth, 255, 255, 255, 0);
  }
  g_Font->DrawTextFiledPart(kTextX, kTextY, 0, CharactersIn(text, g_Script.TextShown()));
}

void DrawHands(Graphics& g) {
  const float s = 1.0f - static_cast<float>(g_Script.Frame() % 10) * 0.01f;
  for (int i = 0; i < kScriptHands; ++i) {
    const ScriptHand& h = g_Script.Hand(i);
    if (!h.shown) continue;
    const bool mirror = h.x > kHandMirrorX;
    g.SpriteBlt3(kFingerSheet, h.picture - 1, mirror ? h.x - kHandMirrorShift : h.x, h.y, s, s, 255, 0, 0, mirror ? 1 : 0);
  }
}
}  // namespace

void DrawLobbyTutorial() {
  if (!LobbyTutorialRunning() || !g_Grp) return;
  Graphics& g = *g_Grp;
  const int mode = g_Script.FadeMode();
  if (mode != FADE_NONE && g_Script.FadeCount() > 0) {
    const int a = g_Script.FadeCount() * 25 > 255 ? 255 : g_Script.FadeCount() * 25;
    const int c = mode >= FADE_IN_WHITE ? 255 : 0;
    g.FillRectAlpha(0, 0, 800, 480, c, c, c, a);
  }
  if (g_Script.Talking()) DrawDialogue(g);
  DrawHands(g);
}
