/*
 * Draws the cloud transfer box for the current g_UploadDataState and moves that state on when
 * touched. Uploading starts at 1, waits in 2 and ends in 3 (success) or 4 (failure); downloading
 * does the same with 5, 6, 7 and 8. Touches change nothing in the waiting states 2 and 6. Drawing
 * only reads the state, so the page shown follows it from frame to frame.
 */
#include "gfx/CloudDialog.h"

#include <cstdio>
#include <cstring>

#include "core/FrameGlobals.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "save/CloudTransfer.h"
#include "save/FileManager.h"

namespace {
constexpr int kLineHeight = 24;

struct CloudPage {
  const char* title;
  const char* text;
  int textY;
};

// Indexed directly by state; entry 0 only fills the place of the closed dialog.
const CloudPage kPages[9] = {
    {"", "", 0},
    {"데이터 이전",
     "현재 플레이하고 있는데 데이터의 이전을\r\n원하실시 서버에 데이터를 저장합니다.\r\n다음 접속한 기기에서 자동으로 "
     "불러오며,\r\n기존데이터는 삭제 됩니다.\r\n데이터를 이전하시겠습니까?",
     290},
    {"업로드 중", "데이터를 클라우드에 저장하고 있습니다.\r\n잠시만 기다려 주십시요!\r\n", 260},
    {"이전 성공", "데이터를 성공적으로 저장하였습니다!\r\n다음 접속한 기기에서 자동으로 로드됩니다!\r\n현재 어플은 종료 됩니다.",
     260},
    {"이전 실패", "데이터 이전에 실패하였습니다!\r\n인터넷연결을 확인하여 주세요!\r\n다시 시도 하시겠습니까?", 260},
    {"데이터 이전", "서버에 저장된 데이터가 있습니다.\r\n아무곳이나 터치 하면 데이터를 가져옵니다!\r\n", 256},
    {"클라우드 접속중", "저장된 데이터를 가져 오고 있습니다\r\n잠시만 기다려 주십시요!\r\n", 256},
    {"이전 성공", "데이터를 가져오는데 성공하였습니다!\r\n이어서 플레이가 가능하십니다!", 260},
    {"이전 실패", "데이터를 가져오는데 실패하였습니다!\r\n재시도 합니다! (인터넷 연결 확인 필수)", 260},
};

// The text's lines (split at CR LF) centred one under the other, the block centred on y. Drawn
// every frame while the dialog is open, so the lines are cut into a fixed buffer, not strings.
void DrawLines(const char* text, int y) {
  constexpr int kMaxLines = 8;
  const char* begin[kMaxLines];
  int length[kMaxLines];
  int n = 0;
  for (const char* p = text; n < kMaxLines;) {
    const char* end = strstr(p, "\r\n");
    const int len = end ? static_cast<int>(end - p) : static_cast<int>(strlen(p));
    // An empty piece counts as a line only when a line break follows it, which keeps blank lines
    // inside the text.
    if (len > 0 || end) {
      begin[n] = p;
      length[n++] = len;
    }
    if (!end) break;
    p = end + 2;
  }
  while (n > 0 && length[n - 1] == 0) --n;
  // Five lines around y 290 start at 290 - 4 * 24 / 2 = 242 and end at 338.
  const int top = y - (n - 1) * kLineHeight / 2;
  char line[512];
  for (int i = 0; i < n; ++i) {
    // The pieces end at a line break, not at a zero byte, so the length limits the copy; longer
    // lines are cut at 511 bytes.
    snprintf(line, sizeof line, "%.*s", length[i], begin[i]);
    g_Font->DrawText(line, 400, top + i * kLineHeight, 1, 255, 255, 255, 255);
  }
}

// Edges are inclusive. A touch between the buttons, such as (400, 320), hits neither and leaves
// the dialog open.
bool InConfirm(int x, int y) { return y >= 300 && y <= 337 && x >= 235 && x <= 376; }
bool InCancel(int x, int y) { return y >= 300 && y <= 337 && x >= 430 && x <= 567; }
}  // namespace

void DrawCloud() {
  const int state = g_UploadDataState;
  // The range check also keeps the index into kPages valid.
  if (state < 1 || state > 8 || !g_Grp) return;
  g_Grp->SpriteBlt3(44, 0, 430, 240, 1.0f, 1.5f);
  if (!g_Font) return;
  // The font is shared, so its size is put back at the end.
  const int size = g_Font->GetSize();
  const CloudPage& page = kPages[state];
  g_Font->SetSize(24);
  g_Font->DrawText(page.title, 400, 190, 1, 255, 255, 255, 255);
  g_Font->SetSize(18);
  DrawLines(page.text, page.textY);
  if (state == 1 || state == 4) {
    g_Grp->SpriteBlt(44, 1, 420, 266);
    g_Grp->SpriteBlt(44, 2, 440, 266);
  }
  if (state == 5 || state == 6) g_Font->DrawText(g_strUploadInfo, 400, 290, 1, 255, 255, 255, 255);
  if (state == 2 || state == 6) {
    char progress[16];
    snprintf(progress, sizeof progress, "%d%%", g_FileManager ? g_FileManager->Progress() : 0);
    g_Font->DrawText(progress, 400, 330, 1, 255, 255, 255, 255);
  }
  // Blinks: shown for 10 counts of g_ProcTimer, hidden for the next 10.
  if ((state == 3 || state == 5 || state == 7 || state == 8) && g_ProcTimer % 20 < 10)
    g_Font->DrawText("touch the screen", 400, 330, 1, 255, 255, 255, 255);
  g_Font->SetSize(size);
}

void TouchCloud(int x, int y, bool onTitle) {
  if (!g_FileManager) return;
  if (onTitle) {
    if (!IsSaveSystemReady()) return;
    switch (g_UploadDataState) {
      case 5:
        // The state changes before the call, so a state set during the call is not overwritten.
        g_UploadDataState = 6;
        g_FileManager->DownLoadUploadFile();
        break;
      case 7: g_UploadDataState = 0; break;
      // Back to the offer page rather than straight to a download; the next touch starts it again.
      case 8: g_UploadDataState = 5; break;
      default: break;
    }
    return;
  }
  switch (g_UploadDataState) {
    case 1:
      if (InConfirm(x, y)) {
        g_UploadDataState = 2;
        g_FileManager->SaveUploadInfo();
      } else if (InCancel(x, y)) {
        g_UploadDataState = 0;
      }
      break;
    case 3: g_ExitGame = true; break;
    case 4:
      if (InConfirm(x, y)) {
        g_FileManager->Init();  // the retry starts with cloud mode reset
        g_UploadDataState = 2;
        g_FileManager->SaveUploadInfo();
      } else if (InCancel(x, y)) {
        g_UploadDataState = 0;
      }
      break;
    default: break;
  }
}
