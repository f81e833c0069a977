/*
 * Runs a row of six battle cards that slides between two ends and opens a window for the card
 * pressed. SpecialButton only sets the direction and first speed; DrawSpecial then advances the
 * slide through StepSpecialScroll, once per drawn frame. PlaceCards turns the shared offset into
 * button positions and decides which buttons react, and it runs on entry, in the process step and
 * again while drawing. Steps and drawing happen only while this overlay is on top, so a slide
 * pauses under an opened window.
 */
#include "lobby/special/SpecialBattles.h"

#include <cstdio>

#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyScreen.h"
#include "lobby/special/SpecialDraw.h"
#include "lobby/stagemap/StageMap.h"
#include "platform/Clock.h"
#include "save/DayChange.h"
#include "save/Profile.h"

using namespace special_ids;

// The position in this array also picks the card's frame in the sheet, so reordering it means
// reordering the frames. It does not follow the numeric order of the ids.
const int kSpecialCards[kCardCount] = {kSeize, kEmperor, kOneVsOne, kWanted, kBoss, kPvp};

SpecialBattlesState& SpecialBattles() {
  static SpecialBattlesState state;
  return state;
}

// The speed grows by 6 each step, so a press moves the row 1, 7, 13 and so on, and carries it to
// the far end without stopping between cards. From 0 the sixteenth step would reach -736; it is
// held at kScrollMin, -729, and the scroll ends with its speed cleared.
void StepSpecialScroll(SpecialBattlesState& s) {
  if (s.scroll == 2) {
    s.offset -= s.speed;
    s.speed += 6;
    if (s.offset < kScrollMin) s.offset = kScrollMin, s.scroll = 0, s.speed = 0;
  } else if (s.scroll == 1) {
    s.offset += s.speed;
    s.speed += 6;
    if (s.offset > 0) s.offset = 0, s.scroll = 0, s.speed = 0;
  }
}

namespace {
constexpr int kCardY = 250;
constexpr int kSpecialOverlay = 104;

// Only the seize and wanted cards go dead when their count runs out. The others stay pressable,
// and SpecialButton answers for them.
bool CardUsable(int id) {
  if (id == kSeize) return g_SeizeToken > 0;
  if (id == kWanted) return g_WantedCnt > 0;
  return true;
}

void PlaceCards(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  const SpecialBattlesState& s = SpecialBattles();
  // The buttons react only while this overlay is the top one, so a window opened over the cards
  // does not let presses through to them.
  const bool resting = lobby.TopOverlay() == kSpecialOverlay;
  for (int n = 0; n < kCardCount; ++n) {
    const int id = kSpecialCards[n];
    const int x = kCardFirstX + kCardStep * n + s.offset;
    ui->SetPos(id, static_cast<float>(x), kCardY);
    // x is the card's centre. At offset 0 the cards at 160, 403 and 646 qualify, while the fourth
    // at 889 is off the panel.
    const bool visible = x > 38 && x < 762;
    ui->SetEnable(id, resting && visible && CardUsable(id) ? 1 : 0);
  }
  // An arrow works only at rest and when there is room on its side, so a press cannot restart a
  // running slide. At offset 0 only the right arrow is on, at kScrollMin only the left.
  ui->SetEnable(kArrowLeft, resting && s.scroll == 0 && s.offset < 0 ? 1 : 0);
  ui->SetEnable(kArrowRight, resting && s.scroll == 0 && s.offset > kScrollMin ? 1 : 0);
}

void EnterSpecial(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  Pictures().LoadSprite(kSheetSlot, "vs/special");
  // The reset has to come before PlaceCards, which reads the offset; the cards are created at 0, 0
  // and get their real places there.
  SpecialBattles() = SpecialBattlesState{};
  for (int n = 0; n < kCardCount; ++n) {
    ui->Create(UI_BUTTON, kSpecialCards[n], 0, 0, 0, 0);
    ui->SetImage(kSpecialCards[n], kSheetSlot, special_frame::kCardFirst + n);
  }
  ui->Create(UI_BUTTON, kArrowLeft, 24, kCardY, 0, 0);
  ui->SetImage(kArrowLeft, kSheetSlot, special_frame::kLeft);
  ui->Create(UI_BUTTON, kArrowRight, 776, kCardY, 0, 0);
  ui->SetImage(kArrowRight, kSheetSlot, special_frame::kRight);
  PlaceCards(lobby);
}

void LeaveSpecial(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  // Relies on the ids from kPvp to kArrowRight being consecutive: six cards and two arrows. A
  // control with an id outside that range would need its own Destroy.
  for (int id = kPvp; id <= kArrowRight; ++id) ui->Destroy(id);
  Pictures().UnloadSprite(kSheetSlot);
}

void ProcessSpecial(CLobby& lobby) { PlaceCards(lobby); }

// Minutes and seconds to the next day change, when the tickets come back.
void DrawRefillTime(int x, int y) {
  const LocalDateTime now = GetClock().Local();
  // Seconds left until local midnight. At 21:30:15 this is 86400 - 77415 = 8985, shown as
  // 02:29:45; exactly at midnight it shows 24:00:00.
  const int64_t left = 86400 - (now.hour * 3600 + now.minute * 60 + now.second);
  char text[32];
  std::snprintf(text, sizeof text, "충전까지 %02d:%02d:%02d", static_cast<int>(left / 3600), static_cast<int>(left / 60 % 60),
                static_cast<int>(left % 60));
  SpecialText(text, x, y, 16, 1, 255, 230, 160);
}

// Minutes and seconds until the wanted searches come back.
void DrawWantedRefill(int x, int y) {
  // The timer is in milliseconds, and a negative one counts as zero. 125500 becomes 125 seconds
  // and reads 02:05; minutes are not split into hours.
  const int64_t left = (g_WantedTimer > 0 ? g_WantedTimer : 0) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "충전까지 %02d:%02d", static_cast<int>(left / 60), static_cast<int>(left % 60));
  SpecialText(text, x, y, 16, 1, 255, 230, 160);
}

