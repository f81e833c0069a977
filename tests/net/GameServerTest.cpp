// The reference game server driven by raw clients: ids bound to connections, pairing, relays in
// one order, forged senders, outsiders, bad headers; and its load tool.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "../support/GameServer.h"
#include "NetTestPeer.h"

namespace {
std::string TempDir() {
  // A writable array, because mkdtemp puts the chosen name over the X characters. The returned
  // string is a copy, so it outlives the array.
  char pattern[] = "/tmp/sh-gamed-XXXXXX";
  const char* d = mkdtemp(pattern);
  return d ? d : "/tmp";
}

struct Player {
  RawEnd link;
  int64_t id = 0;
};

class Gamed : public ::testing::Test {
 protected:
  // Each test gets its own server, so ids, the queue and the error count start afresh.
  void SetUp() override {
    server_ = std::make_unique<GameServer>(TempDir());
    ASSERT_TRUE(server_->Running());
  }
  // The login goes out with sender 0, because the server assigns the id; the player takes it from
  // the answer and uses it in later packets.
  Player Login() {
    Player p;
    p.link = RawEnd::ConnectTo(server_->Port());
    p.link.Send(CS_LOGIN_USER, Payload(0, {}));
    RawPacket r;
    EXPECT_TRUE(p.link.ReadId(SC_LOGIN_USER, &r));
    p.id = r.Sender();
    return p;
  }
  // Two logged-in players queued in this order: the first creates the room.
  void PairUp(Player& a, Player& b) {
    // The second player's channel request and answer lie between the two quick-match requests,
    // which keeps the queue order fixed.
    for (Player* p : {&a, &b}) {
      p->link.Send(CS_JOIN_CHANNEL, Payload(p->id, {}));
      RawPacket r;
      ASSERT_TRUE(p->link.ReadId(SC_JOIN_CHANNEL, &r));
      EXPECT_EQ(r.I32(0), 1);
      p->link.Send(CS_QUICK_MATCH, Payload(p->id, {}));
    }
    // Both players get the same answer: the creator's id in the first eight bytes, the other's in
    // the next eight.
    for (Player* p : {&a, &b}) {
      RawPacket r;
      ASSERT_TRUE(p->link.ReadId(SC_QUICK_MATCH, &r));
      EXPECT_EQ(r.Sender(), a.id);
      EXPECT_EQ(static_cast<int64_t>(GetLe64(r.payload.data() + 8)), b.id);
    }
  }
  void Start(Player& a, Player& b) {
    for (Player* p : {&a, &b}) p->link.Send(CS_READY_GAME, Payload(p->id, {}, kTeamPayload));
    RawPacket r;
    // Two reads, one for each player's ready message, so the start is not sent before the server
    // has handled both.
    ASSERT_TRUE(a.link.ReadId(SC_READY_GAME, &r));
    ASSERT_TRUE(a.link.ReadId(SC_READY_GAME, &r));
    a.link.Send(CS_START_GAME, Payload(a.id, {}));
    for (Player* p : {&a, &b}) {
      ASSERT_TRUE(p->link.ReadId(SC_START_GAME, &r));
      ASSERT_EQ(r.payload.size(), static_cast<size_t>(kStartPayload));
      // The table is a run of 16-bit values, and each must be below 2000.
      for (int i = 0; i < kStartTableCount; ++i) ASSERT_LT(GetLe16(r.payload.data() + kStartTableOffset + 2 * i), 2000);
    }
  }
  std::unique_ptr<GameServer> server_;
};
}  // namespace

TEST_F(Gamed, PairsInQueueOrderAndRelaysInOneOrderWithTheRealSender) {
  Player a = Login(), b = Login(), c = Login();
  EXPECT_NE(a.id, b.id);
  EXPECT_NE(b.id, c.id);
  PairUp(a, b);
  // Only the creator starts, and only once.
  for (Player* p : {&a, &b}) p->link.Send(CS_READY_GAME, Payload(p->id, {}, kTeamPayload));
  // Sent by the player who did not create the room, so no start may follow. The loop below reads
  // until the link has been quiet for 300 ms.
  b.link.Send(CS_START_GAME, Payload(b.id, {}));
  RawPacket r;
  while (a.link.Read(&r, 300)) EXPECT_NE(r.id, static_cast<uint32_t>(SC_START_GAME));
  a.link.Send(CS_START_GAME, Payload(a.id, {}));
  a.link.Send(CS_START_GAME, Payload(a.id, {}));
  int starts = 0;
  while (b.link.Read(&r, 300)) starts += r.id == SC_START_GAME;
  EXPECT_EQ(starts, 1);
  // Both send actions at once; the sender id is forged by one of them.
  for (int i = 0; i < 20; ++i) {
    // The cursor tells who really sent an action: 0..19 from a, 100..119 from b. It is the fourth
    // value after the eight-byte sender, hence offset 20 when it is read back.
    a.link.Send(CS_ACTION, Payload(a.id, {ACTION_ATTACK, 0, 5, i}, 64));
    b.link.Send(CS_ACTION, Payload(c.id, {ACTION_ATTACK, 1, 6, 100 + i}, 64));
  }
  // An outsider's action reaches nobody.
  c.link.Send(CS_ACTION, Payload(c.id, {ACTION_ATTACK, 2, 7, 999}, 64));
  // Each player receives all 40 actions, its own 20 included.
  std::vector<std::pair<int64_t, int>> seenA, seenB;
  while (seenA.size() < 40 && a.link.ReadId(SC_ACTION, &r)) seenA.emplace_back(r.Sender(), r.I32(20));
  while (seenB.size() < 40 && b.link.ReadId(SC_ACTION, &r)) seenB.emplace_back(r.Sender(), r.I32(20));
  ASSERT_EQ(seenA.size(), 40u);
  // Comparing whole sequences demands one common order without fixing how the two senders' actions
  // interleave.
  EXPECT_EQ(seenA, seenB);
  for (const auto& [sender, cursor] : seenA) {
    EXPECT_EQ(sender, cursor < 100 ? a.id : b.id);
    EXPECT_NE(cursor, 999);
  }
  EXPECT_FALSE(c.link.Read(&r, 200));
  // Standing by: the start of the battle comes once both have.
  a.link.Send(CS_STAND_BY, Payload(a.id, {}));
  // One player alone must not trigger the answer, so 200 ms of silence is expected here.
  EXPECT_FALSE(a.link.ReadId(SC_STAND_BY, &r, 200));
  b.link.Send(CS_STAND_BY, Payload(b.id, {}));
  EXPECT_TRUE(a.link.ReadId(SC_STAND_BY, &r));
  EXPECT_TRUE(b.link.ReadId(SC_STAND_BY, &r));
}

