/*
 * Lets the player pick up to three generals, look through ten generated opponents and start a duel
 * against one of them. Entering rolls the opponents into g_VSInfo and creates the buttons of both
 * views together. OneVsOneState.list says which view is drawn and ShowMain enables the buttons
 * that go with it, so the two have to change together. A tap reaches OneVsOneButton, which cycles
 * a general, switches the view or calls Challenge; that spends a ticket after the battle start has
 * succeeded.
 */
#include "lobby/onevsone/OneVsOneWindow.h"

#include <cstdint>
#include <cstdio>

#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "core/Presentation.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyScreen.h"
#include "lobby/special/SpecialBattles.h"
#include "lobby/special/SpecialDraw.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"

using namespace onevsone_ids;

OneVsOneState& OneVsOne() {
  static OneVsOneState state;
  return state;
}

namespace {
constexpr int kOpponentCount = 10;
constexpr int kDailyDuel = 2;
// The three pools share no number, so the three units of one opponent always differ; two opponents
// may still get the same unit.
constexpr int kPoolA[] = {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 218, 219, 220, 221, 222, 223};
constexpr int kPoolB[] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
                          112, 113, 114, 115, 116, 117, 118, 119, 121, 123, 124};
constexpr int kPoolC[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
template <size_t N>
int Pick(const int (&pool)[N]) {
  return pool[Lrand48() % static_cast<int>(N)];
}
constexpr int kRowY = 150, kRowStep = 68;
constexpr int kListRowY = 96, kListRowStep = 36;

// Switches the enabled buttons between the main view and the list. Both sets exist the whole time
// and overlap on screen, so a set left enabled could take taps meant for the other view.
void ShowMain(CUICtrl* ui, bool main) {
  for (int i = 0; i < 3; ++i) ui->SetEnable(kSlotFirst + i, main ? 1 : 0);
  ui->SetEnable(kOpponents, main ? 1 : 0);
  ui->SetEnable(kListClose, main ? 0 : 1);
  for (int k = 0; k < kOpponentCount; ++k) ui->SetEnable(kChallengeFirst + k, main ? 0 : 1);
}

void EnterOneVsOne(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  MakeOneVsOneOpponents(g_UserLv);
  for (int i = 0; i < 3; ++i) {
    ui->Create(UI_BUTTON, kSlotFirst + i, 240, static_cast<float>(kRowY + kRowStep * i + 27), 0, 0);
    ui->SetImage(kSlotFirst + i, special_ids::kSheetSlot, special_frame::kSlot);
  }
  ui->Create(UI_BUTTON, kOpponents, 600, 400, 0, 0);
  ui->SetImage(kOpponents, special_ids::kSheetSlot, special_frame::kOpponents);
  ui->Create(UI_BUTTON, kListClose, 90, 75, 0, 0);
  ui->SetImage(kListClose, special_ids::kSheetSlot, special_frame::kClose);
  for (int k = 0; k < kOpponentCount; ++k) {
    ui->Create(UI_BUTTON, kChallengeFirst + k, 680, static_cast<float>(kListRowY + kListRowStep * k + 16), 0, 0);
    ui->SetImage(kChallengeFirst + k, special_ids::kSheetSlot, special_frame::kChallenge);
  }
  // A fresh state puts the window back on the main view, which ShowMain below must match.
  OneVsOne() = OneVsOneState{};
  ShowMain(ui, true);
}

void LeaveOneVsOne(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  // The three places and the list's close button have the consecutive ids 387 to 390, so one loop
  // covers them; kOpponents (392) lies outside and is destroyed separately.
  for (int id = kSlotFirst; id <= kListClose; ++id) ui->Destroy(id);
  ui->Destroy(kOpponents);
  for (int k = 0; k < kOpponentCount; ++k) ui->Destroy(kChallengeFirst + k);
}

// The next owned general for place i that is not in another place; after the last, empty.
void NextGeneral(int place) {
  if (!g_Inventory) return;
  CInventory& inv = *g_Inventory;
  int g = inv.m_Select3[place];
  // An empty place (-1) may step through every owned general and then back to -1, which takes
  // m_GetUnitCnt + 1 tries. With four generals and places {0, 1, -1}, a tap on place 0 skips
  // general 1 as taken and sets 2; the next taps give 3 and then empty.
  for (int tries = 0; tries <= inv.m_GetUnitCnt; ++tries) {
    g = g + 1 >= inv.m_GetUnitCnt ? -1 : g + 1;
    if (g < 0) break;
    bool taken = false;
    for (int o = 0; o < 3; ++o) taken |= o != place && inv.m_Select3[o] == g;
    if (!taken) break;
  }
  inv.SetSelect3(place, g);
}

void Challenge(CLobby& lobby, int k) {
  if (g_VsToken <= 0) {
    lobby.Notice("<R> <R>                오늘은 더이상 도전하실수 없습니다!");
    return;
  }
  bool anyone = false;
  // One filled place is enough to fight. Without an inventory the loop does not run, and the
  // challenge stops with the same notice.
  for (int i = 0; i < 3 && g_Inventory; ++i) anyone |= g_Inventory->m_Select3[i] >= 0;
  if (!anyone) {
    lobby.Notice("<R> <R>            1 대 1 대전에 나설 장수를 선택하여 주세요.");
    return;
  }
  g_MtomSlot = k;
  char path[48];
  std::snprintf(path, sizeof path, "battledata/mtm/m%d.btl", k + 1);
  // The ticket and the daily count change only after a successful start, so a failed one costs
  // nothing. The count goes up for a duel begun, whatever its result.
  if (!StartSpecialBattle(BATTLE_MTOM, path)) return;
  --g_VsToken;
  ++g_daySuccCnt[kDailyDuel];
  g_SaveAchieve = 1;
  if (g_SaveCalls) {
    g_SaveCalls->SaveSeizeOpen();
    g_SaveCalls->SaveMission();
  }
}

bool OneVsOneButton(CLobby& lobby, int id) {
  OneVsOneState& s = OneVsOne();
  if (id >= kSlotFirst && id < kSlotFirst + 3) {
    NextGeneral(id - kSlotFirst);
    return true;
  }
  if (id == kOpponents || id == kListClose) {
    // Both buttons share this branch: kOpponents opens the list, kListClose closes it.
    s.list = id == kOpponents;
    ShowMain(lobby.Ctrl(), !s.list);
    return true;
  }
  if (id >= kChallengeFirst && id < kChallengeFirst + kOpponentCount) {
    Challenge(lobby, id - kChallengeFirst);
    return true;
  }
  return false;
}

void DrawMain(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  SpecialText("출전 장수 (눌러서 바꾸기)", 90, 118, 16, 0, 96, 50, 20);
  char text[96];
  for (int i = 0; i < 3; ++i) {
    ui->Draw(kSlotFirst + i);
    const int y = kRowY + kRowStep * i;
    const int g = g_Inventory ? g_Inventory->m_Select3[i] : -1;
    // Both an empty place and an index for which GetUnit gives null end up as a null u and are
    // drawn as empty.
    const _GETUNIT* u = g >= 0 && g_Inventory ? g_Inventory->GetUnit(g) : nullptr;
    std::snprintf(text, sizeof text, "%d", i + 1);
    SpecialText(text, 112, y + 16, 20, 1, 136, 69, 38);
    if (!u) {
      SpecialText("비어 있음", 250, y + 16, 18, 1, 120, 90, 60);
      continue;
    }
    if (u->enhance > 0) std::snprintf(text, sizeof text, "Lv.%d %s (+%d)", u->level, SpecialUnitName(u->unitNum), u->enhance);
    else std::snprintf(text, sizeof text, "Lv.%d %s", u->level, SpecialUnitName(u->unitNum));
    SpecialText(text, 250, y + 16, 18, 1, 110, 50, 25);
  }
  SpecialText("세 장수가 차례로 나서 상대의 세 장수와 겨룹니다.", 600, 170, 16, 1, 96, 50, 20);
  SpecialText("이기면 엽전 1000을 받습니다.", 600, 196, 16, 1, 96, 50, 20);
  ui->Draw(kOpponents);
}

void DrawList(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  char text[128];
  for (int k = 0; k < kOpponentCount; ++k) {
    const _VSINFO& v = g_VSInfo[k];
    // Has to stay in step with the y given to the challenge buttons in EnterOneVsOne, which is
    // this value plus 16, half the row height of 32. The tenth row starts at 420 and ends at 452,
    // inside the panel.
    const int y = kListRowY + kListRowStep * k;
    DrawSpecialRow(40, y, 700, 32, k % 2 == 0);
    std::snprintf(text, sizeof text, "%d. 평균 Lv.%d", k + 1, v.avgLevel);
    SpecialText(text, 52, y + 6, 16, 0, 96, 50, 20);
    std::snprintf(text, sizeof text, "%s Lv.%d · %s Lv.%d · %s Lv.%d", SpecialUnitName(v.unitNum[0]), v.level[0],
                  SpecialUnitName(v.unitNum[1]), v.level[1], SpecialUnitName(v.unitNum[2]), v.level[2]);
    SpecialText(text, 200, y + 6, 16, 0, 110, 50, 25);
    ui->Draw(kChallengeFirst + k);
  }
  ui->Draw(kListClose);
}

void DrawOneVsOne(CLobby& lobby) {
  if (!g_Grp) return;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  DrawSpecialPanel(20, 50, 760, 420, OneVsOne().list ? "1 대 1 대전 상대" : "1 대 1 대전");
  DrawTickets(g_VsToken, kVsTokens, 760, 62);
  if (OneVsOne().list) DrawList(lobby);
  else DrawMain(lobby);
}
}  // namespace

