/*
 * Runs a fixed pool of animated effects. Create claims a free record, Process advances the live
 * ones by kind until they destroy themselves, and Draw turns the same fields into pictures. The
 * three value fields change meaning with the kind, so a case in Update and its partner in DrawOne
 * must be changed together. Kind 11 also pays the conquest reward from Update, so drawing never
 * pays.
 */
#include "gfx/EffectCtrl.h"

#include <algorithm>
#include <cstdio>

#include "gfx/ConquestReward.h"
#include "gfx/EffectGlobals.h"
#include "gfx/Graphics.h"
#include "platform/Log.h"
#include "core/FrameGlobals.h"

CEffectCtrl* g_EffectCtrl = nullptr;

namespace {
Sprite* Image(int index) { return index >= 0 && index < kImageTableSize ? g_Image[index] : nullptr; }
int Opacity(int a) { return std::clamp(a, 0, 255); }
int I(float v) { return static_cast<int>(v); }
}  // namespace

// Each picture covers four counts: 0..31 alternate pictures 0 and 1, 32..55 step through 2..7, and
// later counts hold 7. Counter 40 gives p = 10 and so picture 4.
int EffectBoxPicture(int counter) {
  int p = counter / 4;
  if (p <= 7) return ((p % 2) + 2) % 2;
  if (p <= 13) return p - 6;
  return 7;
}

// Counts 4..51 loop frames 3..8 four times, two counts per frame. Counter 20 gives 16 % 12 = 4, so
// frame 3 + 2 = 5.
int EffectBandFrame(int counter) {
  if (counter <= 3) return counter / 2;
  if (counter <= 51) return 3 + ((counter - 4) % 12) / 2;
  return 9;
}

CEffectCtrl::CEffectCtrl() { Init(); }

void CEffectCtrl::Init() {
  for (auto& e : m_Effect) e = _EFFECT{};
  m_SearchIdx = 0;
}

int CEffectCtrl::LiveCount() const {
  int n = 0;
  for (const auto& e : m_Effect) n += e.kind != 0 ? 1 : 0;
  return n;
}

void CEffectCtrl::Create(int kind, int x, int y, int value, int value2, int value3) {
  // The start index moves on by one per creation, not to the slot after the one taken: with start
  // 1 and slots 1 and 2 busy, slot 3 is used and the next search starts at 2.
  for (int i = 0; i < kRecords; ++i) {
    _EFFECT& e = m_Effect[(m_SearchIdx + i) % kRecords];
    if (e.kind != 0) continue;
    // Counter -1 lets the first Update bring it to 0.
    e = _EFFECT{kind, -1, static_cast<float>(x), static_cast<float>(y), value, value2, value3};
    m_SearchIdx = (m_SearchIdx + 1) % kRecords;
    if (kind == 13 && g_Grp) {
      // One face picture serves all kind 13 records, so the old one is released before the new one
      // replaces it. Destroy does not unload it.
      if (g_DialogFace) g_Grp->UnloadImage(g_DialogFace);
      char name[32];
      std::snprintf(name, sizeof name, "face/dialog/%d", value);
      g_DialogFace = g_Grp->LoadImage(name);
    }
    return;
  }
  LOG_DEBUG("EFFECT", "effect table full, kind %d dropped", kind);
}

void CEffectCtrl::Destroy(int index) {
  if (index < 0 || index >= kRecords) return;
  m_Effect[index] = _EFFECT{};
}

void CEffectCtrl::Process() {
  for (int i = 0; i < kRecords; ++i)
    if (m_Effect[i].kind != 0) Update(i);
}

