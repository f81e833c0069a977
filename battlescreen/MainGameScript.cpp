// What the battle screen shows of a running script and how it hands touches to it: the fade, the
// emoticons over units, the pointer hands, the dialogue window with the speaker's portrait and the
// typing text, the message picture and the dialogue's skip box.
#include <cstdio>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleScript.h"
#include "battle/UnitCtrl.h"
#include "battlescreen/BattleLayout.h"
#include "battlescreen/MainGame.h"
#include "core/ShellServices.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/ScriptOverlay.h"
#include "gfx/Sound.h"
#include "platform/Log.h"

namespace {
constexpr int kEmoticonSheet = 9;    // "emoticon/emoticon"
constexpr float kPortraitScale = 0.62f;
constexpr int kPortraitLeftX = 112, kPortraitRightX = 688, kPortraitBottom = 478;
// Beside a left portrait the text runs from x 226 to 756; otherwise it runs from 44 to 574, which
// leaves the right side to the portrait.
constexpr int kTextLeftX = 226, kTextRightX = 44, kTextWidth = 530;
// The skip box stands on the side away from the speaker.
constexpr int kSkipTop = 271, kSkipBottom = 309, kSkipLeftOfRight = 4, kSkipRightOfRight = 131;
// The last word of these names is the speaker's side: a left speaker puts the box at x 669 to 796,
// a right one at 4 to 131.
constexpr int kSkipLeftOfLeft = 669, kSkipRightOfLeft = 796;
constexpr int kHandSkillY = 420;
constexpr int kMessageIn = 25, kMessageOut = 110, kMessageEnd = 130;
constexpr int kEmoticonHeight = 104;

// The hand the script puts on the skill gate stands over the acting unit's skill button.
bool PlaceHand(int* x, int* y) {
  // Only a hand with both coordinates set to the gate value is moved; any other keeps the position
  // the script gave it.
  if (*x != kScriptUiGateSkill || *y != kScriptUiGateSkill) return true;
  // An attacker outside the player's slots has no skill button to point at, so no place is
  // reported.
  if (g_AttackerIdx < 0 || g_AttackerIdx >= kPlayerSlots) return false;
  *x = kSkillX0 + kSkillStep * g_AttackerIdx;
  *y = kHandSkillY;
  return true;
}
}  // namespace

// The edges count as hits, and the limits are the constants DrawDialogue draws the box with, so
// the two must change together.
bool CMainGame::SkipBoxHit(int x, int y) const {
  if (!g_Script.Talking() || g_BattleType == BATTLE_TUTORIAL || y < kSkipTop || y > kSkipBottom) return false;
  if (g_Script.SpeakerRight()) return x >= kSkipLeftOfRight && x <= kSkipRightOfRight;
  return x >= kSkipLeftOfLeft && x <= kSkipRightOfLeft;
}

void CMainGame::ScriptTouch(int x, int y) {
  // Returning here keeps a touch on the box from also reaching the script as an ordinary touch.
  if (SkipBoxHit(x, y)) {
    ToggleScriptSkip();
    return;
  }
  g_Script.TouchIn(x, y);
}

// The leading :: in the call is needed, as the bare name would mean this member itself.
void CMainGame::SaveOptions() const {
  // The shell's writer, which also keeps the battle entry's sandbox free of files.
  if (!::SaveOptions()) LOG_WARN("BATTLE", "the option file could not be written");
}

void CMainGame::FreeScriptPictures() {
  if (!g_Grp) return;
  g_Grp->UnloadImage(m_Portrait);
  g_Grp->UnloadImage(m_Message);
  // Pointers and ids are cleared together: an id left behind would match the next request for the
  // same picture, and it would never be loaded again.
  m_Portrait = m_Message = nullptr;
  m_PortraitId = m_MessageId = 0;
  m_LaidText[0] = 0;
}

