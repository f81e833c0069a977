// Banner downloads are bounded: http and https only (redirects too), a stalled server is given up
// on, an oversized picture is refused with no file left, and a long list gives ten banners at most.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "AccountFixture.h"
#include "AccountServer.h"
#include "RunProgram.h"
#include "platform/HttpClient.h"
#include "shell/HttpCtrl2.h"

namespace {
// A local web server on its own thread, with one address for each way a download can go: a real
// picture, too many bytes, too late, a redirect away from the web, and a 404.
class PictureServer {
 public:
  PictureServer() {
    picture_ = ReadText(BannerAssetDir() + "/1.png");
    server_.Get(R"(/pic/(\d+)\.png)", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(picture_, "image/png");
    });
    server_.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(3 << 20, 'x'), "image/png");
    });
    server_.Get("/stall.png", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::seconds(2));
      res.set_content("late", "image/png");
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    server_.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Binding comes before the thread starts, so port_ is final by the time Url is called. The
    // wait that follows matters to the destructor too: stop() has no effect on a server that is
    // not yet running, and join() would then wait forever.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PictureServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  const std::string& Picture() const { return picture_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::string picture_;
};

using BannerDownloadTest = AccountTest;

// All cases share one target path, and the download that succeeds comes last because it leaves a
// file there.
TEST_F(BannerDownloadTest, OnlyWebAddressesWithinTheBoundsLeaveAFile) {
  PictureServer server;
  const std::string path = dir_ + "/app0";
  struct Case {
    const char* what;
    std::string url;
  } refused[] = {
      {"file", "file:///etc/passwd"},
      {"ftp", "ftp://127.0.0.1/banner.png"},
      {"dict", "dict://127.0.0.1:2628/d:banner"},
      {"redirect to a file", server.Url("/to-file")},
      {"3 MiB", server.Url("/huge.png")},
      {"HTTP 404", server.Url("/missing.png")},
      {"no host", "http:///banner.png"},
      {"a space", "http://127.0.0.1/a b.png"},
  };
  for (const Case& c : refused) {
    // Declared inside the loop so that a reason left by an earlier case cannot satisfy the check
    // for this one.
    std::string why;
    EXPECT_FALSE(DownloadToFile(c.url, path, DownloadLimits(), &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
    // A refusal must leave neither the target nor a partly written file beside it.
    EXPECT_FALSE(std::filesystem::exists(path + ".part")) << c.what;
  }
  // A server that stalls past the bound (here one second) ends the download, not the game.
  DownloadLimits shortBound;
  // The server sleeps for two seconds before it answers, so a bound of 1000 ms runs out first and
  // the test need not wait for the default one.
  shortBound.totalMillis = 1000;
  std::string why;
  EXPECT_FALSE(DownloadToFile(server.Url("/stall.png"), path, shortBound, &why));
  EXPECT_FALSE(std::filesystem::exists(path));

  // The same path now works, which shows that the refusals above did not come from a folder that
  // could not be written.
  ASSERT_TRUE(DownloadToFile(server.Url("/pic/1.png"), path, DownloadLimits(), &why)) << why;
  EXPECT_EQ(ReadText(path), server.Picture());
}

TEST_F(BannerDownloadTest, TheListSkipsRefusedPicturesAndKeepsTenBannersAtMost) {
  PictureServer server;
  // The client is made directly, with no sign-in, and the lists are handed to RecvAppList as if
  // they had arrived.
  g_HttpCtrl = new CHttpCtrl2();
  // Twelve games besides this one, two of them with addresses that are not the web's.
  std::string list = "[";
  for (int i = 0; i < 12; ++i) {
    // The picture server takes any number in /pic/N.png and sends the same picture, so every entry
    // with a web address can be loaded.
    const std::string file = i == 1 ? "file:///etc/passwd" : i == 2 ? "ftp://127.0.0.1/x.png" : server.Url("/pic/" + std::to_string(i) + ".png");
    // Entry 0 gets GameID 2, this game's own; the others get 11 to 21.
    list += "{\"GameID\": \"" + std::to_string(i == 0 ? 2 : 10 + i) + "\", \"FileName\": \"" + file +
            "\", \"Addr\": \"http://game/" + std::to_string(i) + "\"},";
  }
  EXPECT_EQ(g_HttpCtrl->RecvAppList(list + "]"), 1);
  // Entry 0 is this game, 1 and 2 are refused: nine banners from entries 3..11.
  ASSERT_EQ(g_HttpCtrl->GetBannerCount(), 9);
  // Banners are packed without gaps while links stay with their entries: banner 0 is entry 3 and
  // banner 8 is entry 11.
  EXPECT_STREQ(g_HttpCtrl->GetBannerLink(0), "http://game/3");
  EXPECT_STREQ(g_HttpCtrl->GetBannerLink(8), "http://game/11");
  // Files are numbered by entry, not by banner, so the refused entries 1 and 2 would have been
  // app1 and app2.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/app1"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/app2"));

  std::string more = "[";
  for (int i = 0; i < 14; ++i)
    more += "{\"GameID\": \"" + std::to_string(20 + i) + "\", \"FileName\": \"" + server.Url("/pic/1.png") +
            "\", \"Addr\": \"http://game/" + std::to_string(i) + "\"}";
  g_HttpCtrl->RecvAppList(more + "]");
  EXPECT_EQ(g_HttpCtrl->GetBannerCount(), kBannerMax);
  for (int i = 0; i < kBannerMax; ++i) EXPECT_NE(g_HttpCtrl->GetBanner(i), nullptr) << i;
  // The first list ended at entry 11, so app10 and app11 may remain from it; 12 and 13 can only
  // come from this list.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/app12")) << "entries past the tenth banner are not fetched";
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/app13"));

  // Only this game's entry: nothing to show.
  g_HttpCtrl->RecvAppList("[{\"GameID\": \"2\", \"FileName\": \"" + server.Url("/pic/1.png") + "\"}]");
  EXPECT_EQ(g_HttpCtrl->GetBannerCount(), 0);
  EXPECT_FALSE(g_HttpCtrl->IsBannerShown());
}
}  // namespace
