// The attendance board: it spins in, shows the stamped days and pulses today's stamp.
#include "lobby/attend/Attend.h"

#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "platform/Log.h"
#include "save/Profile.h"

namespace {
constexpr int kAttendMode = 667;
// Four rows of seven stamps.
constexpr int kDaysShown = 28;

// The counter stops at kAttendOpenFrames. DrawAttend and AttendTouch both read a smaller value as
// "still spinning".
void ProcessAttend(CLobby& lobby) {
  if (lobby.attend.counter < kAttendOpenFrames) ++lobby.attend.counter;
}

void DrawBoard() {
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  g_Grp->SpriteBlt(lobby_slot::kAttendBoard, 0, 400, 240);
  // Clamped to 0..27 so that the pulsing stamp stays on one of the 28 cells. A stored day of 30
  // becomes 27, which is column 6 of row 3.
  const int days = g_AttendDay < 0 ? 0 : g_AttendDay > kDaysShown - 1 ? kDaysShown - 1 : g_AttendDay;
  for (int i = 0; i < days; ++i)
    g_Grp->SpriteBlt(lobby_slot::kAttendStamp, 0, static_cast<float>(400 + 64 * (i % 7)),
                     static_cast<float>(240 + 68 * (i / 7)));
  // A triangle wave over 20 frames: alpha climbs from 155 at t = 0 to 205 at t = 10, then falls to
  // 160 at t = 19 before it starts again.
  const int t = g_ProcTimer % 20;
  const int alpha = 5 * (t < 10 ? t : 20 - t) + 155;
  g_Grp->SpriteBltAdd(lobby_slot::kAttendStamp, 0, 400 + 64 * (days % 7), 240 + 68 * (days / 7), 0, 1.0f, 1.0f,
                      alpha, 0);
}

void DrawAttend(CLobby& lobby) {
  lobby.DrawMainLobby();
  lobby.DrawTop(0);
  if (!g_Grp) return;
  const int c = lobby.attend.counter;
  BackBuffer* bb = g_Grp->m_pBackBuffer;
  if (c < kAttendOpenFrames && bb && bb->IsValid()) {
    // The board spins in: drawn off the screen, shown turned and growing about the centre.
    bb->StartDraw();
    DrawBoard();
    bb->SetPosition(400, 240);
    // At counter 10 the board has made one full turn at half size. Counter 20 would be two full
    // turns at full size, which is what the direct drawing below shows, so the change-over does
    // not jump. Without a valid back buffer the board appears flat at once.
    bb->SetRotate(36.0f * static_cast<float>(c));
    bb->SetScale(0.05f * static_cast<float>(c), 0.05f * static_cast<float>(c));
    bb->EndDraw();
    return;
  }
  DrawBoard();
}

bool AttendTouch(CLobby& lobby, int, int) {
  // Touches during the spin do nothing; the first one after it closes the board.
  if (lobby.attend.counter < kAttendOpenFrames) return true;
  lobby.FreeAttend();
  if (g_Tutorial) {
    if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
    g_PopupCtrl->Create("<R> <R>           철기군단 전기은 처음이시군요?<R>           튜토리얼을 진행 합니다!", 255,
                        255, 255, 24, 2, lobby_code::kTutorialBattle, -1);
  }
  return true;
}
}  // namespace

const LobbyScreen kAttendScreen = {kAttendMode, "attend", "출석", nullptr, 0, nullptr, nullptr, ProcessAttend,
                                   DrawAttend,  AttendTouch, nullptr, nullptr};

// The row has no enter or leave entry, so this method and FreeAttend load and release the pictures
// themselves. The counter is reset so that the spin plays from the start on each opening.
void CLobby::InitAttend() {
  Pictures().LoadSprite(lobby_slot::kAttendBoard, "selectcountry/attend");
  Pictures().LoadSprite(lobby_slot::kAttendStamp, "selectcountry/attendpoint");
  attend.counter = 0;
  EnterMode(kAttendMode);
}

// Does nothing unless the lobby is in mode 667 or 663. Both lead back to the town, but the two
// sprites are released only when leaving the board's own mode.
void CLobby::FreeAttend() {
  if (m_Mode != kAttendMode && m_Mode != 663) return;
  if (m_Mode == kAttendMode) {
    Pictures().UnloadSprite(lobby_slot::kAttendBoard);
    Pictures().UnloadSprite(lobby_slot::kAttendStamp);
  }
  m_Mode = 0;
  LOG_DEBUG("LOBBY", "mode 0 (town) frame %d", g_FrameNumber);
  UpdateTownButtons();
}
