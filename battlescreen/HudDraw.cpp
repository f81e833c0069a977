// The battle's heads-up display: the top band with the title, round markers and turn track, the
// controls, the party's skill buttons and faces, and the victory and defeat banners.
#include <algorithm>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/UnitCtrl.h"
#include "battlescreen/BattleLayout.h"
#include "battlescreen/MainGame.h"
#include "battlescreen/SkillEffectDraw.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "save/Profile.h"

namespace {
constexpr int kTrackFramePlayer = 10, kTrackFrameEnemy = 11;
constexpr int kActingFrame = 12, kActingFramePlayer = 13, kActingFrameEnemy = 14;
constexpr int kRoundMark = 77, kRoundMarkNow = 78;
constexpr int kWinBanner = 57, kLoseBanner = 58;
constexpr int kGrey = 0x1000;
constexpr int kAdditive = 0x1000000;
constexpr int kSkillFillHeight = 52;
constexpr int kCoolBarWidth = 54;
// The places whose pictures show a unit kept from its skills (kinds 3..5 in place 2, the seal's 94
// in place 4) sit on its button at half size.
constexpr int kDisabledPlace = 2, kSealPlace = 4, kSealPicture = 94;
constexpr float kStateScale = 0.5f;

Sprite* Image(int i) { return i >= 0 && i < kImageTableSize ? g_Image[i] : nullptr; }

// The square face of a unit id, drawn with its bottom at (x, y).
void DrawFace(int unitId, int x, int y, float scale, int colorFlags) {
  if (!g_UnitCtrl || unitId < 0) return;
  const int index = g_UnitCtrl->FindUnitInfoSlot(unitId);
  if (index < 0 || index >= kUnitInfoMax) return;
  g_Grp->SpriteBlt3(kFaceSheetFirst + index, 0, x, y, scale, scale, 255, colorFlags, 0, 0);
}

const _BATTLEUNIT* Unit(int slot) {
  if (!g_UnitCtrl || slot < 0 || slot >= kBattleSlots) return nullptr;
  const _BATTLEUNIT* b = &g_UnitCtrl->m_Unit[slot];
  return b->id == -1 ? nullptr : b;
}
}  // namespace

void CMainGame::DrawHud() const {
  Graphics& g = *g_Grp;
  const CBattleEngine& e = g_BattleEngine;
  g.FillRect(0, 0, 800, 62, 0, 0, 0, 120);
  const int rounds = std::clamp(static_cast<int>(g_BattleInfo.rounds), 0, kRoundMarksMax);
  for (int i = 0; i < rounds; ++i) {
    const int x = kRoundMarkX0 + kRoundMarkStep * i;
    if (i < g_RoundCount)
      g.DrawImage3(Image(kRoundMark), x, kRoundMarkY, 0.7f, 0.7f, 0, 4);
    else if (i == g_RoundCount)
      g.DrawImage3(Image(kRoundMarkNow), x, kRoundMarkY, 0.7f, 0.7f, 0, 4);
    else
      g.DrawImage3(Image(kRoundMark), x, kRoundMarkY, 0.7f, 0.7f, 140, kGrey, 0, 0, 4);
  }
  DrawTrack();
  // The frame flashes for ten frames after a hit starts.
  const bool flash = e.hitFlash > 0 && e.hitFlash < 10 && (e.hitFlash / 2) % 2 == 0;
  g.DrawImage2(Image(kActingFrame), kHudFrameX, kHudFrameY, 255, flash ? kAdditive : 0, 0, 0, 4);
  if (const _BATTLEUNIT* b = Unit(g_AttackerIdx)) {
    DrawFace(b->id, kActingFaceX, kActingFaceY + 22, 0.6f, 0);
    g.DrawImage(Image(b->player ? kActingFramePlayer : kActingFrameEnemy), kActingFaceX, kActingFaceY, 0, 4);
  }
  DrawGroupSkill();
  if (g_Font) {
    // A long title stops short of the round markers.
    g.SetClip(0, 0, kRoundMarkX0 - 14, 62);
    g_Font->SetSize(kTitleSize);
    g_Font->DrawText(g_BattleInfo.title, kTitleX + 1, kTitleY + 1, 0, 0, 0, 0, 255);
    g_Font->DrawText(g_BattleInfo.title, kTitleX, kTitleY, 0, 255, 240, 200, 255);
    g.EndClip();
  }
}