void CMainGame::DrawEmoticons() const {
  if (!g_UnitCtrl) return;
  Graphics& g = *g_Grp;
  for (const _BATTLEUNIT& b : g_UnitCtrl->m_Unit) {
    if (b.id == -1 || b.hidden || b.emoticon[1] <= 0) continue;
    // The value sets the opacity in steps of 25: 4 gives 100, 10 gives 250, and from 11 on the
    // result is capped at 255.
    const int alpha = b.emoticon[1] * 25;
    g.SpriteBlt2(kEmoticonSheet, b.emoticon[0], b.x, b.y - kEmoticonHeight, alpha > 255 ? 255 : alpha, 0, 0, 0);
  }
}

void CMainGame::DrawHands() const { DrawScriptHands(*g_Grp, PlaceHand); }

void CMainGame::DrawDialogue() const {
  Graphics& g = *g_Grp;
  const bool right = g_Script.SpeakerRight() != 0;
  const int face = g_Script.SpeakerFace();
  // The picture is exchanged only when the face changes. The id is stored even if loading fails,
  // so a missing file is not tried again each frame; a face of 0 or less leaves no portrait.
  if (face != m_PortraitId) {
    g.UnloadImage(m_Portrait);
    m_Portrait = nullptr;
    m_PortraitId = face;
    if (face > 0) {
      char name[32];
      std::snprintf(name, sizeof name, "face/dialog/%d", face);
      m_Portrait = g.LoadImage(name);
    }
  }
  DrawScriptDialogueWindow(g);
  if (m_Portrait)
    g.DrawImage3(m_Portrait, right ? kPortraitRightX : kPortraitLeftX, kPortraitBottom, kPortraitScale, kPortraitScale,
                 right ? 0 : 1, 7);
  // Without a portrait the line starts at the far left whichever side speaks, since no space has
  // to be kept free.
  DrawScriptDialogueLine(right || !m_Portrait ? kTextRightX : kTextLeftX, kTextWidth, m_LaidText, sizeof m_LaidText);
  // The tutorial cannot be skipped, so the box is left out here just as SkipBoxHit ignores it.
  if (g_BattleType == BATTLE_TUTORIAL) return;
  const int l = right ? kSkipLeftOfRight : kSkipLeftOfLeft, r = right ? kSkipRightOfRight : kSkipRightOfLeft;
  g.FillRect(l, kSkipTop, r - l, kSkipBottom - kSkipTop, g_Skip ? 150 : 20, g_Skip ? 40 : 20, 20, 200);
  g.DrawRect(l, kSkipTop, r - l, kSkipBottom - kSkipTop, 255, 220, 120);
  if (g_Font) {
    g_Font->SetSize(18);
    g_Font->DrawText(g_Skip ? "넘기는 중" : "대화 넘기기", (l + r) / 2, (kSkipTop + kSkipBottom) / 2, 4, 255, 255, 255, 255);
  }
}

void CMainGame::DrawScript() const {
  if (!g_Grp) return;
  Graphics& g = *g_Grp;
  DrawScriptFade(g);
  DrawEmoticons();
  if (g_Script.MessagePicture() > 0) {
    // Same scheme as the portrait: loaded once per id and kept after the message ends, until
    // another id comes or FreeScriptPictures runs.
    if (g_Script.MessagePicture() != m_MessageId) {
      g.UnloadImage(m_Message);
      m_MessageId = g_Script.MessagePicture();
      char name[32];
      std::snprintf(name, sizeof name, "effect/message_%d", m_MessageId);
      m_Message = g.LoadImage(name);
    }
    const int t = g_Script.MessageTime();
    int alpha = 255;
    // Fades in over 25 ticks and out between 110 and 130: tick 5 gives 51, tick 120 gives 127.
    // Past 130 the value turns negative and is drawn as 0.
    if (t < kMessageIn) alpha = 255 * t / kMessageIn;
    else if (t > kMessageOut) alpha = 255 * (kMessageEnd - t) / (kMessageEnd - kMessageOut);
    if (m_Message) g.DrawImage2(m_Message, 400, 240, alpha < 0 ? 0 : alpha, 0, 0, 0, 4);
  }
  if (g_Script.Talking()) DrawDialogue();
  // Last, so that a pointing hand lies over the dialogue and the message picture.
  DrawHands();
}
