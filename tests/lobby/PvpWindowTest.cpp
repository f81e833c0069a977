// The duel window against a raw game server: the ticket rule, the search and its cancel, and what
// the window looks like.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "../net/NetTestPeer.h"
#include "HeadlessGL.h"
#include "LobbyFixture.h"
#include "RunProgram.h"
#include "core/FrameGlobals.h"
#include "gfx/Graphics.h"
#include "gfx/NetMatch.h"
#include "gfx/UICtrl.h"
#include "lobby/pvp/PvpWindow.h"
#include "net/NetWorkCtrl.h"
#include "platform/Renderer.h"
#include "save/DayChange.h"

namespace {
class PvpWindow : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    MakeReturningPlayer();
    InstallNetMatch("127.0.0.1", server.Port());
    OpenLobby();
    lobby->OpenOverlay(104);
    lobby->OpenOverlay(377);
  }
  void TearDown() override {
    RemoveNetMatch();
    LobbyTest::TearDown();
  }
  // Frames of the lobby with the match client, after the server's bytes had time to arrive.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      NetMatchFrame();
      lobby->Process();
    }
  }
  // Runs frames until the server end has a packet of `id` (true) or three seconds passed.
  bool FramesUntil(RawEnd& peer, uint32_t id) {
    RawPacket r;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
      Frames(1);
      if (peer.ReadId(id, &r, 5)) return true;
    }
    return false;
  }
  RawListener server;
};
}  // namespace

TEST_F(PvpWindow, WithoutTicketsNoMatchIsAskedFor) {
  g_PvpToken = 0;
  Click(319);
  EXPECT_EQ(PopupCode(), -1);
  bool told = false;
  for (const auto& l : Lines("POPUP")) told |= l.find("오늘은 더이상 결투장을 이용하실수 없습니다") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_EQ(g_NetWorkCtrl->RequestCount(), 0);
  EXPECT_EQ(g_PvpToken, 0);
}

// A search takes a ticket; cancelling it on the search screen tells the server, and a search that
// ends without a battle gives the ticket back.
TEST_F(PvpWindow, ACancelledSearchGivesTheTicketBack) {
  g_PvpToken = 5;
  Click(319);
  EXPECT_EQ(g_PvpToken, 4);
  Frames(2);
  RawEnd peer = server.Accept();
  ASSERT_TRUE(FramesUntil(peer, CS_LOGIN_USER));
  peer.Send(SC_LOGIN_USER, Payload(501, {}));
  ASSERT_TRUE(FramesUntil(peer, CS_JOIN_CHANNEL));
  peer.Send(SC_JOIN_CHANNEL, Payload(1, {}));
  ASSERT_TRUE(FramesUntil(peer, CS_QUICK_MATCH));
  EXPECT_EQ(NetMatchState(), 1);
  EXPECT_EQ(lobby->Ctrl()->GetShow(319), 0);
  // Touches elsewhere do nothing while searching; the cancel box sends the leave.
  RawPacket r;
  lobby->TouchIn(100, 100, 0);
  lobby->TouchOut(100, 100, 0);
  EXPECT_FALSE(peer.Read(&r, 100));
  lobby->TouchIn(396, 275, 0);
  lobby->TouchOut(396, 275, 0);
  ASSERT_TRUE(peer.ReadId(CS_LEAVE_GAME, &r));
  EXPECT_EQ(g_PvpToken, 4);
  peer.Send(SC_LEAVE_GAME, Payload(501, {}));
  ASSERT_TRUE(FramesUntil(peer, CS_LEAVE_CHANNEL));
  peer.Send(SC_LEAVE_CHANNEL, Payload(501, {}));
  for (int i = 0; i < 600 && NetMatchState() != 0; ++i) Frames(1);
  EXPECT_EQ(NetMatchState(), 0);
  EXPECT_EQ(g_PvpToken, 5);
  EXPECT_EQ(lobby->Ctrl()->GetShow(319), 1);
}

TEST_F(PvpWindow, TheWindowAndTheSearchAsTheyAreDrawn) {
  g_PvpToken = 3;
  const std::string dir = MakeTempDir("pvpwindow");
  auto shoot = [&](const std::string& name) {
    HeadlessApp().GetRenderer().BeginFrame();
    lobby->Draw();
    const ScreenPixels px = ReadScreenPixels();
    WritePng(dir + "/" + name, px.rgba, 800, 480);
    return px;
  };
  const ScreenPixels window = shoot("window.png");
  Click(319);
  Frames(1);
  const ScreenPixels search = shoot("search.png");
  // The match button shows on the window; the search covers it and shows only its cancel box.
  const RgbaColor button = window.At(350, 372), covered = search.At(350, 372), cancel = search.At(380, 290);
  EXPECT_GT(button.r, button.g + 60) << dir;
  EXPECT_LT(covered.r + covered.g + covered.b, 60) << dir;
  EXPECT_GT(cancel.r, cancel.g + 60) << dir;
  if (std::getenv("KEEP_SHOTS") == nullptr) std::system(("rm -rf '" + dir + "'").c_str());
}
