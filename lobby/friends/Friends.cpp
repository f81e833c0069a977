// The friend window: three tabs of sample rows over a scroll; every action changes only the rows.
#include "lobby/friends/Friends.h"

#include <cstdio>

#include "data/UnitTable.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyScreen.h"
#include "lobby/common/ButtonFrames.h"
#include "save/FriendList.h"

namespace {
constexpr int kSheet = 41;
constexpr int kStarSheet = 23;
constexpr int kFaceBase = 220;
constexpr int kTabFirst = 420;
// Row i owns the ids 448 + i and 549 + i. The ranges are 101 apart, so kFriendMax must not grow
// beyond that or the two sets of buttons would share ids.
constexpr int kScroll = 446, kClose = 447, kFirstRow = 448, kSecondRow = 549;
constexpr int kRowStep = 68;
constexpr int kClipX = 130, kClipY = 140, kClipW = 540, kClipH = 260;
// Ask hands these codes to the popup together with the row index, and PopupFriendPop recognises
// its own questions by them.
constexpr int kCodeDelete = 51, kCodeRequest = 52;

// 0 is friends, 1 recommendations and 2 requests. It decides the pictures, which row buttons work
// and what a press does.
int g_FriendTab = 0;

// The sling position is added, so a negative position moves the rows up: at -68, row 1 stands at
// 140 + 68 - 68 = 140.
int RowTop(CLobby& lobby, int i) {
  return kClipY + kRowStep * i + static_cast<int>(lobby.Ctrl()->GetSlingPos(kScroll, 1));
}

// Both edges of the clip count as inside. Unscrolled, row 3 has its middle at 378 and is inside,
// while row 4 at 446 is below the limit of 400.
bool RowInside(CLobby& lobby, int i) {
  const int middle = RowTop(lobby, i) + kRowStep / 2;
  return middle >= kClipY && middle <= kClipY + kClipH;
}

// Row buttons follow the scroll; those outside the list's clip do not answer.
void PlaceRows(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (int i = 0; i < g_FriendCnt; ++i) {
    const float y = static_cast<float>(RowTop(lobby, i) + kRowStep / 2);
    KeepAt(ui, kFirstRow + i, 530, y);
    KeepAt(ui, kSecondRow + i, 625, y);
    const bool inside = RowInside(lobby, i);
    // The first button also depends on the row: a gift must still be unsent on tab 0, and a
    // request still open on tab 1. On tab 2 accepting needs nothing more.
    const bool first = g_FriendTab == 0 ? g_FriendInfo[i].gift != 0 : g_FriendTab == 1 ? g_FriendInfo[i].request != 0 : true;
    ui->SetEnable(kFirstRow + i, inside && first ? 1 : 0);
    ui->SetEnable(kSecondRow + i, inside && g_FriendTab != 1 ? 1 : 0);
  }
}

// Rebuilds the row buttons for the current tab and count. It has to run after each change to
// either, since the pictures and visibility are set here and not in PlaceRows.
void LayOutRows(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  // The buttons of all possible rows are switched off first, so those left over from a longer list
  // neither show nor answer.
  for (int i = 0; i < kFriendMax; ++i) {
    for (int id : {kFirstRow + i, kSecondRow + i}) {
      ui->SetEnable(id, 0);
      ui->SetShow(id, 0);
    }
  }
  for (int i = 0; i < g_FriendCnt; ++i) {
    switch (g_FriendTab) {
      case 0:
        SetButtonFrames(ui, kFirstRow + i, kSheet, 26, 28);  // gift
        SetButtonFrames(ui, kSecondRow + i, kSheet, 27, 29);  // delete
        break;
      case 1: SetButtonFrames(ui, kFirstRow + i, kSheet, 32, 32); break;  // request
      default:
        SetButtonFrames(ui, kFirstRow + i, kSheet, 30, 30);   // accept
        SetButtonFrames(ui, kSecondRow + i, kSheet, 31, 31);  // refuse
        break;
    }
    ui->SetShow(kFirstRow + i, 1);
    ui->SetShow(kSecondRow + i, g_FriendTab == 1 ? 0 : 1);
  }
  ui->SetSlingDir(kScroll, 1);
  ui->SetSlingAccelSpeed(kScroll, 20);
  ui->SetSlingMin(kScroll, 1, 0);
  // The travel is the height of the rows beyond the clip: ten rows give 680 - 260 = 420.
  ui->SetSlingMax(kScroll, 1, static_cast<float>(kRowStep * g_FriendCnt - kClipH));
  // Placing comes last because it turns the usable buttons back on after the loop above disabled
  // them.
  PlaceRows(lobby);
}

void SelectFriendTab(CLobby& lobby, int tab) {
  CUICtrl* ui = lobby.Ctrl();
  // The tab is stored and the rows filled before LayOutRows, which reads g_FriendTab and
  // g_FriendCnt.
  g_FriendTab = tab;
  FillFriendSamples(tab);
  for (int t = 0; t < 3; ++t) {
    // The chosen tab gets the pair 23 + t and 20 + t, the others 14 + t and 17 + t.
    if (t == tab) SetButtonFrames(ui, kTabFirst + t, kSheet, 23 + t, 20 + t);
    else SetButtonFrames(ui, kTabFirst + t, kSheet, 14 + t, 17 + t);
  }
  // The scroll returns to the top before the layout, because row positions are computed from it.
  ui->SetSlingPos(kScroll, 1, 0);
  LayOutRows(lobby);
}

// Buttons are made once for kFriendMax rows and then shown or hidden, so switching tabs creates
// and destroys nothing.
void CreateFriendPop(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (int t = 0; t < 3; ++t) ui->Create(UI_BUTTON, kTabFirst + t, static_cast<float>(220 + 100 * t), 104, 0, 0);
  ui->Create(UI_BUTTON, kClose, 664, 86, 0, 0);
  ui->SetImage(kClose, kSheet, 8);
  for (int i = 0; i < kFriendMax; ++i) {
    ui->Create(UI_BUTTON, kFirstRow + i, 530, static_cast<float>(240 + kRowStep * i), 0, 0);
    ui->Create(UI_BUTTON, kSecondRow + i, 625, static_cast<float>(240 + kRowStep * i), 0, 0);
  }
  ui->Create(UI_SLING, kScroll, kClipX, kClipY, kClipW, kClipH);
  // The tab is selected after the sling and the buttons exist, as the selection sets the scroll
  // and the pictures of both.
  SelectFriendTab(lobby, 0);
}

void DestroyFriendPop(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (int t = 0; t < 3; ++t) ui->Destroy(kTabFirst + t);
  for (int i = 0; i < kFriendMax; ++i) {
    ui->Destroy(kFirstRow + i);
    ui->Destroy(kSecondRow + i);
  }
  ui->Destroy(kScroll);
  ui->Destroy(kClose);
  // With no rows counted, the loops over g_FriendCnt cannot touch the buttons destroyed above.
  g_FriendCnt = 0;
}

void DrawRow(CLobby& lobby, int i) {
  const _FRIENDINFO& f = g_FriendInfo[i];
  const int top = RowTop(lobby, i);
  // Rows wholly outside the clip are skipped. A partly visible one is drawn and cut by the clip
  // that DrawFriendPop has set.
  if (top + kRowStep < kClipY || top > kClipY + kClipH) return;
  g_Grp->FillRectAlpha(kClipX + 6, top + 3, kClipW - 12, kRowStep - 6, 60, 40, 24, 220);
  // A leader who is not found, or a missing unit table, gives a negative index and an empty frame
  // in place of the face.
  const int index = g_UnitTable ? g_UnitTable->FindUnitInfoSlot(f.leader) : -1;
  if (index >= 0) g_Grp->SpriteBlt3(kFaceBase + index, 0, 172, top + 62, 0.8f, 0.8f);
  else g_Grp->DrawRect(146, top + 8, 52, 52, 214, 172, 90, 1);
  for (int s = 0; s < 5; ++s)
    g_Grp->SpriteBlt3(kStarSheet, 21, 220 + 18 * s, top + 50, 0.6f, 0.6f, s < f.star ? 255 : 70, 0, 0, 0);
  char text[64];
  // The name is cut at 31 bytes, which keeps the line within the 64 bytes of text.
  std::snprintf(text, sizeof text, "Lv.%d %.31s", f.level, f.name);
  g_Font->SetSize(16);
  g_Font->DrawText(text, 212, top + 28, 0, 255, 255, 255, 255);
  std::snprintf(text, sizeof text, "최종접속시간:%d시간전", 10);
  g_Font->SetSize(12);
  g_Font->DrawText(text, 330, top + 52, 0, 200, 200, 200, 255);
  lobby.Ctrl()->Draw(kFirstRow + i);
  if (g_FriendTab != 1) lobby.Ctrl()->Draw(kSecondRow + i);
}

// Runs on each step, so the touch areas stay under the drawn rows while the list moves.
void ProcessFriendPop(CLobby& lobby) { PlaceRows(lobby); }

void DrawFriendPop(CLobby& lobby) {
  if (!g_Grp || !g_Font) return;
  CUICtrl* ui = lobby.Ctrl();
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  g_Grp->SpriteBlt(kSheet, 10 + g_FriendTab, 400, 240);
  for (int t = 0; t < 3; ++t) ui->Draw(kTabFirst + t);
  ui->Draw(kClose);
  // The clip covers the rows and the buttons DrawRow draws with them. It ends before the messages
  // for an empty list.
  g_Grp->SetClip(kClipX, kClipY, kClipW, kClipH);
  for (int i = 0; i < g_FriendCnt; ++i) DrawRow(lobby, i);
  g_Grp->EndClip();
  g_Font->SetSize(18);
  if (g_FriendCnt == 0 && g_FriendTab == 1) g_Font->DrawText("추천친구가 없습니다", 400, 260, 1, 255, 255, 255, 255);
  if (g_FriendCnt == 0 && g_FriendTab == 2) g_Font->DrawText("친구요청이 없습니다", 400, 260, 1, 255, 255, 255, 255);
}

void Ask(const char* text, int code, int value) {
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, 1, code, value);
}