void CEffectCtrl::Update(int index) {
  _EFFECT& e = m_Effect[index];
  switch (e.kind) {
    case 1:
    case 2:
      if (++e.counter > 7) Destroy(index);
      break;
    case 4:
    case 5:
    case 6:
      ++e.counter;
      e.y -= 1;
      // value2 is both opacity and growth; starting from 0 it reaches 255 after 26 steps.
      e.value2 = std::min(e.value2 + 10, 255);
      if (e.counter > 27) Destroy(index);
      break;
    case 7: {
      // value2 is the phase: 0 slides in to x 400, 1..59 hold, 60 slides out. value3 counts the
      // slide-in frames and runs back down on the way out, which fades the dark backdrop in and
      // out.
      if (e.value2 == 0) {
        e.x -= 40;
        if (e.x <= 400) {
          e.x = 400;
          e.value2 = 1;
        }
        ++e.value3;
      } else if (e.value2 < 60) {
        ++e.value2;
      } else {
        e.x -= 40;
        if (e.value3 > 0) --e.value3;
      }
      // How long the banner holds the turn track is the battle rules' own count; the picture only
      // slides.
      if (e.value2 >= 60 && e.x < -400) Destroy(index);
      break;
    }
    case 8:
    case 9:
      // Here value is the phase and value2 counts the held frames, which time the caption's glow.
      if (e.value == 0) {
        e.x -= 40;
        if (e.x <= 400) {
          e.x = 400;
          e.value = 1;
        }
      } else if (e.value < 60) {
        ++e.value;
        ++e.value2;
      } else {
        e.x -= 40;
        if (e.x < -400) Destroy(index);
      }
      break;
    case 10:
      if (++e.counter > 64) Destroy(index);
      break;
    case 11:
      e.counter += 2;
      if (e.counter > 120) {
        // The reward must be paid before Destroy, which zeroes e.value and would turn the city
        // into 0.
        PayConquestReward(e.value);
        Destroy(index);
      }
      break;
    case 12:
      // The test comes before the step, so counter 26 is still drawn, with picture 23 + 13 = 36.
      if (e.counter > 25) Destroy(index);
      else ++e.counter;
      break;
    case 13: {
      ++e.counter;
      float in = e.value2 == 1 ? -20.0f : 20.0f;
      if (e.counter <= 3) e.x += in;
      if (e.counter > 48) e.x -= in;
      if (e.counter > 53) Destroy(index);
      break;
    }
    case 14:
    case 16:
      e.y -= 0.5f;
      ++e.counter;
      // After counter 60, value2 drives the fade: at 18 the opacity is 255 - 12 * 19 = 27, and the
      // next step ends the effect.
      if (e.counter > 60 && ++e.value2 > 18) Destroy(index);
      break;
    case 15:
      ++e.counter;
      // From 0, six steps of 2 reach 12 (scale 1.6), then eleven steps of 1 leave 1 (scale 1.05).
      if (e.counter <= 5) e.value += 2;
      if (e.counter >= 17 && e.counter <= 27) e.value -= 1;
      if (e.counter > 27) Destroy(index);
      break;
    case 17:
      ++e.counter;
      if (e.counter <= 59) {
        ++e.value;
        ++e.value2;
        // Holding value at 10 and value2 at 0 stops the spin once the picture has grown to scale
        // 1.5.
        if (e.value > 10) {
          e.value = 10;
          e.value2 = 0;
        }
      } else if (e.value > 0) {
        --e.value;
        --e.value2;
      }
      if (e.counter > 119) Destroy(index);
      break;
    default:
      break;
  }
}

void CEffectCtrl::Draw() {
  if (!g_Grp) return;
  for (const auto& e : m_Effect)
    if (e.kind != 0) DrawOne(e);
}

