// The jail's entry, frames, touches, buttons and popup answers.
#include <algorithm>
#include <cstdio>

#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "data/UnitTable.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/jail/Jail.h"
#include "lobby/jail/JailDraw.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/JailRules.h"
#include "save/Profile.h"

namespace {
// The three ids must stay consecutive, because loops run from kRecruit to kExile and EnterJail
// adds 0 to 2. DrawJail repeats them, the sort ids and the sling id as plain numbers.
constexpr int kRecruit = 330, kFavour = 331, kExile = 332;
constexpr int kSortFirst = 119, kSortLast = 122;
constexpr int kScroll = 248;
// The Ask functions hand these codes to the popup, and JailPopup uses them to tell which question
// was answered.
constexpr int kCodeExile = 44, kCodeFavour = 45, kCodeRecruit = 46;
// DrawEffect and StandAlpha in JailDraw.cpp have the same timing written as plain numbers (3
// frames per image, 2 per fade step), so a change here must be made there too.
constexpr int kFxFramesPerImage = 3;
constexpr int kFadeSteps = 10, kFadeStepFrames = 2;

// One state outlives each visit. EnterJail resets it, and every handler below works on it.
JailState g_State;

const char* UnitName(int unit) {
  const int slot = g_UnitTable ? g_UnitTable->FindUnitInfoSlot(unit) : -1;
  return slot >= 0 ? g_UnitTable->m_UnitInfo[slot].name : "";
}

// The stored count is clamped to the size of the arrays, and no inventory counts as an empty jail.
// A positive count therefore also means g_Inventory can be read.
int PrisonerCount() { return g_Inventory ? std::clamp(g_Inventory->m_JailCnt, 0, kJailMax) : 0; }

// Turns the selected display row into its record through s.order. The pointer goes straight into
// the inventory, so it should not be kept across a call that removes prisoners.
_JAILUNIT* Selected(JailState& s) {
  if (s.selected < 0 || s.selected >= s.count) return nullptr;
  return &g_Inventory->m_JailUnit[s.order[s.selected]];
}

// The keys are the sort buttons' own ids. The result is 64 bits wide so that the time left fits;
// 119 falls to the default.
int64_t SortValue(const _JAILUNIT& j, int key) {
  switch (key) {
    case 120: return j.grade;
    case 121: return j.appointRate;
    case 122: return j.cls;
    default: return j.timeLeft;
  }
}

void DropFaces(JailState& s) {
  // Walks the whole array rather than s.count, since the count may have shrunk since the faces
  // were loaded.
  for (Sprite*& f : s.faces) {
    if (f) Pictures().UnloadImage(f);
    f = nullptr;
  }
}

void LoadStand(JailState& s) {
  // During an effect the stand is the prisoner it is about, who may have left the records.
  const _JAILUNIT* p = s.effect != kJailIdle ? &s.shown : Selected(s);
  const int unit = p ? p->unitNum : -1;
  // standUnit remembers what the slot holds, so moving between prisoners of the same unit loads
  // nothing. Code that unloads the slot elsewhere must set it back to -1, as LeaveJail does, or
  // the next load would be skipped.
  if (unit == s.standUnit) return;
  s.standUnit = unit;
  if (unit < 0) {
    Pictures().UnloadSprite(lobby_slot::kJailStand);
    return;
  }
  char name[48];
  std::snprintf(name, sizeof name, "unit/%d/%d_stand", unit, unit);
  Pictures().LoadSprite(lobby_slot::kJailStand, name);
}

// The display order by the sort key, the faces of the rows, the selection kept in range.
void Resort(CLobby& lobby, JailState& s) {
  // The selection is remembered as a record index, because the row it stands on can change with
  // the new order.
  const int keep = s.selected >= 0 && s.selected < s.count ? s.order[s.selected] : -1;
  s.count = PrisonerCount();
  for (int i = 0; i < s.count; ++i) s.order[i] = i;
  // Ties keep the record order in both directions, since both comparisons are strict and the sort
  // is stable.
  std::stable_sort(s.order, s.order + s.count, [&](int a, int b) {
    const int64_t va = SortValue(g_Inventory->m_JailUnit[a], s.sortKey);
    const int64_t vb = SortValue(g_Inventory->m_JailUnit[b], s.sortKey);
    return s.sortDown ? va > vb : va < vb;
  });
  if (keep >= 0) {
    for (int i = 0; i < s.count; ++i)
      if (s.order[i] == keep) s.selected = i;
  }
  // An empty jail selects nothing. Otherwise a missing selection (-1) becomes row 0, and a row
  // past the end becomes the last one.
  s.selected = s.count == 0 ? -1 : std::clamp(s.selected, 0, s.count - 1);
  // Faces are stored by display row, so a new order means releasing and loading them all again.
  DropFaces(s);
  char name[32];
  for (int i = 0; i < s.count; ++i) {
    std::snprintf(name, sizeof name, "face/rect/%d", g_Inventory->m_JailUnit[s.order[i]].unitNum);
    s.faces[i] = Pictures().LoadImage(name);
  }
  LoadStand(s);
  CUICtrl* ui = lobby.Ctrl();
  ui->SetSlingMax(kScroll, 1, static_cast<float>(std::max(0, s.count * kJailRowHeight - 306)));
}

// The buttons' states: all off while an effect plays; the actions off with an empty jail.
void SetButtons(CLobby& lobby, JailState& s) {
  CUICtrl* ui = lobby.Ctrl();
  const bool idle = s.effect == kJailIdle;
  for (int id = kRecruit; id <= kExile; ++id) ui->SetEnable(id, idle && s.count > 0 ? 1 : 0);
  for (int id = kSortFirst; id <= kSortLast; ++id) ui->SetEnable(id, idle ? 1 : 0);
  ui->SetEnable(lobby_ctrl::kBack, idle ? 1 : 0);
  // The active key uses frames 14 to 17, the others 10 to 13: id 121 gets 14 + 2 = 16 when active
  // and 12 otherwise.
  for (int id = kSortFirst; id <= kSortLast; ++id)
    ui->SetImage(id, lobby_slot::kJail, (id == s.sortKey ? 14 : 10) + id - kSortFirst);
}

// The pattern is used as the format string, so it must hold exactly one %d; it receives 1 to 10.
// Images left from an earlier effect are released slot by slot first.
void LoadFx(JailState& s, const char* pattern) {
  char name[48];
  for (int i = 0; i < kJailEffectImages; ++i) {
    if (s.fx[i]) Pictures().UnloadImage(s.fx[i]);
    std::snprintf(name, sizeof name, pattern, i + 1);
    s.fx[i] = Pictures().LoadImage(name);
  }
}

void DropFx(JailState& s) {
  for (Sprite*& f : s.fx) {
    if (f) Pictures().UnloadImage(f);
    f = nullptr;
  }
}

// The effect must be set before Resort, because LoadStand then picks s.shown instead of the
// selection. JailPopup fills s.shown beforehand. Resort also takes in a record that the rule has
// just removed.
void StartEffect(CLobby& lobby, JailState& s, int effect, const char* pattern) {
  LoadFx(s, pattern);
  s.effect = effect;
  s.effectFrame = 0;
  Resort(lobby, s);
  SetButtons(lobby, s);
  LOG_DEBUG("JAIL", "effect %d frame %d", effect, g_FrameNumber);
}

void EndEffect(CLobby& lobby, JailState& s) {
  // Going idle first lets Resort load the stand of the selected prisoner again and SetButtons
  // switch the buttons back on.
  s.effect = kJailIdle;
  s.effectFrame = 0;
  DropFx(s);
  Resort(lobby, s);
  SetButtons(lobby, s);
  LOG_DEBUG("JAIL", "effect over frame %d", g_FrameNumber);
}

void EnterJail(CLobby& lobby) {
  JailState& s = g_State;
  // The sprites must be released before the state is overwritten, or their pointers would be lost.
  // The reset also puts standUnit at -1, so the first stand is really loaded.
  DropFaces(s);
  DropFx(s);
  s = JailState();
  Pictures().LoadSprite(lobby_slot::kJail, "jail/jail");
  CUICtrl* ui = lobby.Ctrl();
  const int actionFrames[3] = {7, 8, 9};
  for (int i = 0; i < 3; ++i) {
    ui->Create(UI_BUTTON, kRecruit + i, 400, 240, 0, 0);
    ui->SetImage(kRecruit + i, lobby_slot::kJail, actionFrames[i]);
  }
  for (int id = kSortFirst; id <= kSortLast; ++id) ui->Create(UI_BUTTON, id, 400, 240, 0, 0);
  ui->Create(UI_SLING, kScroll, 391, 161, 321, 298);
  ui->SetSlingDir(kScroll, 1);
  ui->SetSlingMin(kScroll, 1, 0);
  Resort(lobby, s);
  s.selected = s.count > 0 ? 0 : -1;
  LoadStand(s);
  SetButtons(lobby, s);
}

void LeaveJail(CLobby& lobby) {
  JailState& s = g_State;
  CUICtrl* ui = lobby.Ctrl();
  for (int id = kRecruit; id <= kExile; ++id) ui->Destroy(id);
  for (int id = kSortFirst; id <= kSortLast; ++id) ui->Destroy(id);
  ui->Destroy(kScroll);
  DropFaces(s);
  DropFx(s);
  Pictures().UnloadSprite(lobby_slot::kJail);
  Pictures().UnloadSprite(lobby_slot::kJailStand);
  s.standUnit = -1;
}

// Runs every frame but holds back during an effect or an open popup. A popup's answer carries a
// record index, and removing a prisoner meanwhile could make it point at another one.
void Escapes(CLobby& lobby, JailState& s) {
  if (s.effect != kJailIdle || (g_PopupCtrl && g_PopupCtrl->isPopCtrl())) return;
  if (RemoveEscaped() == 0) return;
  Resort(lobby, s);
  SetButtons(lobby, s);
  lobby.Notice("<R>  <R>                         장수가 탈옥하였습니다!");
}

// Steps the running effect by one frame. Recruit plays 30 frames, then waits for a touch or
// reports failure. Favour plays 30 and fades for 20. Exile plays 30, fades for 20 and stays hidden
// for 10, 60 frames in all. Each change of phase restarts effectFrame, since the drawing code
// counts from the start of the phase.
void ProcessJail(CLobby& lobby) {
  JailState& s = g_State;
  Escapes(lobby, s);
  if (s.effect == kJailIdle || s.effect == kJailRecruited) return;
  ++s.effectFrame;
  const int fxFrames = kJailEffectImages * kFxFramesPerImage;
  switch (s.effect) {
    case kJailRecruitFx:
      if (s.effectFrame < fxFrames) return;
      if (s.recruitJoined) {
        s.effect = kJailRecruited;
        s.effectFrame = 0;
        LOG_DEBUG("JAIL", "recruited: waiting for a touch frame %d", g_FrameNumber);
        return;
      }
      EndEffect(lobby, s);
      lobby.Notice("                  장수 등용에 실패하셨습니다.<R> <R>                  호감도를 높여보세요!<R>"
                   "                  실패시 탈옥시간이 빨라집니다.");
      return;
    case kJailFavourFx:
      // The comma joins both assignments into one statement, so the frame is reset only together
      // with the phase.
      if (s.effectFrame >= fxFrames) s.effect = kJailFavourFade, s.effectFrame = 0;
      return;
    case kJailFavourFade:
      if (s.effectFrame >= kFadeSteps * kFadeStepFrames) EndEffect(lobby, s);
      return;
    case kJailExileFx:
      if (s.effectFrame >= fxFrames) s.effect = kJailExileFade, s.effectFrame = 0;
      return;
    case kJailExileFade:
      if (s.effectFrame >= kFadeSteps * kFadeStepFrames) s.effect = kJailExileFade2, s.effectFrame = 0;
      return;
    case kJailExileFade2:
      if (s.effectFrame >= kFadeSteps) EndEffect(lobby, s);
      return;
    default: return;
  }
}

void DrawJailMode(CLobby& lobby) { DrawJail(lobby, g_State); }

// A touch ends the wait after a successful recruit. During the other effects touches are
// swallowed, so the list can neither scroll nor change its selection.
bool JailTouch(CLobby& lobby, int x, int y) {
  JailState& s = g_State;
  if (s.effect == kJailRecruited) {
    EndEffect(lobby, s);
    lobby.Notice("<R>  <R>                      장수 등용에 성공하셨습니다.<R>                      지휘소에서 확인하세요!");
    return true;
  }
  if (s.effect != kJailIdle) return true;
  // The same rectangle as the sling made in EnterJail: 391 + 321 = 712 and 161 + 298 = 459.
  if (x >= 391 && x <= 712 && y >= 161 && y <= 459) {
    const int offset = static_cast<int>(-lobby.Ctrl()->GetSlingPos(kScroll, 1));
    const int row = (y + offset - 160) / kJailRowHeight;
    // Touches below the last row are ignored, and touching the selected row again does no work.
    if (row >= 0 && row < s.count && row != s.selected) {
      s.selected = row;
      LoadStand(s);
      LOG_DEBUG("JAIL", "row %d selected", row);
    }
  }
  return false;  // the list's scroll takes the finger too
}

void AskRecruit(CLobby& lobby, JailState& s) {
  const _JAILUNIT* p = Selected(s);
  if (!p || !g_Enc) return;
  const int price = AppointPrice(p->reserved);
  // The balance is read through g_Enc and compared before asking. JailPopup still handles a lack
  // of gold, because TryRecruit decides again when the answer comes.
  if (g_Enc->GetValue(&g_Jewel) < price) {
    lobby.Shortage(lobby_code::kNoGold);
    return;
  }
  char text[256];
  if (price == 0) {
    std::snprintf(text, sizeof text,
                  "<R>                이장수의 등용을 시도 하시겠습니까? <R> <R>                 등용확률:%d%% <R>"
                  "                 등용금액:무료",
                  p->appointRate);
  } else {
    std::snprintf(text, sizeof text,
                  "<R>                이장수의 등용을 시도 하시겠습니까? <R> <R>                 등용확률:%d%% <R>"
                  "                 등용금액:금화%d",
                  p->appointRate, price);
  }
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  // The popup carries the record index, not the display row, and JailPopup gets it back as value.
  g_PopupCtrl->Create(text, 255, 255, 255, 20, 1, kCodeRecruit, s.order[s.selected]);
}

void AskFavour(CLobby& lobby, JailState& s) {
  const _JAILUNIT* p = Selected(s);
  if (!p || !g_Enc) return;
  // At full chance the request is refused before the wine is even checked.
  if (p->appointRate >= 100) {
    lobby.Notice("<R>  <R>                등용 확률이 100%입니다.<R>                호감도를 올릴 필요가 없습니다!");
    return;
  }
  const int wine = NeedMiju(p->grade);
  if (g_Enc->GetValue(&g_MiJu) < wine) {
    lobby.Notice("<R>  <R>           미주가 부족하여 호감도를 올릴수 없습니다.");
    return;
  }
  char text[160];
  std::snprintf(text, sizeof text, "<R>  <R>      미주 %d를 사용하여 호감도를 올리겠습니까? ", wine);
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, 1, kCodeFavour, s.order[s.selected]);
}

