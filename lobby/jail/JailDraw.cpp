/*
 * Paints one frame of the jail from JailState and the prisoner records, changing neither. DrawJail
 * works back to front: background, clipped list, buttons, the large prisoner with the effect over
 * him, the top bar, then his captions. List rows reach their record through s.order, so order and
 * count must match the records before a draw. The large prisoner comes from Shown, which swaps the
 * selected record for the saved copy while an effect runs. Without g_Grp nothing is drawn; without
 * g_Font the texts are left out.
 */
#include "lobby/jail/JailDraw.h"

#include <algorithm>
#include <cstdio>

#include "data/UnitTable.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/jail/Jail.h"
#include "save/JailRules.h"

namespace {
constexpr int kListX = 391, kListY = 161, kListW = 374, kListH = 298;
constexpr int kStandX = 205, kStandY = 330;
constexpr int kBrown[3] = {136, 69, 38};

// A unit that is not in the table, or a missing table, gives an empty name, so the captions still
// print.
const char* UnitName(int unit) {
  const int slot = g_UnitTable ? g_UnitTable->FindUnitInfoSlot(unit) : -1;
  return slot >= 0 ? g_UnitTable->m_UnitInfo[slot].name : "";
}

// "<H시간MM분>", or under an hour "<MM분SS초>".
void TimeLeftText(int64_t ms, char* out, int n) {
  // Negative time counts as zero. 3725000 ms is 3725 s, so h = 1, m = 62 % 60 = 2 and sec = 5,
  // printed as one hour and two minutes without the seconds.
  const int64_t s = ms < 0 ? 0 : ms / 1000;
  const int h = static_cast<int>(s / 3600), m = static_cast<int>(s / 60 % 60), sec = static_cast<int>(s % 60);
  if (h >= 1) std::snprintf(out, n, "<%d시간%2d분>", h > 10 ? 6 : h, m);
  else std::snprintf(out, n, "<%2d분%2d초>", m, sec);
}

// Grades count from 0, so one more star than the grade is drawn: grade 0 shows one, grade 5 and
// above six.
void Stars(int grade, int x, int y, int size) {
  for (int g = 0; g <= std::clamp(grade, 0, 5); ++g) {
    const int cx = x + g * (size + 2);
    g_Grp->FillRect(cx, y, size, size, 250, 200, 60, 255);
    g_Grp->DrawRect(cx, y, size, size, 120, 70, 10, 1);
  }
}

void DrawRow(const JailState& s, int row, int y) {
  const _JAILUNIT& j = g_Inventory->m_JailUnit[s.order[row]];
  const bool sel = row == s.selected;
  g_Grp->FillRect(kListX, y + 2, kListW, kJailRowHeight - 4, sel ? 255 : 236, sel ? 236 : 220, sel ? 170 : 186, 255);
  g_Grp->DrawRect(kListX, y + 2, kListW, kJailRowHeight - 4, sel ? 220 : 150, sel ? 150 : 100, 40, sel ? 3 : 1);
  if (s.faces[row]) g_Grp->DrawImage3(s.faces[row], kListX + 36, y + kJailRowHeight / 2, 0.8f, 0.8f, 0, 4);
  Stars(j.grade, kListX + 74, y + 40, 10);
}

void DrawRowTexts(const JailState& s, int row, int y) {
  const _JAILUNIT& j = g_Inventory->m_JailUnit[s.order[row]];
  char text[64];
  g_Font->SetSize(14);
  std::snprintf(text, sizeof text, "Lv.%d %s", j.mood, UnitName(j.unitNum));
  g_Font->DrawText(text, kListX + 74, y + 22, 0, kBrown[0], kBrown[1], kBrown[2], 255);
  g_Font->DrawText("감금가능", 620, y + 22, 1, kBrown[0], kBrown[1], kBrown[2], 255);
  TimeLeftText(j.timeLeft, text, sizeof text);
  // One hour in milliseconds, the same limit at which TimeLeftText switches to minutes and
  // seconds.
  const bool soon = j.timeLeft < 3600000;
  g_Font->DrawText(text, 620, y + 46, 1, soon ? 200 : kBrown[0], soon ? 30 : kBrown[1], soon ? 20 : kBrown[2], 255);
  g_Font->SetSize(20);
  std::snprintf(text, sizeof text, "%d%%", j.appointRate);
  g_Font->DrawText(text, 750, y + 40, 2, 60, 110, 40, 255);
}

// The prisoner shown large: during an effect the one it is about.
const _JAILUNIT* Shown(const JailState& s) {
  if (s.effect != kJailIdle) return &s.shown;
  if (s.selected < 0 || s.selected >= s.count) return nullptr;
  return &g_Inventory->m_JailUnit[s.order[s.selected]];
}

// The fade loses 25 every two frames: frame 7 gives 255 - 75 = 180, and frame 19, the last, gives
// 30. The second exile phase keeps the prisoner hidden until the effect ends.
int StandAlpha(const JailState& s) {
  switch (s.effect) {
    case kJailExileFade: return 255 - 25 * (s.effectFrame / 2);
    case kJailExileFade2: return 0;
    default: return 255;
  }
}

void DrawEffect(const JailState& s) {
  int image = -1, alpha = 255;
  switch (s.effect) {
    case kJailRecruitFx:
    case kJailFavourFx:
    // Each image stays for three frames, so frames 0 to 29 run through images 0 to 9; the min
    // holds the index inside fx.
    case kJailExileFx: image = std::min(kJailEffectImages - 1, s.effectFrame / 3); break;
    case kJailFavourFade:
      image = kJailEffectImages - 1;
      alpha = std::max(0, 255 - 25 * (s.effectFrame / 2));
      break;
    case kJailRecruited: image = kJailEffectImages - 1; break;
    default: return;
  }
  if (image >= 0 && s.fx[image])
    g_Grp->DrawImage3(s.fx[image], kStandX, kStandY - 90, 1.2f, 1.2f, alpha, 0, 0, 0, 4);
}
}  // namespace

