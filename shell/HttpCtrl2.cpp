/*
 * Works through a queue of account server requests, one at a time, on the frame thread. Process
 * collects finished transfers and then posts the current slot as enciphered JSON. An answer runs
 * through onHttpRequestCompleted and httpCallback to its Recv function, and OnResult marks the
 * slot answered so that a later pass moves on. A failure sets m_ErrorState instead, which holds
 * the queue until the error is cleared; reSendPacket must also reset the slot for a new attempt.
 * Host and key are read at each post.
 */
#include "shell/HttpCtrl2.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "net/AccountCodec.h"
#include "net/AnswerText.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "shell/SignIn.h"

CHttpCtrl2* g_HttpCtrl = nullptr;

namespace {
std::string g_host = "127.0.0.1:9200";
std::string g_key(kDefaultCipherKey);
constexpr long kRequestTimeoutSeconds = 600;

void Put(char* dst, size_t size, const char* src) { CopyUtf8Bounded(dst, size, src ? src : ""); }
}  // namespace

void SetAccountServer(const std::string& host, const std::string& cipherKey) {
  g_host = host;
  if (IsValidCipherKey(cipherKey)) {
    g_key = cipherKey;
  } else {
    LOG_WARN("HTTP", "cipher_key is not 46 printable characters; the default key is used");
    // A rejected key is replaced by the default, not by the key set before. The host is taken as
    // given.
    g_key = std::string(kDefaultCipherKey);
  }
}

const std::string& AccountServerHost() { return g_host; }

CHttpCtrl2::CHttpCtrl2() : m_Client(std::make_unique<HttpClient>()) {
  LOG_INFO("HTTP", "NETERROR 000");
  InitPacket();
}

CHttpCtrl2::~CHttpCtrl2() { ClearBanners(); }

// Empties the queue only: the error state, the last tag and the account number stay.
void CHttpCtrl2::InitPacket() {
  m_Count = 0;
  m_CurSlot = 0;
  for (HttpSlot& s : m_Slot) s = HttpSlot();
}

int CHttpCtrl2::Insert(int kind, const char* const* keys, const char* const* values, int count) {
  // Answered slots are not reused until the whole queue has been worked through, so the limit
  // covers all requests added since it was last empty.
  if (m_Count >= kHttpSlots) {
    LOG_WARN("HTTP", "request queue full; request %d dropped", kind);
    return m_Count;
  }
  HttpSlot& s = m_Slot[m_Count];
  // Clears what an earlier request left in the slot, including its state, so the new one starts as
  // unsent.
  s = HttpSlot();
  s.kind = kind;
  s.count = count < 0 ? 0 : (count > kHttpKeys ? kHttpKeys : count);
  for (int i = 0; i < s.count; ++i) {
    Put(s.keys[i], kHttpKeyBytes, keys[i]);
    Put(s.values[i], kHttpValueBytes, values[i]);
  }
  return ++m_Count;
}

void CHttpCtrl2::SendCreateAccount() {
  const char* keys[] = {"protocol", "UID", "GameCode", "Account"};
  // Insert copies the text, so the request carries the account id as it was when queued, even if
  // it is sent much later.
  const char* values[] = {"1", "0", "2", g_GoogleId};
  Insert(1, keys, values, 4);
}

void CHttpCtrl2::SendAppList() {
  const char* keys[] = {"protocol", "UID", "GameCode", "Account"};
  const char* values[] = {"3", "0", "2", g_GoogleId};
  Insert(3, keys, values, 4);
}

int CHttpCtrl2::Process() {
  // Polled even while an error is set. An answer that arrives here can move the queue on in the
  // same call, but the next request is sent one frame later.
  m_Client->Poll([this](const HttpAnswer& a) { onHttpRequestCompleted(a); });
  // A failed request waits for the player's touch; nothing moves until then.
  if (m_Count <= 0 || m_ErrorState != kErrNone) return m_Count;
  HttpSlot& s = m_Slot[m_CurSlot];
  if (s.state == 0) {
    MakeHttpPacket(m_CurSlot);
    // Marked as sent even if the post failed at once; the error set on that path then stops the
    // queue.
    s.state = 1;
  } else if (s.state == 2) {
    // Past the last slot everything is reset, so GetNetState() returns 0 and touches are no longer
    // held back. With two requests, m_CurSlot goes from 0 to 1, then reaches 2 and the queue is
    // emptied.
    if (++m_CurSlot >= m_Count) InitPacket();
  }
  return m_Count;
}

void CHttpCtrl2::MakeHttpPacket(int slot) {
  if (slot < 0 || slot >= kHttpSlots) return;
  const HttpSlot& s = m_Slot[slot];
  m_CurCmd = s.kind;
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int i = 0; i < s.count; ++i) pairs.emplace_back(s.keys[i], s.values[i]);
  LOG_INFO("HTTP", "SEND PACKET");
  postHttpConnection("http://" + g_host + "/main.aspx", RequestJson(pairs));
}

