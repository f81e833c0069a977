// The real program against a real account server: it registers at start, draws the other games'
// banners on the title, and a touch on one asks the desktop to open its page; without a server it
// shows the network box over the title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AccountServer.h"
#include "RunProgram.h"
#include "platform/Renderer.h"

namespace {
// Channels are ints so that failure messages print them as numbers and not as characters.
struct Rgb {
  int r, g, b;
};
// Assumes a picture 800 pixels wide with four bytes a pixel, and checks no bounds: (400, 150)
// starts at byte (150 * 800 + 400) * 4 = 481600.
Rgb PixelAt(const std::vector<uint8_t>& rgba, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * 800 + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}
// Counts the pixels whose three channel differences add up to more than 30, so 10 + 10 + 10 still
// counts as equal. The right and bottom edges are excluded.
int DiffersIn(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgb p = PixelAt(a, x, y), q = PixelAt(b, x, y);
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
    }
  return n;
}

TEST(AccountScenarioTest, TitleShowsTheBannersAndATouchOpensTheGamesPage) {
  AccountServer server;
  ASSERT_TRUE(server.Running());
  const std::string dir = MakeTempDir("banners");
  std::ofstream(dir + "/settings.ini") << "account_server_host = " << server.Host() << "\n";
  // The script waits for the banners and the title before it touches. The touch at frame 600 comes
  // after the screenshot at 590, so the picture shows the title untouched.
  std::ofstream(dir + "/input.txt") << "1 wait-log banners of 3 games\n+0 wait-log SCREEN: show title\n"
                                    << "600 down 400 100\n+1 up 400 100\n";
  const ProgramResult r = RunProgram({"--headless", "--input", dir + "/input.txt", "--data", dir, "--log", "debug",
                                      "--screenshot", "590:" + dir + "/title.png", "--exit-on", "OpenSite"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("OpenSite http://" + server.Host() + "/game/1 (headless: not opened)"), std::string::npos)
      << r.output;
  // Read from the server's database, which proves that the registration arrived and not just that
  // it was sent.
  EXPECT_EQ(QueryDb(server.Db(), "SELECT account FROM accounts"), "desktop-player");
  // The banner is kept in the data folder byte for byte as the server's file.
  EXPECT_EQ(ReadText(dir + "/app0"), ReadText(BannerAssetDir() + "/1.png"));
  EXPECT_EQ(r.output.find("desktop-player"), std::string::npos) << "the sign-in id is never logged in clear";

  // The upper banner is the blue game, the lower one the green.
  std::vector<uint8_t> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(dir + "/title.png", &shot, &w, &h)) << r.output;
  const Rgb upper = PixelAt(shot, 400, 150), lower = PixelAt(shot, 400, 400);
  // A grey or white pixel has equal channels and fails the margin of 40, so a missing banner on
  // such a background does not pass.
  EXPECT_GT(upper.b, upper.r + 40) << upper.r << "," << upper.g << "," << upper.b;
  EXPECT_GT(lower.g, lower.r + 40) << lower.r << "," << lower.g << "," << lower.b;
  std::filesystem::remove_all(dir);
}

TEST(AccountScenarioTest, WithoutAServerTheNetworkBoxCoversTheTitle) {
  // Nothing is put into the banner folder, so banners cannot account for a difference between the
  // two pictures.
  AccountServer server({"--banners", MakeTempDir("nobanners")});
  ASSERT_TRUE(server.Running());
  const std::string dir = MakeTempDir("netbox");
  // Both runs share the data folder and differ only in the host, given through the environment,
  // and in the picture's name.
  auto run = [&](const std::string& host, const std::string& shot) {
    ProgramRun p;
    p.args = {"--headless", "--frames", "150", "--data", dir, "--screenshot", "150:" + dir + "/" + shot};
    p.env = {{"STONEHARBORS_ACCOUNT_SERVER_HOST", host}};
    return RunProgramWith(p);
  };
  const ProgramResult up = run(server.Host(), "up.png");
  // The port is picked as a free one, so no server is expected to answer there.
  const ProgramResult down = run("127.0.0.1:" + std::to_string(FreePort()), "down.png");
  ASSERT_EQ(up.exitCode, 0) << up.output;
  ASSERT_EQ(down.exitCode, 0) << down.output;
  EXPECT_NE(down.output.find("NETERROR 2"), std::string::npos) << down.output;
  // Equal positions mean that the first NETERROR in the output is a 000 one, or that there is none
  // and both searches give npos.
  EXPECT_EQ(up.output.find("NETERROR"), up.output.find("NETERROR 000")) << up.output;
  std::vector<uint8_t> a, b;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(dir + "/up.png", &a, &w, &h));
  ASSERT_TRUE(ReadPng(dir + "/down.png", &b, &w, &h));
  // The rectangle has 360 * 180 = 64800 pixels, so nearly a third of them must change.
  EXPECT_GT(DiffersIn(a, b, 250, 150, 610, 330), 20000) << "the box over the middle of the title";
  std::filesystem::remove_all(dir);
}
}  // namespace