void MakeOneVsOneOpponents(int userLevel) {
  for (int k = 0; k < kOpponentCount; ++k) {
    _VSINFO& v = g_VSInfo[k];
    v = _VSINFO{};
    v.unitNum[0] = Pick(kPoolA);
    v.unitNum[1] = Pick(kPoolB);
    v.unitNum[2] = Pick(kPoolC);
    int sum = 0;
    for (int i = 0; i < 3; ++i) {
      const int a = Lrand48() % 2;
      // An even k makes the product even, so b is 0 and the level is at most one above the
      // player's; an odd k can reach two above. The 64-bit product is needed because k times a
      // 31-bit random number can exceed an int.
      const int b = static_cast<int>((static_cast<int64_t>(k) * Lrand48()) % 2);
      v.level[i] = userLevel + a + b;
      sum += v.level[i];
    }
    // Integer division drops the fraction: levels 10, 11 and 11 add up to 32 and show as 10. The
    // lower bound of 1 matters for a player level near 0.
    v.avgLevel = sum / 3 < 1 ? 1 : sum / 3;
  }
}

const LobbyScreen kOneVsOneWindow = {380,           "onevsone",     "1 대 1 대전", nullptr, 104, EnterOneVsOne, LeaveOneVsOne,
                                     nullptr,       DrawOneVsOne,   nullptr,       OneVsOneButton, nullptr};
