// The account server's banners: the game list's pictures downloaded into the writable folder,
// drawn on the title and touched to open their page; and the box shown while a request failed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/FrameGlobals.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "net/AnswerText.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/PngDecode.h"
#include "platform/RendererAccess.h"
#include "platform/Sprite.h"
#include "shell/HttpCtrl2.h"

namespace {
constexpr int kThisGame = 2;  // this game's id in the list: its own entry is skipped
// The downloads of one list block the frame for this long at most, whatever each one's own bound.
constexpr long kListBudgetMillis = 10000;

// Stacks n banners, 240 apart, around the middle of the 480-pixel screen height: one banner starts
// at 120, two start at 0 and 240.
int BannerTop(int i, int n) { return 240 - 120 * n + 240 * i; }

// Lines split at CR LF, each centred on x, 22 pixels apart.
void DrawLines(const char* text, int x, int y) {
  std::string all(text);
  size_t start = 0;
  // The <= lets an empty text, or one ending in CR LF, still give its last empty line. After the
  // final line start lies beyond the size, which ends the loop.
  for (int line = 0; start <= all.size(); ++line) {
    size_t end = all.find("\r\n", start);
    if (end == std::string::npos) end = all.size();
    g_Font->DrawText(all.substr(start, end - start).c_str(), x, y + 22 * line, 1, 255, 255, 255, 255);
    start = end + 2;
  }
}
}  // namespace

// The client owns its banner sprites, so this runs both before a new list is read and in the
// destructor. The pointers are nulled because LoadImage_DownLoads deletes whatever a slot still
// holds.
void CHttpCtrl2::ClearBanners() {
  for (Sprite*& s : m_Banner) {
    delete s;
    s = nullptr;
  }
  std::memset(m_BannerLink, 0, sizeof m_BannerLink);
  m_BannerCount = 0;
  m_BannerShown = false;
}

int CHttpCtrl2::RecvAppList(const std::string& text) {
  ClearBanners();
  const std::vector<std::string> entries = SplitAppList(text);
  int skipped = 0;
  const auto listStarted = std::chrono::steady_clock::now();
  for (size_t k = 0; k < entries.size(); ++k) {
    const std::string& entry = entries[k];
    char gameId[16] = "";
    ParseFromString(gameId, sizeof gameId, entry, "GameID");
    // Kept entries move up over skipped ones, so the slots have no gaps. With the ids 5, 2 and 7,
    // entry 0 takes slot 0, entry 1 is this game and is skipped, and entry 2 takes slot 1; the
    // count is 3 - 1 = 2.
    const int slot = static_cast<int>(k) - skipped;
    if (std::atoi(gameId) == kThisGame || slot >= kBannerMax) {
      ++skipped;
      continue;
    }
    char url[kHttpValueBytes * 5] = "";
    ParseFromString(url, sizeof url, entry, "FileName");
    char file[32];
    // Named after the entry's place in the list, not its slot, so a later list writes over the
    // same names.
    std::snprintf(file, sizeof file, "app%zu", k);
    const std::string path = FilesWritableDir() + "/" + file;
    std::string why;
    // Blocks the frame, within the download's time and size bounds and what is left of the list's.
    const auto started = std::chrono::steady_clock::now();
    DownloadLimits limits;
    const long left = kListBudgetMillis - static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                started - listStarted)
                                                                .count());
    // A download gets its own bound or the rest of the list's budget, whichever is smaller. After
    // 9000 ms no more than 1000 remain; at 0 or below the download is not started and the entry is
    // skipped.
    limits.totalMillis = std::min(limits.totalMillis, left);
    const bool got = limits.totalMillis > 0 && DownloadToFile(url, path, limits, &why);
    if (limits.totalMillis <= 0) why = "the list's download time is used up";
    const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - started)
                                          .count());
    if (!got) {
      LOG_WARN("HTTP", "banner %zu not downloaded (%s); skipped", k, why.c_str());
      // Counting the failure as skipped gives its slot to the next entry.
      ++skipped;
      continue;
    }
    LOG_DEBUG("HTTP", "banner %zu downloaded in %ld ms", k, ms);
    // If the picture cannot be decoded, the slot stays without a sprite but still counts and keeps
    // its link.
    LoadImage_DownLoads(slot, file);
    ParseFromString(m_BannerLink[slot], kBannerLinkBytes, entry, "Addr");
  }
  m_BannerCount = static_cast<int>(entries.size()) - skipped;
  if (m_BannerCount < 0) m_BannerCount = 0;
  // The list counts as shown only if at least one slot really holds a picture.
  m_BannerShown = false;
  for (int i = 0; i < m_BannerCount; ++i)
    if (m_Banner[i]) m_BannerShown = true;
  LOG_INFO("HTTP", "%d banners of %zu games", m_BannerCount, entries.size());
  // Skipped banners are no failure: 1 lets OnResult mark the request answered, so the list is not
  // requested again because of them.
  return 1;
}

