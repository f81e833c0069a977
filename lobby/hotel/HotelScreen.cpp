// The hotel's entry, rows, scrolling, purchases and the flow of a draw's result screen.
#include <algorithm>
#include <cstdio>

#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/hotel/Hotel.h"
#include "lobby/hotel/HotelDraw.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/SummonRules.h"

namespace {
constexpr int kRowFirst = 362, kRowLast = 366, kWineEleven = 689, kScroll = 367;
// HotelPopup answers the two wine codes. kCodeHonourShort goes with notices and is not handled
// there.
constexpr int kCodeWineOne = 47, kCodeWineEleven = 59, kCodeHonourShort = 30;
constexpr int kItemDrawn = kRevealItem;

// The one state of the screen, reset on entry. Input and stepping change it, and DrawHotel reads
// it.
HotelState g_State;

// Rows stand 112 apart: 364 is at 240 + 224 = 464. The eleven-wine row has an id of its own but
// takes the next place, 240 + 5 * 112 = 800.
int RowY(int id, int offset) { return (id == kWineEleven ? 800 : 240 + 112 * (id - kRowFirst)) - offset; }

// The single draw's row shows the free picture while the free summon is ready. It changes when the
// hotel opens, when a single draw is paid and when the timer code says the free summon is ready.
void ShowFreeRow(CLobby& lobby) {
  lobby.Ctrl()->SetImage(kRowFirst, lobby_slot::kHotel, g_GetChaTimer == 0 ? 9 : 4);
}

// The rows follow the list's scroll; a row whose middle is outside the list takes no touch.
void PlaceRows(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  HotelState& s = g_State;
  // The shown flag is compared as well as the offset, because opening or closing a result changes
  // which rows take touches even when the list has not moved.
  const int offset = HotelScrollOffset(lobby);
  // Moved only when something changed, so a still list logs nothing.
  if (offset == s.placedOffset && s.resultShown == s.placedShown) return;
  s.placedOffset = offset;
  s.placedShown = s.resultShown;
  // The ids between 366 and 689 belong to other controls, the sling 367 among them, and are passed
  // over.
  for (int id = kRowFirst; id <= kWineEleven; ++id) {
    if (id > kRowLast && id != kWineEleven) continue;
    const int y = RowY(id, offset);
    ui->SetPos(id, 400, static_cast<float>(y));
    // Row 366 starts at 688, so its middle is 594 and it is off. At the full scroll of 324 the
    // middle is 270 and it is on.
    const int middle = y - 240 + 146;  // the rows' art stands 94..198 when drawn at 240
    ui->SetEnable(id, !s.resultShown && middle >= 90 && middle <= 450 ? 1 : 0);
  }
}

void EnterHotel(CLobby& lobby) {
  HotelState& s = g_State;
  // The fresh state carries placedOffset -1, which marks the rows as not yet placed for the
  // PlaceRows call below.
  s = HotelState();
  Pictures().LoadSprite(lobby_slot::kHotel, "hotel/hotel");
  LoadRevealPictures(s.reveal);
  CUICtrl* ui = lobby.Ctrl();
  for (int id = kRowFirst; id <= kRowLast; ++id) {
    ui->Create(UI_BUTTON, id, 400, static_cast<float>(RowY(id, 0)), 0, 0);
    // Rows 362 to 366 take pictures 4 to 8. Picture 9 is the free form of the first row and 10 the
    // eleven-wine row.
    ui->SetImage(id, lobby_slot::kHotel, id - kRowFirst + 4);
  }
  ui->Create(UI_BUTTON, kWineEleven, 400, 800, 0, 0);
  ui->SetImage(kWineEleven, lobby_slot::kHotel, 10);
  ui->Create(UI_SLING, kScroll, 20, 90, 750, 360);
  ui->SetSlingDir(kScroll, 1);
  ui->SetSlingMin(kScroll, 1, 0);
  ui->SetSlingMax(kScroll, 1, 324);
  // Comes after the loop, which gave the first row its priced picture.
  ShowFreeRow(lobby);
  PlaceRows(lobby);
}

// Undoes EnterHotel: the controls go first, then the pictures they were drawn from.
void LeaveHotel(CLobby& lobby) {
  HotelState& s = g_State;
  CUICtrl* ui = lobby.Ctrl();
  for (int id = kRowFirst; id <= kRowLast; ++id) ui->Destroy(id);
  ui->Destroy(kWineEleven);
  ui->Destroy(kScroll);
  FreeRevealPictures(s.reveal);
  Pictures().UnloadSprite(lobby_slot::kHotel);
}

// Placing runs even under a result, so a change of resultShown made elsewhere reaches the buttons
// on the next step.
void ProcessHotel(CLobby& lobby) {
  HotelState& s = g_State;
  PlaceRows(lobby);
  if (s.resultShown) StepReveal(s.reveal);
}

// One draw and its result screen (CreateGetCha).
void CreateGetCha(CLobby& lobby, int kind) {
  HotelState& s = g_State;
  const int drawn = DrawSummon(kind);
  // A negative number means nothing was drawn. The result closes and the remaining draws are
  // dropped.
  if (drawn < 0) {
    s.resultShown = false;
    s.owed = 0;
    return;
  }
  s.resultShown = true;
  int grade = 0;
  // One number carries both sorts of result: from kItemDrawn upwards it is an item number plus
  // that base, below it a general's number.
  if (drawn >= kItemDrawn) {
    const _ITEMINFO* info = g_Inventory ? g_Inventory->GetItemInfo(drawn - kItemDrawn) : nullptr;
    grade = info ? info->num[kItemNumGrade] : 0;
  } else {
    // The new general is looked for at the end of the owned list. Its number is compared with the
    // draw, so another general's grade is not shown; a mismatch gives grade 0.
    const int owned = g_Inventory ? g_Inventory->m_GetUnitCnt - 1 : -1;
    const _GETUNIT* u = g_Inventory ? g_Inventory->GetUnit(owned) : nullptr;
    grade = u && u->unitNum == drawn ? u->grade : 0;
  }
  ShowReveal(s.reveal, drawn, grade);
  LOG_DEBUG("HOTEL", "result %d shown frame %d, %d owed", drawn, g_FrameNumber, s.owed);
  // Called at once so the rows are off before another touch arrives.
  PlaceRows(lobby);
}

void DestroyGetCha(CLobby& lobby) {
  g_State.resultShown = false;
  g_State.reveal.shown = false;
  g_State.owed = 0;
  LOG_DEBUG("HOTEL", "result closed frame %d", g_FrameNumber);
  PlaceRows(lobby);
}

bool HotelTouch(CLobby& lobby, int, int) {
  HotelState& s = g_State;
  // Without a result the touch is passed on to the list. With one, it is taken whether or not the
  // reveal is ready for it.
  if (!s.resultShown) return false;
  if (!RevealTakesTouch(s.reveal)) return true;
  if (s.owed > 0) {
    // Counted down before drawing, so a failed draw can still clear the rest. After a ten-draw's
    // first result kSummonTenCount - 1 are owed; each accepted touch draws one, and the touch
    // after the last closes the screen.
    --s.owed;
    CreateGetCha(lobby, kSummonTen);
  } else {
    DestroyGetCha(lobby);
  }
  return true;
}

void Ask(const char* text, int code) {
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, 1, code, -1);
}

