// Answers no real server gives, from a server of the test's own: each ends in its written error
// (the log line, the error state and the box), never a crash, and a touch sends the request again.
// The reference server's refusals of bad requests are checked on its request handler.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "AccountFixture.h"
#include "ShellReset.h"
#include "TestScreen.h"
#include "core/FrameGlobals.h"
#include "net/AccountCodec.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "server/AccountRequests.h"
#include "shell/FrameServices.h"
#include "shell/HttpCtrl2.h"

namespace {
// Writes the lowest byte first whatever the machine's own order: 258 becomes the bytes 02 01 00
// 00.
std::string Le32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  return s;
}
std::string Frame(const std::string& plain) { return EncodeAnswerFrame(plain); }

// Answers every POST with the body and status it is given.
class CraftedServer {
 public:
  CraftedServer() {
    server_.Post("/main.aspx", [this](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      // The handler runs on the server's thread while the test calls Answer, so status and body
      // change together under the lock. The request count is atomic and is read without it.
      std::lock_guard<std::mutex> lock(mutex_);
      res.status = status_;
      res.set_content(body_, "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~CraftedServer() {
    server_.stop();
    thread_.join();
  }
  void Answer(int status, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    body_ = body;
  }
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  int Requests() const { return requests_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  int status_ = 200;
  std::string body_;
  std::atomic<int> requests_{0};
};

class CraftedAnswerTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    // The sink holds a pointer to this fixture, so TearDown has to remove it before the fixture
    // goes away.
    LogSetSink([this](LogLevel, const char* tag, const char* text) {
      if (std::string(tag) == "HTTP") lines_.push_back(text);
    });
  }
  void TearDown() override {
    LogSetSink(nullptr);
    AccountTest::TearDown();
  }
  // Compares whole lines, so the text must be exactly what was logged.
  bool Logged(const std::string& text) const { return std::find(lines_.begin(), lines_.end(), text) != lines_.end(); }
  std::vector<std::string> lines_;
};

// Each case goes through a whole cycle: a bad answer, the error with its box, then a good answer
// that a touch fetches. One server serves all cases, and the client starts afresh in each.
TEST_F(CraftedAnswerTest, EveryBadAnswerGivesItsErrorAndATouchResends) {
  // nVer 6 is the version the client accepts, so this answer raises no version box and the retry
  // can end with error state 0.
  const std::string account = R"({"protocol":"1","result":"{\"Result\": \"1\", \"UID\": \"5\", \"nVer\": \"6\"}"})";
  const std::string good = Frame(account);
  // A frame starts with two 4-byte numbers, the plain length and the compressed length. Dropping
  // those 8 bytes leaves the compressed data, which the cases below put behind false lengths.
  const std::string packed = good.substr(8);
  const auto n = static_cast<uint32_t>(packed.size());
  const auto p = static_cast<uint32_t>(account.size());
  struct Case {
    const char* what;
    int status;
    std::string body;
    // 2 stands for a failed status or a frame that cannot be unpacked, 3 for text that is not
    // JSON, 4 for a protocol that is absent or 0, and 5 for one the client does not know.
    const char* line;  // the error's log line
  } cases[] = {
      {"HTTP 500", 500, good, "NETERROR 2"},
      {"short", 200, "\x01\x02\x03", "NETERROR 2"},
      {"compressed length past the body", 200, Le32(p) + Le32(n + 10) + packed, "NETERROR 2"},
      {"plain length 0", 200, Le32(0) + Le32(n) + packed, "NETERROR 2"},
      {"plain length over 1 MiB", 200, Le32((1 << 20) + 1) + Le32(n) + packed, "NETERROR 2"},
      {"plain length not what the data gives", 200, Le32(p + 3) + Le32(n) + packed, "NETERROR 2"},
      {"Base64 text instead of a frame", 200, EnCode64(account), "NETERROR 2"},
      {"long: 3 MiB of zeros", 200, std::string(3 << 20, '\0'), "NETERROR 2"},
      {"not JSON", 200, Frame("<html>busy</html>"), "NETERROR 3"},
      {"no protocol", 200, Frame(R"({"result":"x"})"), "NETERROR 4"},
      {"protocol 0", 200, Frame(R"({"protocol":"0","result":"x"})"), "NETERROR 4"},
      {"unknown protocol", 200, Frame(R"({"protocol":"9","result":"x"})"), "NETERROR 5"},
  };
  CraftedServer server;
  for (const Case& c : cases) {
    ResetShellState();
    // Many cases expect the same line, so one kept from the case before would hide a missing
    // error.
    lines_.clear();
    // The touch routing skips every touch while there is no current screen, so the retry below
    // needs one.
    g_Proc = new TestScreen(&screenLog_);
    server.Answer(c.status, c.body);
    SignIn(server.Host());
    // Signing in queues the game list as well. Starting the queue again with only the account
    // request makes the retry exactly one request.
    g_HttpCtrl->InitPacket();
    g_HttpCtrl->SendCreateAccount();
    ASSERT_TRUE(RunUntilSettled()) << c.what;
    EXPECT_EQ(g_HttpCtrl->GetErrorState(), CHttpCtrl2::kErrNetwork) << c.what;
    EXPECT_TRUE(Logged(c.line)) << c.what;
    EXPECT_TRUE(AccountErrorBoxUp()) << c.what;
    g_HttpCtrl->DrawErrBox();

    // Fixed on the server: the touch sends it again and it goes through.
    const int before = server.Requests();
    // The good answer has to be in place before the touch, because the touch itself clears the
    // error and sends again.
    server.Answer(200, good);
    Touch(400, 240);
    ASSERT_TRUE(RunUntilSettled()) << c.what;
    EXPECT_EQ(server.Requests(), before + 1) << c.what;
    EXPECT_EQ(g_HttpCtrl->GetErrorState(), 0) << c.what;
    EXPECT_EQ(g_HttpCtrl->GetAccountNumber(), 5) << c.what;
  }
}

TEST_F(CraftedAnswerTest, PairsWrittenWithoutTheSpaceReadAsEmptyValues) {
  // "UID":"5" without the space after the colon: the reader's offset skips the one-character value.
  CraftedServer server;
  // Version 7 would raise the version box if it were read, so error state 0 below proves that the
  // value came out empty.
  server.Answer(200, Frame(R"({"protocol":"1","result":"{\"Result\":\"1\",\"UID\":\"5\",\"nVer\":\"7\"}"})"));
  SignIn(server.Host());
  g_HttpCtrl->InitPacket();
  g_HttpCtrl->SendCreateAccount();
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(g_HttpCtrl->GetErrorState(), 0) << "nVer reads empty: no version box";
  // An empty UID gives 0, which differs from the -1 of a client that has taken no answer.
  EXPECT_EQ(g_HttpCtrl->GetAccountNumber(), 0);
}

TEST_F(CraftedAnswerTest, AnAnswerForAnOlderRequestIsANetworkError) {
  CraftedServer server;
  server.Answer(200, Frame(R"({"protocol":"1","result":"{\"UID\": \"5\"}"})"));
  SignIn(server.Host());
  HttpAnswer stale;
  stale.tag = "1l";
  stale.ok = true;
  stale.body = Frame(R"({"protocol":"1","result":"{\"UID\": \"9\"}"})");
  // The completed answer is handed over directly and no frames are run, so the server's UID 5
  // plays no part. The answer is marked ok and its body is well formed; only its tag is wrong.
  g_HttpCtrl->onHttpRequestCompleted(stale);
  EXPECT_TRUE(Logged("NETERROR 1"));
  EXPECT_EQ(g_HttpCtrl->GetErrorState(), CHttpCtrl2::kErrNetwork);
  // Still -1: the UID 9 in the stale body was not taken.
  EXPECT_EQ(g_HttpCtrl->GetAccountNumber(), -1);
}

TEST_F(CraftedAnswerTest, TheReferenceServerRefusesRequestsItCannotRead) {
  std::string why;
  auto store = OpenSqliteAccountStore(":memory:", {{1, "{base}/banner/1.png", "{base}/game/1"}}, &why);
  ASSERT_TRUE(store) << why;
  AccountdConfig config;
  config.key = std::string(kDefaultCipherKey);
  config.base = "http://127.0.0.1:1";
  // Builds a body as the client does: JSON, ciphered, then Base64 after "param=".
  auto param = [&](const std::string& json) { return "param=" + EnCode64(EnCrypt(json, config.key)); };
  auto account = [&](const std::string& name) {
    // The name is pasted in unescaped, so a case must bring its own JSON escapes: a\"b stays valid
    // JSON and is refused for the quote in the name itself.
    return param(R"({"protocol":"1","UID":"0","GameCode":"2","Account":")" + name + R"("})");
  };
  // In the '+' case, position 9 is the fourth Base64 character, since "param=" takes up the first
  // six.
  struct Case {
    const char* what;
    std::string body;
  } refused[] = {
      {"no field", "x=1"},
      {"form-decoded '+'", account("abc").replace(9, 1, " ")},
      {"bad Base64", "param=@@@@"},
      {"wrong key", "param=" + EnCode64(EnCrypt(R"({"protocol":"1","Account":"a"})", std::string(46, 'k')))},
      {"not JSON", param("protocol=1")},
      {"nested past the reader's limit", param(std::string(100, '['))},
      {"unknown protocol", param(R"({"protocol":"7"})")},
      {"empty account", account("")},
      {"quote in the account", account(R"(a\"b)")},
      {"account of 100 bytes", account(std::string(100, 'a'))},
      {"body over 16 KiB", account(std::string(20000, 'a'))},
  };
  for (const Case& c : refused) {
    const RequestOutcome out = HandleAccountRequest(c.body, *store, config, 1);
    EXPECT_EQ(out.status, 400) << c.what;
    EXPECT_FALSE(out.registered) << c.what;
  }
  // 99 bytes is the longest name accepted; the 100 in the table is the first one refused.
  const RequestOutcome ok = HandleAccountRequest(account(std::string(99, 'a')), *store, config, 1);
  EXPECT_EQ(ok.status, 200);
  EXPECT_TRUE(ok.registered);
  const RequestOutcome list = HandleAccountRequest(param(R"({"protocol":"3"})"), *store, config, 1);
  std::string plain;
  ASSERT_TRUE(DecodeAnswerFrame(list.body, kAnswerPlainCap, &plain, &why)) << why;
  // The result is JSON text inside a JSON string, hence the escaped quotes. {base} has become
  // config.base, and the space after the colon is the one the client's reader counts on.
  EXPECT_NE(plain.find(R"(\"FileName\": \"http://127.0.0.1:1/banner/1.png\")"), std::string::npos) << plain;
}
}  // namespace