// Turns a downloaded file into the slot's sprite. On an unreadable file, a missing renderer or a
// failed texture it returns early and leaves the slot as it was.
void CHttpCtrl2::LoadImage_DownLoads(int slot, const char* file) {
  if (slot < 0 || slot >= kBannerMax || !file) return;
  std::vector<uint8_t> bytes, rgba;
  int w = 0, h = 0;
  std::string why;
  if (!FilesReadWhole(FilesWritableDir() + "/" + file, &bytes)) return;
  if (!DecodePng(bytes.data(), bytes.size(), &rgba, &w, &h, &why)) {
    LOG_WARN("HTTP", "banner picture %s unreadable (%s)", file, why.c_str());
    return;
  }
  Renderer* renderer = CurrentRenderer();
  if (!renderer) return;
  auto tex = std::make_shared<Texture>();
  tex->id = renderer->CreateTexture(w, h, rgba.data());
  tex->width = w;
  tex->height = h;
  if (!tex->id) return;
  // The old sprite goes only once the new texture exists.
  delete m_Banner[slot];
  auto* s = new Sprite();
  s->texture = std::move(tex);
  s->SetRect(0, 0, w, h);
  m_Banner[slot] = s;
}

void CHttpCtrl2::DrawLocalBanner() {
  if (!g_Grp) return;
  for (int i = 0; i < m_BannerCount; ++i) g_Grp->DrawImage(m_Banner[i], 160, BannerTop(i, m_BannerCount), 0, 0);
}

int CHttpCtrl2::TouchBanner(int x, int y) {
  for (int i = 0; i < m_BannerCount; ++i) {
    const int top = BannerTop(i, m_BannerCount);
    // Uses the same tops as DrawLocalBanner, so both must change together. A single banner has top
    // 120 and takes y from 121 to 359 and x from 161 to 639.
    if (top < y && y <= top + 239 && 160 < x && x <= 639) {
      LOG_INFO("HTTP", "banner %d touched", i);
      HostCallVoidBytes("OpenSite", "([B)V", m_BannerLink[i]);
      return 1;
    }
  }
  return 0;
}

void CHttpCtrl2::DrawErrBox() {
  if (!g_Grp || !g_Font) return;
  // Any state other than kErrVersion gets the network text, so callers check that an error is set
  // before drawing.
  const bool version = m_ErrorState == kErrVersion;
  g_Grp->SpriteBlt3(44, 0, 430, 240, 1.0f, 1.5f);
  const int size = g_Font->GetSize();
  g_Font->SetSize(18);
  g_Font->DrawText(version ? "버전에러" : "네트웍 에러", 400, 190, 1, 255, 255, 255, 255);
  DrawLines(version ? "새버젼이 나왔습니다.\r\n클릭시 마켓으로 이동합니다."
                    : "서버 접속에 실패하였습니다.\r\n클릭시 다시 시도합니다.",
            400, 240);
  // Blinks with the frame counter: ten frames visible, ten hidden.
  if (g_ProcTimer % 20 <= 9) g_Font->DrawText("touch the screen", 400, 280, 1, 255, 255, 255, 255);
  // The font object is shared, so the size it had before is put back for later drawing.
  g_Font->SetSize(size);
}
