/*
 * Reads the running script's state at each call and draws it over what is already on the screen.
 * It changes nothing in the script; the one thing remembered between frames is the caller's copy
 * of the line last laid out.
 */
#include "gfx/ScriptOverlay.h"

#include <cstdio>
#include <cstring>

#include "battle/BattleScript.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"

namespace {
constexpr int kDialogImage = 60;  // "common/dialog"
constexpr int kFingerSheet = 4;   // "common/finger"
constexpr int kDialogX = 400, kDialogY = 402;
constexpr int kNameY = 390, kTextY = 410, kTextSize = 20;
// A hand near the right edge is drawn mirrored, pointing the other way.
constexpr int kHandMirrorX = 700, kHandMirrorShift = 70;

// The characters among the first `bytes` of a UTF-8 line, spaces not counted (as the typing counts).
int CharactersIn(const char* text, int bytes) {
  int n = 0;
  // Bytes of the form 10xxxxxx continue a character and are skipped, so two Korean syllables with
  // a space between them take 7 bytes but count as 2.
  for (int i = 0; i < bytes && text[i]; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && text[i] != ' ') ++n;
  return n;
}
}  // namespace

void DrawScriptFade(Graphics& g) {
  const int mode = g_Script.FadeMode();
  if (mode == FADE_NONE || g_Script.FadeCount() <= 0) return;
  // Each count adds 25 to the opacity: 10 gives 250, and from 11 on it stays at 255.
  const int a = g_Script.FadeCount() * 25 > 255 ? 255 : g_Script.FadeCount() * 25;
  // Relies on the white modes standing after the black ones in the enum.
  const int c = mode >= FADE_IN_WHITE ? 255 : 0;
  g.FillRectAlpha(0, 0, 800, 480, c, c, c, a);
}

void DrawScriptDialogueWindow(Graphics& g) { g.DrawImage(g_Image[kDialogImage], kDialogX, kDialogY, 0, 4); }

void DrawScriptDialogueLine(int textX, int textWidth, char* laid, size_t laidSize) {
  if (!g_Font) return;
  g_Font->SetSize(kTextSize + 2);
  if (g_Script.SpeakerName()[0]) g_Font->DrawText(g_Script.SpeakerName(), textX, kNameY, 3, 255, 220, 120, 255);
  g_Font->SetSize(kTextSize);
  const char* text = g_Script.Text();
  // The buffer must hold the whole line: a shortened copy would never match, and the text would be
  // laid out again in each frame.
  if (std::strcmp(text, laid) != 0) {
    std::snprintf(laid, laidSize, "%s", text);
    g_Font->CreateTextFiled(text, textWidth, 255, 255, 255, 0);
  }
  g_Font->DrawTextFiledPart(textX, kTextY, 0, CharactersIn(text, g_Script.TextShown()));
}

void DrawScriptHands(Graphics& g, ScriptHandPlace place) {
  // The size falls from 1.00 to 0.91 over ten frames and then jumps back, which makes the hands
  // pulse.
  const float s = 1.0f - static_cast<float>(g_Script.Frame() % 10) * 0.01f;
  for (int i = 0; i < kScriptHands; ++i) {
    const ScriptHand& h = g_Script.Hand(i);
    if (!h.shown) continue;
    int x = h.x, y = h.y;
    if (place && !place(&x, &y)) continue;
    // Tested after place has moved the point, so the final position decides: x 720 is drawn
    // mirrored at 650.
    const bool mirror = x > kHandMirrorX;
    g.SpriteBlt3(kFingerSheet, h.picture - 1, mirror ? x - kHandMirrorShift : x, y, s, s, 255, 0, 0, mirror ? 1 : 0);
  }
}
