#pragma once
// The account server's client (g_HttpCtrl): a queue of up to ten requests sent one at a time, each
// a compact JSON object ciphered, Base64-encoded and posted as the form field "param="; answers are
// LZF frames of JSON. It registers the signed-in account (and learns of a newer game version) and
// fetches the other games whose banners the title shows. Polled once per frame on the frame thread.
#include <memory>
#include <string>

class HttpClient;
struct HttpAnswer;
class Sprite;

constexpr int kHttpSlots = 10;
constexpr int kHttpKeys = 20;
constexpr int kHttpKeyBytes = 50;
constexpr int kHttpValueBytes = 200;
constexpr int kBannerMax = 10;
constexpr int kBannerLinkBytes = 100;
constexpr int kClientVersion = 6;  // the version number the server's "nVer" is compared with

// The account server's address ("host:port") and the cipher key; the desktop sets them from its
// settings before the client is made. The key is never logged.
void SetAccountServer(const std::string& host, const std::string& cipherKey);
const std::string& AccountServerHost();

struct HttpSlot {
  int kind = 0;  // 1 account, 3 game list
  char keys[kHttpKeys][kHttpKeyBytes] = {};
  char values[kHttpKeys][kHttpValueBytes] = {};
  int count = 0;
  int state = 0;  // 0 to be sent, 1 sent, 2 answered
};

class CHttpCtrl2 {
 public:
  enum { kErrNone = 0, kErrNetwork = 1, kErrVersion = 2 };

  CHttpCtrl2();
  ~CHttpCtrl2();
  CHttpCtrl2(const CHttpCtrl2&) = delete;
  CHttpCtrl2& operator=(const CHttpCtrl2&) = delete;

  void InitPacket();
  // Fills the next slot with up to 20 pairs (longer names and values are cut); the new count, or the
  // old one when the queue is full.
  int Insert(int kind, const char* const* keys, const char* const* values, int count);
  void SendCreateAccount();
  void SendAppList();
  // One frame: reports finished transfers, then sends the current slot or moves past an answered one.
  int Process();
  void MakeHttpPacket(int slot);
  void postHttpConnection(const std::string& url, const std::string& json);
  void onHttpRequestCompleted(const HttpAnswer& answer);
  void httpCallback(const std::string& text);
  void OnResult(int slot, int code);
  void reSendPacket();
  int GetNetState() const { return m_Count; }
  int RecvCreateAccount(const std::string& text);
  int RecvAppList(const std::string& text);

  // Banners (HttpBanners.cpp).
  void LoadImage_DownLoads(int slot, const char* file);
  void DrawLocalBanner();
  int TouchBanner(int x, int y);
  void DrawErrBox();

  int GetErrorState() const { return m_ErrorState; }
  void SetErrorState(int state) { m_ErrorState = state; }
  int GetAccountNumber() const { return m_AccountNo; }
  int GetBannerCount() const { return m_BannerCount; }
  const char* GetBannerLink(int i) const { return i >= 0 && i < kBannerMax ? m_BannerLink[i] : ""; }
  Sprite* GetBanner(int i) const { return i >= 0 && i < kBannerMax ? m_Banner[i] : nullptr; }
  // A banner was loaded and the title has not hidden it yet.
  bool IsBannerShown() const { return m_BannerShown; }
  void HideBanner() { m_BannerShown = false; }
  const HttpSlot& Slot(int i) const { return m_Slot[i < 0 || i >= kHttpSlots ? 0 : i]; }
  int CurrentSlot() const { return m_CurSlot; }
  const std::string& LastAnswer() const { return m_LastAnswer; }

 private:
  void ClearBanners();

  HttpSlot m_Slot[kHttpSlots];
  int m_Count = 0;
  int m_CurSlot = 0;
  int m_ErrorState = kErrNone;
  std::string m_LastTag;
  int m_AccountNo = -1;
  int m_CurCmd = 0;
  Sprite* m_Banner[kBannerMax] = {};
  char m_BannerLink[kBannerMax][kBannerLinkBytes] = {};
  int m_BannerCount = 0;
  bool m_BannerShown = false;
  std::string m_LastAnswer;
  std::unique_ptr<HttpClient> m_Client;
};

extern CHttpCtrl2* g_HttpCtrl;