void Summon(CLobby& lobby, int kind) {
  // Payment comes first, and a refusal returns before anything is drawn or the state is changed.
  switch (PayForSummon(kind)) {
    case kSummonNoGold: lobby.Shortage(lobby_code::kNoGold); return;
    case kSummonNoHonour: lobby.Notice("<R>  <R>                       명예 포인트가 부족합니다.", kCodeHonourShort); return;
    case kSummonNoRoom:
      lobby.Notice(kind == kSummonItem ? "<R>  <R>                  가방이 가득 찼습니다!" : kTextUnitFull);
      return;
    default: break;
  }
  if (kind == kSummonSingle) ShowFreeRow(lobby);
  // Set before CreateGetCha, which logs the count and clears it when the draw fails.
  g_State.owed = kind == kSummonTen ? kSummonTenCount - 1 : 0;
  CreateGetCha(lobby, kind);
}

bool HotelButton(CLobby& lobby, int id) {
  // While a result is up, presses on the rows are used up without buying.
  if (g_State.resultShown) return id >= kRowFirst && id <= kWineEleven;
  switch (id) {
    case 362: Summon(lobby, kSummonSingle); return true;
    case 363: Summon(lobby, kSummonTen); return true;
    case 364: Summon(lobby, kSummonHonour); return true;
    case 365: Summon(lobby, kSummonItem); return true;
    case 366:
      // Checked before asking, so the question is put only when the purchase is possible.
      // HotelPopup still handles a failed BuyWine after the answer.
      if (!CanBuyWine(1)) lobby.Shortage(lobby_code::kNoGold);
      else Ask("<R>  <R>        금화 10개로 미주 1개를 구입하시겠습니까?", kCodeWineOne);
      return true;
    case kWineEleven:
      if (!CanBuyWine(11)) lobby.Shortage(lobby_code::kNoGold);
      else Ask("<R>  <R>        금화 99개로 미주 11개를 구입하시겠습니까?", kCodeWineEleven);
      return true;
    default: return false;
  }
}

bool HotelPopup(CLobby& lobby, int code, int) {
  if (code != kCodeWineOne && code != kCodeWineEleven) return false;
  if (g_PopupCtrl) g_PopupCtrl->Destroy();
  // The code is all that tells the two purchases apart, since Ask passes -1 as the value.
  const int count = code == kCodeWineOne ? 1 : 11;
  if (!BuyWine(count)) {
    lobby.Shortage(lobby_code::kNoGold);
    return true;
  }
  lobby.Notice(count == 1 ? "<R>  <R>                       미주 1개를 구입하였습니다! "
                          : "<R>  <R>                       미주 11개를 구입하였습니다! ",
               kCodeHonourShort);
  return true;
}

void DrawHotelMode(CLobby& lobby) { DrawHotel(lobby, g_State); }
}  // namespace

const LobbyScreen kHotelScreen = {105,          "hotel",       "객잔",     "bg_hotel",  0,         EnterHotel, LeaveHotel,
                                  ProcessHotel, DrawHotelMode, HotelTouch, HotelButton, HotelPopup};

HotelState& HotelScreenState() { return g_State; }

void HotelFreeSummonReady(CLobby& lobby) {
  // The row's button exists only while the hotel is the current mode. In other modes nothing is
  // needed, as EnterHotel picks the picture itself.
  if (lobby.Mode() == kHotelScreen.number) ShowFreeRow(lobby);
}