TEST_F(Gamed, LeavingOrDroppingTellsTheOtherMember) {
  Player a = Login(), b = Login();
  PairUp(a, b);
  Start(a, b);
  b.link.Send(CS_LEAVE_GAME, Payload(b.id, {}));
  RawPacket r;
  ASSERT_TRUE(a.link.ReadId(SC_LEAVE_GAME, &r));
  EXPECT_EQ(r.Sender(), b.id);
  ASSERT_TRUE(b.link.ReadId(SC_LEAVE_GAME, &r));
  b.link.Send(CS_LEAVE_CHANNEL, Payload(b.id, {}));
  EXPECT_TRUE(b.link.ReadId(SC_LEAVE_CHANNEL, &r));

  Player c = Login(), d = Login();
  PairUp(c, d);
  Start(c, d);
  // Closes without a leave message; the other member must get the same notice as after a proper
  // leave.
  d.link.Close();
  ASSERT_TRUE(c.link.ReadId(SC_LEAVE_GAME, &r));
  EXPECT_EQ(r.Sender(), d.id);
  // A waiter who cancels leaves the queue: the next two pair with each other.
  Player e = Login(), f = Login(), g = Login();
  e.link.Send(CS_JOIN_CHANNEL, Payload(e.id, {}));
  e.link.Send(CS_QUICK_MATCH, Payload(e.id, {}));
  e.link.Send(CS_LEAVE_GAME, Payload(e.id, {}));
  // Waiting for the answer makes sure the server has handled the cancel. Otherwise f could still
  // be paired with e, and the id checks in PairUp would fail.
  ASSERT_TRUE(e.link.ReadId(SC_LEAVE_GAME, &r));
  PairUp(f, g);
}

// Headers the server cannot trust close that connection and no other.
TEST_F(Gamed, BadHeadersCloseTheConnection) {
  // Stays connected through all the refusals and is used at the end to show that the server still
  // answers others.
  Player ok = Login();
  struct Case {
    const char* name;
    uint32_t length, magic;
  };
  for (const Case& c : {Case{"too long", 32751, kPacketMagic}, Case{"wrapping", 0xFFF6, kPacketMagic},
                        Case{"bad magic", 8, 0x12345678}, Case{"huge", 0xFFFFFFFF, kPacketMagic}}) {
    SCOPED_TRACE(c.name);
    RawEnd raw = RawEnd::ConnectTo(server_->Port());
    // The header is written by hand so that single fields can be wrong. The bad-magic case
    // announces the true payload of 8 bytes, which leaves the magic as its only fault.
    std::vector<uint8_t> h(kGameHeaderSize + 8, 0);
    PutLe32(&h[0], c.length);
    PutLe32(&h[4], c.magic);
    PutLe32(&h[8], CS_LOGIN_USER);
    raw.SendBytes(h);
    EXPECT_TRUE(raw.SeesClose());
  }
  // Anything before the login is refused too.
  RawEnd early = RawEnd::ConnectTo(server_->Port());
  early.Send(CS_QUICK_MATCH, Payload(5, {}));
  EXPECT_TRUE(early.SeesClose());
  ok.link.Send(CS_JOIN_CHANNEL, Payload(ok.id, {}));
  RawPacket r;
  EXPECT_TRUE(ok.link.ReadId(SC_JOIN_CHANNEL, &r));
  const std::string stats = server_->Stop();
  // Four bad headers and one request before login make five. Player ok adds none.
  EXPECT_NE(stats.find("protocol_errors 5"), std::string::npos) << stats;
}

TEST_F(Gamed, LoadToolPlaysAHundredMatchesWithoutLossOrReordering) {
  const std::string out = TempDir() + "/gameload.out";
  ChildProcess load({STONEHARBORS_GAMELOAD, "--port", std::to_string(server_->Port()), "--matches", "100", "--actions",
                     "50", "--time-limit", "60"},
                    {}, out);
  EXPECT_EQ(load.Wait(), 0) << load.Output();
  const std::string o = load.Output();
  // 100 matches with two players and 50 actions each make 10,000 actions, every one returned to
  // its sender and passed to the opponent.
  EXPECT_NE(o.find("echoed 10000 relayed 10000 lost 0 reordered 0 room_mismatch 0 bad_table 0 failed 0"),
            std::string::npos)
      << o;
}