// Exile pays the player, so unlike the other two questions there is no balance to check first.
void AskExile(JailState& s) {
  const _JAILUNIT* p = Selected(s);
  if (!p) return;
  char text[200];
  std::snprintf(text, sizeof text, "<R>  <R>%s를 추방하여 엽전%d를 보상받으시겠습니까? ", UnitName(p->unitNum),
                DeathPrice(p->grade));
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, 1, kCodeExile, s.order[s.selected]);
}

bool JailButton(CLobby& lobby, int id) {
  JailState& s = g_State;
  // During an effect the jail's own button ids are reported as handled but do nothing.
  if (s.effect != kJailIdle) return id >= kSortFirst && id <= kExile;
  switch (id) {
    case kRecruit: AskRecruit(lobby, s); return true;
    case kFavour: AskFavour(lobby, s); return true;
    case kExile: AskExile(s); return true;
    default: break;
  }
  if (id >= kSortFirst && id <= kSortLast) {
    // Pressing the active key again flips the direction; choosing another key keeps the current
    // one.
    if (s.sortKey == id) s.sortDown = !s.sortDown;
    s.sortKey = id;
    Resort(lobby, s);
    SetButtons(lobby, s);
    return true;
  }
  return false;
}

bool JailPopup(CLobby& lobby, int code, int value) {
  if (code != kCodeRecruit && code != kCodeFavour && code != kCodeExile) return false;
  if (g_PopupCtrl) g_PopupCtrl->Destroy();
  JailState& s = g_State;
  // The index is checked against the current count, and an answer arriving during an effect is
  // dropped. Both still return true, because the code belongs to the jail.
  if (s.effect != kJailIdle || value < 0 || value >= PrisonerCount()) return true;
  // Copied before the rules run, since they may remove or change the record. The large panel
  // therefore shows the values from before the answer until the effect ends.
  s.shown = g_Inventory->m_JailUnit[value];
  switch (code) {
    case kCodeRecruit: {
      const int r = TryRecruit(value);
      if (r == kRecruitNoGold) {
        lobby.Shortage(lobby_code::kNoGold);
        return true;
      }
      if (r < 0) return true;
      // The outcome is already settled here; ProcessJail reads this flag only once the images have
      // played.
      s.recruitJoined = r == kRecruitJoined;
      StartEffect(lobby, s, kJailRecruitFx, "skill/effect/90/%d");
      return true;
    }
    case kCodeFavour:
      if (GiveFavour(value) != kFavourGiven) return true;
      StartEffect(lobby, s, kJailFavourFx, "skill/effect/80/%d");
      return true;
    default:
      if (ExileJail(value) < 0) return true;
      StartEffect(lobby, s, kJailExileFx, "skill/effect/7/%d");
      return true;
  }
}
}  // namespace

// The handlers above are local to this source, so this table is how they are reached from outside.
// The entries are positional and must follow the field order of LobbyScreen.
const LobbyScreen kJailScreen = {109,         "jail",       "감옥",     "bg_train", 0,         EnterJail, LeaveJail,
                                 ProcessJail, DrawJailMode, JailTouch, JailButton, JailPopup};

// Returns the live state, not a copy, so writing through it changes the open screen.
JailState& JailScreenState() { return g_State; }