void DrawCardInfo(int id, int x) {
  char text[40];
  const int y = kCardY + 96;
  switch (id) {
    case kSeize:
      // DrawTickets aligns to the right, so its x is moved 60 past the card's centre, unlike the
      // centred lines below.
      if (g_SeizeToken > 0) DrawTickets(g_SeizeToken, kSeizeTokens, x + 60, y);
      else DrawRefillTime(x, y);
      return;
    case kEmperor: std::snprintf(text, sizeof text, "주사위 %d", g_DiceCount); break;
    case kOneVsOne: std::snprintf(text, sizeof text, "입장권 %d/10", g_VsToken); break;
    case kWanted:
      if (g_WantedCnt <= 0) return DrawWantedRefill(x, y);
      std::snprintf(text, sizeof text, "수색 %d/5", g_WantedCnt);
      break;
    case kBoss: std::snprintf(text, sizeof text, "입장권 %d/%d", g_BossToken, kBossTokens); break;
    default: std::snprintf(text, sizeof text, "입장권 %d/%d", g_PvpToken, kPvpTokens); break;
  }
  SpecialText(text, x, y, 18, 1, 255, 240, 200);
}

void DrawSpecial(CLobby& lobby) {
  if (!g_Grp || lobby.TopOverlay() != kSpecialOverlay) return;
  SpecialBattlesState& s = SpecialBattles();
  // The step comes before placing, so the buttons and the texts drawn from s.offset below use the
  // same new position.
  StepSpecialScroll(s);
  PlaceCards(lobby);
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 176);
  g_Grp->FillRectAlpha(38, 56, 722, 383, 30, 20, 10, 200);
  SpecialText("특수 전투", 400, 62, 24, 1, 255, 230, 160);
  CUICtrl* ui = lobby.Ctrl();
  for (int n = 0; n < kCardCount; ++n) {
    const int x = kCardFirstX + kCardStep * n + s.offset;
    // Cards fully off the 800 wide screen are skipped; the veil below reaches 115 to each side of
    // the centre.
    if (x < -120 || x > 920) continue;
    ui->Draw(kSpecialCards[n]);
    DrawCardInfo(kSpecialCards[n], x);
    if (!CardUsable(kSpecialCards[n])) g_Grp->FillRectAlpha(x - 115, kCardY - 150, 230, 300, 0, 0, 0, 110);
  }
  // A bob of the arrow that can move the row.
  const int t = g_ProcTimer % 32, b = t < 16 ? t / 4 : 4 - (t - 16) / 4;
  ui->SetPos(kArrowLeft, static_cast<float>(24 - b), kCardY);
  ui->SetPos(kArrowRight, static_cast<float>(776 + b), kCardY);
  if (ui->GetEnable(kArrowLeft)) ui->Draw(kArrowLeft);
  if (ui->GetEnable(kArrowRight)) ui->Draw(kArrowRight);
}

bool SpecialButton(CLobby& lobby, int id) {
  SpecialBattlesState& s = SpecialBattles();
  switch (id) {
    case kArrowRight: s.scroll = 2, s.speed = 1; return true;
    case kArrowLeft: s.scroll = 1, s.speed = 1; return true;
    case kSeize:
      lobby.Notice("점령전은 하루 10번씩 매일 12시 초기화 됩니다.<R>매일 많은 보상이 있으니 행운을 빌어요! ");
      lobby.OpenOverlay(kSeize);
      return true;
    case kEmperor:
      // The card stays enabled without dice so that the press can explain why the window does not
      // open.
      if (g_DiceCount <= 0) lobby.Notice("<R> <R>            주사위가 없습니다! 획득한후 다시 오세요! ");
      else lobby.OpenOverlay(id);
      return true;
    case kWanted: case kOneVsOne: case kBoss:
      if (BattleLimitsAllow(lobby)) lobby.OpenOverlay(id);
      return true;
    case kPvp: lobby.OpenOverlay(id); return true;
    default: return false;
  }
}
}  // namespace

const LobbyScreen kSpecialBattlesScreen = {104,           "specialbattles", "특수 전투", "bg_pvp", 0,
                                           EnterSpecial,  LeaveSpecial,     ProcessSpecial, DrawSpecial,
                                           nullptr,       SpecialButton,    nullptr};
