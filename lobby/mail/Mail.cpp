// The mailbox: two tabs of six sample rows and the receipt animation of a tapped letter.
#include "lobby/mail/Mail.h"

#include "gfx/BackBuffer.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyScreen.h"
#include "lobby/common/ButtonFrames.h"

namespace {
constexpr int kSheet = 41;
constexpr int kScroll = 446, kRowFirst = 448, kClose = 650, kAll = 691, kTabFirst = 692;
constexpr int kRows = 6, kRowStep = 72;
constexpr int kClipX = 130, kClipY = 134, kClipW = 540, kClipH = 230;

struct MailWindow {
  int tab = 0;
  int opening = 0;    // the list slides in over its first frames
  int animState = 0;  // receipt: 0 none, 1 growing, 2 shrinking, 3 waiting
  int animScale = 0;
};
MailWindow g_Mail;

// Top edge of row i on the screen: the clip's top, 72 per row, the scroll offset, and an opening
// offset that falls from 240 to 0 over ten steps of ProcessMailPop. At opening 0 with no scroll,
// row 0 sits at 134 + 240 = 374, below the clip's bottom of 364, so the list starts out of sight.
int RowTop(CLobby& lobby, int i) {
  return kClipY + kRowStep * i + static_cast<int>(lobby.Ctrl()->GetSlingPos(kScroll, 1)) + (10 - g_Mail.opening) * 24;
}

void PlaceRows(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (int i = 0; i < kRows; ++i) {
    const int top = RowTop(lobby, i);
    KeepAt(ui, kRowFirst + i, 400, static_cast<float>(top + 34));
    const int middle = top + 34;
    // A letter can be tapped once the slide-in is over and while its middle lies between 134 and
    // 364; a row mostly scrolled out of the clip must not take touches meant for what is drawn
    // around the list.
    const bool inside = middle >= kClipY && middle <= kClipY + kClipH && g_Mail.opening >= 10;
    ui->SetEnable(kRowFirst + i, inside && g_Mail.animState == 0 ? 1 : 0);
  }
}

void SetMapTab(CLobby& lobby, int tab) {
  CUICtrl* ui = lobby.Ctrl();
  g_Mail.tab = tab;
  for (int i = 0; i < kRows; ++i) {
    ui->Create(UI_BUTTON, kRowFirst + i, 400, static_cast<float>(170 + kRowStep * i), 0, 0);
    SetButtonFrames(ui, kRowFirst + i, kSheet, 44, 45);
  }
  if (tab == 0) {
    SetButtonFrames(ui, kTabFirst, kSheet, 37, 39);
    SetButtonFrames(ui, kTabFirst + 1, kSheet, 34, 36);
  } else {
    SetButtonFrames(ui, kTabFirst, kSheet, 33, 35);
    SetButtonFrames(ui, kTabFirst + 1, kSheet, 38, 40);
  }
  ui->SetSlingDir(kScroll, 1);
  ui->SetSlingAccelSpeed(kScroll, 20);
  ui->SetSlingMin(kScroll, 1, 0);
  // The scroll range is 72 * 6 - 216 = 216.
  ui->SetSlingMax(kScroll, 1, static_cast<float>(kRowStep * kRows - 216));
  ui->SetSlingPos(kScroll, 1, 0);
  g_Mail.opening = 0;
  PlaceRows(lobby);
}

void CreateMailPop(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  g_Mail = MailWindow();
  ui->Create(UI_BUTTON, kClose, 664, 86, 0, 0);
  ui->SetImage(kClose, kSheet, 8);
  ui->Create(UI_BUTTON, kAll, 590, 392, 0, 0);
  ui->SetImage(kAll, kSheet, 2);
  for (int t = 0; t < 2; ++t) ui->Create(UI_BUTTON, kTabFirst + t, static_cast<float>(220 + 100 * t), 104, 0, 0);
  // Sets up the row buttons before the scroll control is created. The second call, after it,
  // applies the scroll's direction, range and position to the control that exists by then.
  SetMapTab(lobby, 0);
  // After the rows, so that a letter takes a touch before the scroll does.
  ui->Create(UI_SLING, kScroll, kClipX, kClipY, kClipW, kClipH);
  SetMapTab(lobby, 0);
}

void DestroyMailPop(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (int id : {kClose, kAll, kTabFirst, kTabFirst + 1, kScroll}) ui->Destroy(id);
  for (int i = 0; i < kRows; ++i) ui->Destroy(kRowFirst + i);
  g_Mail = MailWindow();
}

void ProcessMailPop(CLobby& lobby) {
  MailWindow& m = g_Mail;
  if (m.opening < 10) ++m.opening;
  // The receipt grows by 2 from 0 to 16 in eight calls, then shrinks by 1 to 10 in six, and waits
  // there. DrawMailPop scales by a tenth of this value, so the box overshoots to 1.6 and settles
  // at full size.
  if (m.animState == 1) {
    m.animScale += 2;
    if (m.animScale >= 16) m.animState = 2;
  } else if (m.animState == 2) {
    if (--m.animScale <= 10) m.animState = 3;
  }
  PlaceRows(lobby);
}

void DrawReceipt() {
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  // The reward box of the shared sheet: its frame and its red title strip.
  g_Grp->SpriteBlt(kRewardBoxSlot, 7, 400, 240);
  g_Grp->SpriteBlt(kRewardBoxSlot, 6, 400, 170);
  g_Font->SetSize(18);
  g_Font->DrawText("[제목:1-10 클러어보상]", 400, 240, 1, 255, 230, 90, 255);
  g_Font->DrawText("을 받으셨습니다.", 400, 270, 1, 255, 255, 255, 255);
}

void DrawMailPop(CLobby& lobby) {
  if (!g_Grp || !g_Font) return;
  CUICtrl* ui = lobby.Ctrl();
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  g_Grp->SpriteBlt(kSheet, 11, 400, 240);
  for (int id : {kClose, kAll, kTabFirst, kTabFirst + 1}) ui->Draw(id);
  g_Grp->SetClip(kClipX, kClipY, kClipW, kClipH);
  for (int i = 0; i < kRows; ++i) {
    const int top = RowTop(lobby, i);
    // Skips a row that lies wholly outside the clip: its bottom above 134 or its top below 364.
    if (top + kRowStep < kClipY || top > kClipY + kClipH) continue;
    ui->Draw(kRowFirst + i);
    g_Font->SetSize(16);
    g_Font->DrawText("제목:1-10 클러어보상", 180, top + 32, 0, 52, 33, 28, 255);
    g_Font->SetSize(13);
    g_Font->DrawText("날짜:2016-4-8", 180, top + 54, 0, 90, 70, 50, 255);
  }
  // The clip has to end before the receipt is drawn, since that shades the full 800 by 480.
  g_Grp->EndClip();
  if (g_Mail.animState == 0) return;
  const float s = 0.1f * static_cast<float>(g_Mail.animScale);
  BackBuffer* bb = g_Grp->m_pBackBuffer;
  if (bb && bb->IsValid()) {
    bb->StartDraw();
    DrawReceipt();
    bb->SetPosition(400, 240);
    bb->SetRotate(0.0f);
    bb->SetScale(s, s);
    bb->EndDraw();
  } else {
    // The scale is given to the back buffer, so without a usable one the receipt appears at full
    // size at once.
    DrawReceipt();
  }
}

// While a receipt is up a touch is swallowed, but it closes the receipt only in state 3, so a tap
// cannot cut the growing or shrinking short. The next PlaceRows then lets the rows answer again.
bool TouchMailPop(CLobby&, int, int) {
  if (g_Mail.animState == 0) return false;
  if (g_Mail.animState == 3) g_Mail.animState = 0, g_Mail.animScale = 0;
  return true;
}

bool ButtonMailPop(CLobby& lobby, int id) {
  if (id == kClose) {
    lobby.CloseOverlay();
    return true;
  }
  if (id == kTabFirst || id == kTabFirst + 1) {
    SetMapTab(lobby, id - kTabFirst);
    return true;
  }
  if (id >= kRowFirst && id < kRowFirst + kRows) {
    g_Mail.animState = 1;  // nothing is credited: the letters are samples
    g_Mail.animScale = 0;
    return true;
  }
  return id == kAll;
}
}  // namespace

const LobbyScreen kMailScreen = {110,          "mail",         "우편함",       nullptr,       0,
                                 CreateMailPop, DestroyMailPop, ProcessMailPop, DrawMailPop, TouchMailPop,
                                 ButtonMailPop, nullptr};