void CHttpCtrl2::postHttpConnection(const std::string& url, const std::string& json) {
  // The tag: the wall clock's milliseconds cut to 32 bits, printed as digits and an "l".
  const auto ms = static_cast<uint32_t>(static_cast<uint64_t>(GetClock().WallMillis()));
  char tag[24];
  std::snprintf(tag, sizeof tag, "%ul", ms);
  // Stored before the post, since the answer is matched against it.
  m_LastTag = tag;
  LOG_INFO("HTTP", "param %s", url.c_str());
  const std::string body = "param=" + EnCode64(EnCrypt(json, g_key));
  if (!m_Client->Post(url, body, m_LastTag, kRequestTimeoutSeconds)) {
    // A refused post is reported as a failed answer with the current tag, so it passes the tag
    // test and ends in the same error state as a failed transfer.
    HttpAnswer failed;
    failed.tag = m_LastTag;
    failed.error = "not an http address";
    onHttpRequestCompleted(failed);
  }
}

void CHttpCtrl2::onHttpRequestCompleted(const HttpAnswer& a) {
  // An answer to any post but the latest is not read; it raises the network error and leaves the
  // slots alone.
  if (a.tag != m_LastTag) {
    LOG_WARN("HTTP", "NETERROR 1");
    m_ErrorState = kErrNetwork;
    return;
  }
  std::string plain, why;
  if (!a.ok || !DecodeAnswerFrame(a.body, kAnswerPlainCap, &plain, &why)) {
    LOG_WARN("HTTP", "response failed HTTP Status Code: %ld error buffer: %s", a.status,
             a.ok ? why.c_str() : a.error.c_str());
    LOG_WARN("HTTP", "NETERROR 2");
    m_ErrorState = kErrNetwork;
    return;
  }
  m_LastAnswer = a.body;
  httpCallback(plain);
}

void CHttpCtrl2::httpCallback(const std::string& text) {
  LOG_DEBUG("HTTP", "IN CALLBACK ");
  int protocol = 0;
  std::string result;
  const int parsed = ParseOuterAnswer(text, &protocol, &result);
  if (parsed == kAnswerNotJson) {
    LOG_WARN("HTTP", "FAIL");
    OnResult(m_CurSlot, kAnswerNotJson);
    return;
  }
  if (parsed == kAnswerNoProtocol) {
    OnResult(m_CurSlot, kAnswerNoProtocol);
    return;
  }
  // The answer holds the account: only the protocol goes to the log.
  LOG_INFO("HTTP", "HTTP result :: protocol %d", protocol);
  // A protocol without a handler keeps code 0, which OnResult treats as a failure.
  int code = 0;
  if (protocol == 1)
    code = RecvCreateAccount(result);
  else if (protocol == 3)
    code = RecvAppList(result);
  OnResult(m_CurSlot, code);
}

// Only code 1 is success. Otherwise the slot keeps its state of 1, so clearing the error alone
// would not send it again.
void CHttpCtrl2::OnResult(int slot, int code) {
  if (code == 1) {
    if (slot >= 0 && slot < kHttpSlots) m_Slot[slot].state = 2;
    return;
  }
  m_ErrorState = kErrNetwork;
  LOG_WARN("HTTP", "NETERROR %d", code == kAnswerNotJson ? 3 : (code == kAnswerNoProtocol ? 4 : 5));
}

void CHttpCtrl2::reSendPacket() {
  if (m_CurSlot >= 0 && m_CurSlot < kHttpSlots) m_Slot[m_CurSlot].state = 0;
}

int CHttpCtrl2::RecvCreateAccount(const std::string& text) {
  char result[16] = "", uid[16] = "", account[100] = "", version[16] = "";
  ParseFromString(result, sizeof result, text, "Result");
  ParseFromString(uid, sizeof uid, text, "UID");
  ParseFromString(account, sizeof account, text, "Account");
  ParseFromString(version, sizeof version, text, "nVer");
  m_AccountNo = static_cast<int>(std::strtol(uid, nullptr, 10));
  LOG_INFO("HTTP", "account %s registered, result %s, number %d, server version %s", MaskSecret(account).c_str(),
           result, m_AccountNo, version);
  // Compared as numbers: "7" is above 6 and raises the version error, while "6" or a text without
  // digits, read as 0, does not.
  if (std::strtol(version, nullptr, 10) > kClientVersion) {
    m_ErrorState = kErrVersion;
    LOG_WARN("HTTP", "NETERROR 6");
  }
  // Returns 1 even for a newer version: the request itself was answered, and any other code would
  // make OnResult replace kErrVersion with the network error.
  return 1;
}