void DrawJail(CLobby& lobby, const JailState& s) {
  if (!g_Grp) return;
  lobby.DrawBaseBackGround(-1, 0);
  g_Grp->SpriteBlt(lobby_slot::kJail, 0, 400, 240);
  CUICtrl* ui = lobby.Ctrl();
  // The sling position goes negative as the list scrolls, so its negation is the number of pixels
  // scrolled off the top.
  const int offset = static_cast<int>(-ui->GetSlingPos(248, 1));
  // The list, clipped to its area.
  g_Grp->SetClip(kListX, kListY, kListW, kListH);
  // Only rows touching the list area are drawn. With offset 100, first is 1 and last at most 398 /
  // 68 = 5; row 1 starts at y 129 and the clip cuts its top. An empty jail makes last -1, so
  // neither loop runs.
  const int first = std::max(0, offset / kJailRowHeight);
  const int last = std::min(s.count - 1, (offset + kListH) / kJailRowHeight);
  for (int row = first; row <= last; ++row) DrawRow(s, row, kListY + row * kJailRowHeight - offset);
  if (g_Font)
    for (int row = first; row <= last; ++row) DrawRowTexts(s, row, kListY + row * kJailRowHeight - offset);
  g_Grp->EndClip();
  for (int id = 119; id <= 122; ++id) ui->Draw(id);
  for (int id = 330; id <= 332; ++id) ui->Draw(id);

  const _JAILUNIT* p = Shown(s);
  if (p) {
    const int alpha = StandAlpha(s);
    // The slot holds one sheet at a time, so it is drawn only when it belongs to this prisoner's
    // unit.
    if (alpha > 0 && s.standUnit == p->unitNum)
      g_Grp->SpriteBlt3(lobby_slot::kJailStand, 0, kStandX, kStandY, 1.4f, 1.4f, alpha, 0, 0, 0);
    const int stars = std::clamp(static_cast<int>(p->grade), 0, 5) + 1;
    // Stars are 14 apart, so moving left 7 per star centres them: grade 2 has three, starting at
    // 205 - 21 = 184.
    Stars(p->grade, kStandX - stars * 7, 132, 12);
  }
  DrawEffect(s);
  lobby.DrawTop(109);
  if (!g_Font) return;
  // The last prisoner may have just left while his effect still plays, so the empty notice waits
  // for idle.
  if (s.count == 0 && s.effect == kJailIdle) {
    g_Font->SetSize(20);
    g_Font->DrawText("현재 투옥된 장수가 없습니다", 580, 320, 1, 240, 230, 200, 255);
  }
  if (!p) return;
  char text[80];
  g_Font->SetSize(18);
  std::snprintf(text, sizeof text, "Lv.%d %s", p->mood, UnitName(p->unitNum));
  g_Font->DrawText(text, kStandX, 120, 1, 255, 240, 200, 255);
  g_Font->SetSize(16);
  std::snprintf(text, sizeof text, "등용확률 %d%%", p->appointRate);
  g_Font->DrawText(text, 60, 370, 0, 255, 230, 150, 255);
  TimeLeftText(p->timeLeft, text, sizeof text);
  g_Font->DrawText(text, 350, 370, 2, 255, 230, 150, 255);
  // The next try's price beside the recruit button.
  if (p->reserved == 0) std::snprintf(text, sizeof text, "1회 무료");
  else std::snprintf(text, sizeof text, "금화 %d", AppointPrice(p->reserved));
  g_Font->SetSize(14);
  g_Font->DrawText(text, 97, 398, 1, 255, 214, 90, 255);
}
