// What the battle screen shows of a running script and how it hands touches to it: the fade, the
// emoticons over units, the pointer hands, the dialogue window with the speaker's portrait and the
// typing text, the message picture and the dialogue's skip box.
#include <cstdio>
#include <cstring>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleScript.h"
#include "battle/UnitCtrl.h"
#include "battlescreen/BattleLayout.h"
#include "battlescreen/MainGame.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/Sound.h"
#include "platform/Log.h"
#include "save/FileManager.h"
#include "save/OptionFile.h"
#include "save/SaveCalls.h"

namespace {
constexpr int kDialogImage = 60;     // "common/dialog"
constexpr int kFingerSheet = 4;      // "common/finger"
constexpr int kEmoticonSheet = 9;    // "emoticon/emoticon"
constexpr int kDialogX = 400, kDialogY = 402;
constexpr float kPortraitScale = 0.62f;
constexpr int kPortraitLeftX = 112, kPortraitRightX = 688, kPortraitBottom = 478;
constexpr int kTextLeftX = 226, kTextRightX = 44, kNameY = 390, kTextY = 410, kTextWidth = 530, kTextSize = 20;
// The skip box stands on the side away from the speaker.
constexpr int kSkipTop = 271, kSkipBottom = 309, kSkipLeftOfRight = 4, kSkipRightOfRight = 131;
constexpr int kSkipLeftOfLeft = 669, kSkipRightOfLeft = 796;
constexpr int kHandMirrorX = 700, kHandMirrorShift = 70;
constexpr int kHandSkillY = 420;
constexpr int kMessageIn = 25, kMessageOut = 110, kMessageEnd = 130;
constexpr int kEmoticonHeight = 104;

int CharactersIn(const char* text, int bytes) {
  int n = 0;
  for (int i = 0; i < bytes && text[i]; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && text[i] != ' ') ++n;
  return n;
}
}  // namespace

bool CMainGame::SkipBoxHit(int x, int y) const {
  if (!g_Script.Talking() || g_BattleType == BATTLE_TUTORIAL || y < kSkipTop || y > kSkipBottom) return false;
  if (g_Script.SpeakerRight()) return x >= kSkipLeftOfRight && x <= kSkipRightOfRight;
  return x >= kSkipLeftOfLeft && x <= kSkipRightOfLeft;
}

void CMainGame::ScriptTouch(int x, int y) {
  if (SkipBoxHit(x, y)) {
    ToggleScriptSkip();
    return;
  }
  g_Script.TouchIn(x, y);
}

void CMainGame::SaveOptions() const {
  // Like the saves, the option file is left alone when nothing is kept (the battle entry's sandbox).
  if (!g_FileManager || !g_SaveCalls || !g_SaveCalls->HasSink()) return;
  OptionValues v;
  v.push = g_PushOn;
  v.music = g_SoundBgOn;
  v.effects = g_SoundEffOn;
  v.vibrate = g_VibrateOn;
  v.speed = g_SpeedMode;
  v.autoMode = g_AutoMode;
  if (!SaveOptionFile(g_FileManager->DataDir(), v)) LOG_WARN("BATTLE", "the option file could not be written");
}

void CMainGame::FreeScriptPictures() {
  if (!g_Grp) return;
  g_Grp->UnloadImage(m_Portrait);
  g_Grp->UnloadImage(m_Message);
  m_Portrait = m_Message = nullptr;
  m_PortraitId = m_MessageId = 0;
  m_LaidText[0] = 0;
}

void CMainGame::DrawEmoticons() const {
  if (!g_UnitCtrl) return;
  Graphics& g = *g_Grp;
  for (const _BATTLEUNIT& b : g_UnitCtrl->m_Unit) {
    if (b.id == -1 || b.hidden || b.emoticon[1] <= 0) continue;
    const int alpha = b.emoticon[1] * 25;
    g.SpriteBlt2(kEmoticonSheet, b.emoticon[0], b.x, b.y - kEmoticonHeight, alpha > 255 ? 255 : alpha, 0, 0, 0);
  }
}

void CMainGame::DrawHands() const {
  Graphics& g = *g_Grp;
  const float s = 1.0f - static_cast<float>(g_Script.Frame() % 10) * 0.01f;
  for (int i = 0; i < kScriptHands; ++i) {
    const ScriptHand& h = g_Script.Hand(i);
    if (!h.shown) continue;
    int x = h.x, y = h.y;
    if (x == kScriptUiGateSkill && y == kScriptUiGateSkill) {
      // Over the acting unit's skill button.
      if (g_AttackerIdx < 0 || g_AttackerIdx >= kPlayerSlots) continue;
      x = kSkillX0 + kSkillStep * g_AttackerIdx;
      y = kHandSkillY;
    }
    const bool mirror = x > kHandMirrorX;
    g.SpriteBlt3(kFingerSheet, h.picture - 1, mirror ? x - kHandMirrorShift : x, y, s, s, 255, 0, 0, mirror ? 1 : 0);
  }
}

void CMainGame::DrawDialogue() const {
  Graphics& g = *g_Grp;
  const bool right = g_Script.SpeakerRight() != 0;
  const int face = g_Script.SpeakerFace();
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
  g.DrawImage(g_Image[kDialogImage], kDialogX, kDialogY, 0, 4);
  if (m_Portrait)
    g.DrawImage3(m_Portrait, right ? kPortraitRightX : kPortraitLeftX, kPortraitBottom, kPortraitScale, kPortraitScale,
                 right ? 0 : 1, 7);
  const int tx = right || !m_Portrait ? kTextRightX : kTextLeftX;
  if (g_Font) {
    g_Font->SetSize(kTextSize + 2);
    if (g_Script.SpeakerName()[0]) g_Font->DrawText(g_Script.SpeakerName(), tx, kNameY, 3, 255, 220, 120, 255);
    g_Font->SetSize(kTextSize);
    const char* text = g_Script.Text();
    if (std::strcmp(text, m_LaidText) != 0) {
      std::snprintf(m_LaidText, sizeof m_LaidText, "%s", text);
      g_Font->CreateTextFiled(text, kTextWidth, 255, 255, 255, 0);
    }
    g_Font->DrawTextFiledPart(tx, kTextY, 0, CharactersIn(text, g_Script.TextShown()));
  }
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
  const int mode = g_Script.FadeMode();
  if (mode != FADE_NONE && g_Script.FadeCount() > 0) {
    const int a = g_Script.FadeCount() * 25 > 255 ? 255 : g_Script.FadeCount() * 25;
    const int c = mode >= FADE_IN_WHITE ? 255 : 0;
    g.FillRectAlpha(0, 0, 800, 480, c, c, c, a);
  }
  DrawEmoticons();
  if (g_Script.MessagePicture() > 0) {
    if (g_Script.MessagePicture() != m_MessageId) {
      g.UnloadImage(m_Message);
      m_MessageId = g_Script.MessagePicture();
      char name[32];
      std::snprintf(name, sizeof name, "effect/message_%d", m_MessageId);
      m_Message = g.LoadImage(name);
    }
    const int t = g_Script.MessageTime();
    int alpha = 255;
    if (t < kMessageIn) alpha = 255 * t / kMessageIn;
    else if (t > kMessageOut) alpha = 255 * (kMessageEnd - t) / (kMessageEnd - kMessageOut);
    if (m_Message) g.DrawImage2(m_Message, 400, 240, alpha < 0 ? 0 : alpha, 0, 0, 0, 4);
  }
  if (g_Script.Talking()) DrawDialogue();
  DrawHands();
}