void CEffectCtrl::DrawOne(const _EFFECT& e) {
  Graphics& g = *g_Grp;
  const int x = I(e.x), y = I(e.y);
  switch (e.kind) {
    case 1:
    case 2:
      g.DrawImage2(Image(15 + e.counter / 2), x, y, 255, 0x1000000, 0, e.value == 1 ? 1 : 0, 4);
      break;
    case 4:
    case 5:
    case 6: {
      float s = 1.0f + static_cast<float>(e.value2) * 0.002f;
      g.DrawImageNumber(e.kind - 3, e.value, x, y, Opacity(e.value2), 0, 0, s, s, 1);
      break;
    }
    case 7:
      g.FillRectAlpha(0, 0, 800, 480, 0, 0, 0, Opacity((e.value3 + 1) * 8));
      g.DrawImage(Image(63), x, y - 40, 0, 4);
      if (e.value >= 0 && e.value <= 9) g.DrawImage(Image(64 + e.value), x, y + 40, 0, 4);
      break;
    case 8:
    case 9: {
      g.DrawImage(Image(62), x, y, 0, 4);
      Sprite* caption = Image(e.kind == 8 ? 75 : 76);
      // The glow strength climbs from 2 to 18 over counts 11..19, then falls from 20 to 2 over
      // 20..29.
      int w = e.value2;
      if (e.value >= 1 && e.value <= 60 && w >= 11 && w <= 19)
        g.DrawImage2(caption, x, y, 255, 0x111, (w - 10) * 2, 0, 4);
      else if (e.value >= 1 && e.value <= 60 && w >= 20 && w <= 29)
        g.DrawImage2(caption, x, y, 255, 0x111, (30 - w) * 2, 0, 4);
      else
        g.DrawImage(caption, x, y, 0, 4);
      break;
    }
    case 10:
      g.SpriteBlt2(e.value, e.value2, x, y - std::min(2 * e.counter, 80), Opacity(std::min(10 * e.counter, 255)), 0, 0,
                   0);
      break;
    case 11:
      g.FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 180);
      g.DrawImage(g_ImgBox[EffectBoxPicture(e.counter)], 400, 240, 0, 4);
      // The white flash starts at 20 for counter 65 and is full from 77 on.
      if (e.counter > 64) g.FillRectAlpha(0, 0, 800, 480, 255, 255, 255, std::min(20 * e.counter - 1280, 255));
      break;
    case 12:
      g.DrawImage3(Image(23 + (e.counter + 1) / 2), x, e.counter <= 8 ? y + 50 : y + 30, 0.5f, 0.5f, 0, 7);
      break;
    case 13:
      if (e.value2 == 1) {
        g.SpriteBltAdd(208, EffectBandFrame(e.counter), 993, 240, 1, 1.0f, 1.0f, 255, 0);
        g.DrawImage(g_DialogFace, x + 340, 400, 0, 8);
      } else {
        g.SpriteBltAdd(208, EffectBandFrame(e.counter), 400, 240, 0, 1.0f, 1.0f, 255, 0);
        g.DrawImage(g_DialogFace, x - 340, 400, 1, 6);
      }
      break;
    case 14:
      g.SpriteBlt2(209, e.value, x, y, Opacity(255 - 12 * (e.value2 + 1)), 0, 0, 0);
      break;
    case 16:
      g.DrawImage2(Image(20), x, y, Opacity(255 - 12 * (e.value2 + 1)), 0, 0, 0, 4);
      break;
    case 15: {
      float s = 1.0f + static_cast<float>(e.value) * 0.05f;
      g.DrawImage3(Image(19), x, y, s, s, 0, 4);
      break;
    }
    case 17: {
      int n = g_ComboCnt - 1;
      if (n < 0) break;
      n = std::min(n, 15);
      float s = std::max(0, e.value) * 0.15f;
      g.m_NextRotate = e.value2 * 36;
      g.SpriteBlt3(212, n, 400, 66, s, s);
      // Reset at once, or the sprites drawn next would be turned as well.
      g.m_NextRotate = 0;
      g.CreateNumber(24, 213, 21, 20, -1);
      g.DrawImageNumber(24, g_ComboCnt, 330, 110, 0);
      g.SpriteBlt3(213, 31 + (g_ProcTimer % 9) / 3, g.GetBackNumberPos() + 60, 113, 1.5f, 1.5f);
      g.SpriteBlt3(5, 115, 372, 143, 0.4f, 0.4f);
      g.DrawImageNumber(25, g_ComboCnt / 10 + 1, 380, 140, 0);
      g.SpriteBlt3(5, 116, 395, 133, 0.5f, 0.5f);
      g.DrawImageNumber(25, g_ComboCnt % 10, 400, 140, 0);
      break;
    }
    default:
      break;
  }
}