void CMainGame::DrawTrack() const {
  Graphics& g = *g_Grp;
  const CBattleEngine& e = g_BattleEngine;
  g.SetClip(kTrackClipX, kTrackClipY, kTrackClipW, kTrackClipH);
  // Farthest first, so the next turns lie on top.
  const int n = std::clamp(e.trackLen, 0, kTrackSize);
  for (int i = n - 1; i >= 0; --i) {
    const TrackEntry& t = e.track[i];
    if (t.pos < kTrackClipX - 40 || t.pos > kTrackClipX + kTrackClipW + 40) continue;
    const _BATTLEUNIT* b = Unit(t.slot);
    if (!b) continue;
    DrawFace(b->id, t.pos, kTrackIconY + 20, 0.52f, 0);
    g.DrawImage3(Image(b->player ? kTrackFramePlayer : kTrackFrameEnemy), t.pos, kTrackIconY, 0.7f, 0.7f, 0, 4);
  }
  g.EndClip();
}

void CMainGame::DrawControls() const {
  Graphics& g = *g_Grp;
  const CBattleEngine& e = g_BattleEngine;
  if (e.state == BST_RESULT) return;
  for (int id = BTN_SPEED; id <= BTN_PAUSE; ++id) m_pUICtrl->Draw(id);
  for (int i = 0; i < kPlayerSlots; ++i) {
    if (m_pUICtrl->GetShow(BTN_SKILL_FIRST + i) != 1) continue;
    const int x = kSkillX0 + kSkillStep * i;
    const _BATTLEUNIT* b = Unit(i);
    const bool acting = b && g_AttackerIdx == i;
    // A button is out of use while its unit is gone, sealed or kept from its skills.
    const bool kept = b && (g_UnitCtrl->IsDisabled(i) || g_UnitCtrl->IsSealed(i));
    const int grey = b && !kept ? 0 : kGrey;
    g.DrawImage2(m_ActiveImg[acting ? 1 : 0], x, kSkillY, 255, grey, 0, 0, 4);
    g.SpriteBlt2(kSkillIconSheet + i, 0, x, kSkillY, 255, grey, 0, 0);
    if (!b) continue;
    if (b->effPic[kDisabledPlace] >= 0)
      DrawSkillEffect(b->effPic[kDisabledPlace], b->effPicFrame[kDisabledPlace], x, kSkillY, false, kStateScale);
    if (b->effPic[kSealPlace] == kSealPicture)
      DrawSkillEffect(kSealPicture, b->effPicFrame[kSealPlace], x, kSkillY, false, kStateScale);
    const int cool = b->skillCoolTime[0], count = std::clamp(static_cast<int>(b->skillCoolCnt[0]), 0, 32767);
    if (cool > 0 && count < cool) {
      // Cooling down: the picture fills from the bottom, and the bar under it grows.
      const int fill = kSkillFillHeight * count / cool;
      g.FillRect(x - 26, kSkillY - 26, 52, kSkillFillHeight - fill, 0, 0, 0, 120);
      g.FillRect(x - 27, kSkillY + 33, kCoolBarWidth, 4, 40, 40, 40, 200);
      g.FillRect(x - 27, kSkillY + 33, kCoolBarWidth * count / cool, 4, 90, 200, 255, 255);
    } else if (b->skillReady[0] && acting && !kept) {
      g.DrawImage2(m_ActiveEff[(m_Tick / 3) % kActivePictures], x, kSkillY, 255, kAdditive, 0, 0, 4);
    }
  }
  for (int k = 0; k < 3; ++k) {
    const int id = BTN_FORMATION_FIRST + k;
    if (m_pUICtrl->GetShow(id) != 1) continue;
    m_pUICtrl->Draw(id);
    if (g_SelectFormationIdx == k)
      g.DrawRect(kFormationX0 + kFormationStep * k - 52, kFormationY - 32, 104, 64, 255, 215, 80, 3);
  }
}

void CMainGame::DrawPartyFaces() const {
  Graphics& g = *g_Grp;
  if (g_BattleEngine.state == BST_RESULT) return;
  for (int i = 0; i < kPlayerSlots; ++i) {
    if (m_PlaceUnit[i] == -1) continue;
    const int x = kFaceX0 + kSkillStep * i;
    const bool gone = !Unit(i);
    DrawFace(m_PlaceUnit[i], x, kFaceY + 18, 0.5f, gone ? kGrey : 0);
    if (gone) {
      // A thin red cross over the greyed face.
      for (int d = -13; d <= 13; d += 2) {
        g.FillRect(x + d - 1, kFaceY + d - 1, 3, 3, 220, 40, 40, 255);
        g.FillRect(x + d - 1, kFaceY - d - 1, 3, 3, 220, 40, 40, 255);
      }
    }
  }
}

void CMainGame::DrawBanners() const {
  Graphics& g = *g_Grp;
  const CBattleEngine& e = g_BattleEngine;
  if (e.state == BST_VICTORY) {
    g.FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
    const float s = std::clamp(e.victoryScale, 0.0f, 1.0f);
    if (s > 0) g.DrawImage3(Image(kWinBanner), 400, 240, s, s, 0, 4);
  } else if (e.state == BST_DEFEAT) {
    g.FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
    g.DrawImage(Image(kLoseBanner), 400, 240, 0, 4);
  }
}