bool ButtonFriendPop(CLobby& lobby, int id) {
  if (id >= kTabFirst && id < kTabFirst + 3) {
    SelectFriendTab(lobby, id - kTabFirst);
    return true;
  }
  if (id == kClose) {
    lobby.CloseOverlay();
    return true;
  }
  const bool first = id >= kFirstRow && id < kFirstRow + kFriendMax;
  const bool second = id >= kSecondRow && id < kSecondRow + kFriendMax;
  // Ids that belong to neither range are left for other handlers.
  if (!first && !second) return false;
  const int i = id - (first ? kFirstRow : kSecondRow);
  // A button without a row behind it uses up the press but changes nothing.
  if (i >= g_FriendCnt) return true;
  switch (g_FriendTab) {
    case 0:
      if (first) {
        // Clearing the flag keeps the button off later too, since PlaceRows derives its state from
        // gift. The direct disable acts at once.
        g_FriendInfo[i].gift = 0;
        lobby.Ctrl()->SetEnable(id, 0);
        lobby.Notice("<R>  <R>                         명예를 선물하셨습니다!");
      } else {
        Ask("<R>  <R>                       친구를 삭제하시겠습니까?", kCodeDelete, i);
      }
      return true;
    case 1:
      if (first) Ask("<R>  <R>                    친구를 신청을 하시겠습니까?", kCodeRequest, i);
      return true;
    default:
      // Accepting and refusing both remove the row and differ only in the notice. The following
      // rows then change index, so the layout is redone.
      DeleteFriend(i);
      LayOutRows(lobby);
      lobby.Notice(first ? "<R>  <R>                         요청을 수락하셨습니다."
                         : "<R>  <R>                         요청을 거절하셨습니다.");
      return true;
  }
}

bool PopupFriendPop(CLobby& lobby, int code, int value) {
  if (code != kCodeDelete && code != kCodeRequest) return false;
  if (g_PopupCtrl) g_PopupCtrl->Destroy();
  // Both questions end in the same removal: a deleted friend and a requested recommendation leave
  // the list. The value is the row index given to Ask.
  DeleteFriend(value);
  LayOutRows(lobby);
  return true;
}
}  // namespace

const LobbyScreen kFriendsScreen = {117,          "friends",         "친구",          nullptr,         0,
                                    CreateFriendPop, DestroyFriendPop, ProcessFriendPop, DrawFriendPop, nullptr,
                                    ButtonFriendPop, PopupFriendPop};
