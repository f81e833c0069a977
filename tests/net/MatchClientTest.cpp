// The match client against a raw peer on loopback: what it sends for each answer, how it checks
// what it receives, and how it paces, retries and gives up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "NetTestPeer.h"
#include "net/NetWorkCtrl.h"
#include "platform/Clock.h"
#include "save/RandTable.h"

namespace {
constexpr int64_t kMe = 11, kOpp = 22, kStranger = 33;

struct Heard {
  int code, a, b, c;
  bool operator==(const Heard& o) const { return code == o.code && a == o.a && b == o.b && c == o.c; }
};
std::vector<Heard> g_heard;
int g_started = 0;
std::vector<std::string> g_toasts;
float g_list[10];
int g_attacker = -1;

class MatchClient : public ::testing::Test {
 protected:
  void SetUp() override {
    g_heard.clear();
    g_toasts.clear();
    g_started = 0;
    g_attacker = -1;
    for (float& v : g_list) v = 0;
    retry = 0;
    SetClock(&clock_);
    NetMatchHooks h;
    h.turnList = g_list;
    h.attacker = &g_attacker;
    h.startBattle = [] { ++g_started; };
    h.toast = [](const char* t) { g_toasts.emplace_back(t); };
    h.message = [](int code, int a, int b, int c) {
      g_heard.push_back({code, a, b, c});
      return 1;
    };
    net_.SetHooks(h);
  }
  void TearDown() override {
    net_.CloseSocket();
    SetClock(nullptr);
  }
  // Connected to the raw listener, logged in as kMe, paired with kOpp.
  void Pair(bool creator) {
    ASSERT_EQ(net_.Connect("127.0.0.1", listener_.Port()), 0);
    peer_ = listener_.Accept();
    g_UserID = kMe;
    Feed(SC_QUICK_MATCH, creator ? Payload(kMe, {static_cast<int32_t>(kOpp), 0}) : Payload(kOpp, {static_cast<int32_t>(kMe), 0}));
    RawPacket team;
    ASSERT_TRUE(peer_.ReadId(CS_READY_GAME, &team));
  }
  void Feed(uint32_t id, const std::vector<uint8_t>& payload) {
    const auto p = MakePacket(id, payload);
    net_.HandlePacket(p.data(), static_cast<int>(p.size()));
  }
  // An action of `sender`: type, then its fields, then the ten list values.
  void Action(int64_t sender, int type, std::initializer_list<int32_t> fields, bool list = true) {
    std::vector<int32_t> v = {type};
    v.insert(v.end(), fields.begin(), fields.end());
    if (list)
      for (int i = 0; i < 10; ++i) v.push_back(100 + i);
    std::vector<uint8_t> p(8 + 4 * v.size());
    PutLe64(p.data(), static_cast<uint64_t>(sender));
    for (size_t i = 0; i < v.size(); ++i) PutLe32(p.data() + 8 + 4 * i, static_cast<uint32_t>(v[i]));
    Feed(SC_ACTION, p);
  }
  // Frames after the peer's bytes have had time to reach the client's queue.
  void Frames(int n) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    for (int i = 0; i < n; ++i) {
      clock_.AdvanceMillis(1000 / 60);
      net_.Process();
    }
  }

  // Frames (without moving the clock) until the peer has a packet of `id`, for at most 3 s.
  bool FramesUntil(RawEnd& peer, uint32_t id, RawPacket* r) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
      net_.Process();
      if (peer.ReadId(id, r, 5)) return true;
    }
    return false;
  }

  VirtualClock clock_;
  RawListener listener_;
  RawEnd peer_;
  CNetWorkCtrl net_;
};
}  // namespace

// The quick-match answer decides the creator and sends the team once per foreign, non-zero id.
TEST_F(MatchClient, QuickMatchAnswerDecidesTheCreatorAndSendsTheTeam) {
  struct Case {
    int64_t first, second;
    int creator;
    int readies;
  };
  for (const Case& c : {Case{kMe, kOpp, 1, 1}, Case{kOpp, kMe, 0, 1}, Case{kOpp, 0, 0, 1}}) {
    SCOPED_TRACE(c.first * 100 + c.second);
    CNetWorkCtrl net;
    RawListener l;
    ASSERT_EQ(net.Connect("127.0.0.1", l.Port()), 0);
    RawEnd peer = l.Accept();
    g_UserID = kMe;
    g_OppsiteID = 0;
    TeamMember team[5];
    team[0].unitNum = 100;
    team[0].level = 7;
    team[0].atk = 321;
    team[4].unitNum = 204;
    team[4].level = 9;
    team[4].atk = 654;
    team[4].criDmg = 15;
    net.SetTeam(team, 6);
    const auto p = MakePacket(SC_QUICK_MATCH, Payload(c.first, {static_cast<int32_t>(c.second), static_cast<int32_t>(c.second >> 32)}));
    net.HandlePacket(p.data(), static_cast<int>(p.size()));
    EXPECT_EQ(g_RoomCreator, c.creator);
    EXPECT_EQ(g_OppsiteID, kOpp);
    RawPacket r;
    int readies = 0;
    while (peer.Read(&r, 200)) {
      if (r.id != CS_READY_GAME) continue;
      ++readies;
      ASSERT_EQ(r.payload.size(), 280u);
      EXPECT_EQ(r.Sender(), kMe);
      EXPECT_EQ(r.I16(8), 100);       // place 0's unit
      EXPECT_EQ(r.I16(8 + 2), 1);     // its place + 1
      EXPECT_EQ(r.I16(8 + 4), 7);
      EXPECT_EQ(r.I32(8 + 24), 321);
      EXPECT_EQ(r.I16(8 + 68), -1);   // place 1 empty
      EXPECT_EQ(r.I16(52), 204);      // place 4 in the tails
      EXPECT_EQ(r.I16(54), 9);
      EXPECT_EQ(r.I32(72), 654);
      EXPECT_EQ(r.I32(272), 15);
      EXPECT_EQ(r.I16(260), 6);       // the formation
    }
    EXPECT_EQ(readies, c.readies);
  }
}

TEST_F(MatchClient, TheOpponentsTeamIsTakenAndTheCreatorStarts) {
  Pair(true);
  std::vector<uint8_t> team(280, 0);
  PutLe64(team.data(), kOpp);
  PutLe16(team.data() + 8, 202);
  PutLe16(team.data() + 8 + 4, 12);
  PutLe32(team.data() + 8 + 32, 999);
  PutLe16(team.data() + 52, 100);
  PutLe32(team.data() + 140, 555);
  PutLe16(team.data() + 260, 40);  // no such formation
  Feed(SC_READY_GAME, team);
  EXPECT_EQ(g_OppsiteInfo[0].unitNum, 202);
  EXPECT_EQ(g_OppsiteInfo[0].level, 12);
  EXPECT_EQ(g_OppsiteInfo[0].hp, 999);
  EXPECT_EQ(g_OppsiteInfo[4].unitNum, 100);
  EXPECT_EQ(g_OppsiteInfo[4].hp, 555);
  EXPECT_EQ(g_OppArrange, 0);
  RawPacket r;
  EXPECT_TRUE(peer_.ReadId(CS_START_GAME, &r));
  // A team from anyone but the opponent, or a short one, changes nothing.
  PutLe64(team.data(), kStranger);
  PutLe16(team.data() + 8, 300);
  Feed(SC_READY_GAME, team);
  team.resize(279);
  PutLe64(team.data(), kOpp);
  Feed(SC_READY_GAME, team);
  EXPECT_EQ(g_OppsiteInfo[0].unitNum, 202);
}

TEST_F(MatchClient, TheStartPacketReplacesTheTableOrLeavesTheMatch) {
  Pair(false);
  std::vector<uint8_t> start(kStartPayload, 0);
  PutLe64(start.data(), 77);
  for (int i = 0; i < 1000; ++i) PutLe16(start.data() + kStartTableOffset + 2 * i, static_cast<uint16_t>((i * 7) % 2000));
  g_RandTable.SetCursor(500);
  Feed(SC_START_GAME, start);
  EXPECT_EQ(g_started, 1);
  EXPECT_EQ(g_StartID, 77);
  EXPECT_EQ(g_RandTable.Cursor(), 0);
  EXPECT_EQ(g_RandTable.Values()[999], (999 * 7) % 2000);
  // A value the table cannot hold: refused, the match is left.
  PutLe16(start.data() + kStartTableOffset + 20, 2000);
  Feed(SC_START_GAME, start);
  EXPECT_EQ(g_started, 1);
  RawPacket r;
  EXPECT_TRUE(peer_.ReadId(CS_LEAVE_GAME, &r));
}

// Relayed actions of the opponent become screen messages in this device's slots; anything out of
// range or from another sender is dropped.
TEST_F(MatchClient, RelayedActionsAreCheckedAndMirrored) {
  Pair(false);
  struct Case {
    int64_t sender;
    int type;
    std::vector<int32_t> fields;
    std::vector<Heard> heard;
  };
  const std::vector<Case> cases = {
      {kOpp, ACTION_ATTACK, {3, 1, 500}, {{MSG_PVP_ATTACK, 8, 6, 500}}},
      {kOpp, ACTION_ATTACK, {4, 9, 999}, {{MSG_PVP_ATTACK, 9, 4, 999}}},
      {kOpp, ACTION_ATTACK, {5, 1, 0}, {}},     // the opponent's slots are 0..4
      {kOpp, ACTION_ATTACK, {0, 10, 0}, {}},    // targets 0..9
      {kOpp, ACTION_ATTACK, {0, 1, 1000}, {}},  // cursor 0..999
      {kOpp, ACTION_ATTACK, {0, 1, -1}, {}},
      {kStranger, ACTION_ATTACK, {0, 1, 5}, {}},
      {kOpp, ACTION_SKILL, {2, 9}, {{MSG_PVP_SKILL, 7, -1, 9}}},
      {kOpp, ACTION_SKILL, {-1, 9}, {}},
      {kOpp, ACTION_FORMATION, {15}, {{MSG_PVP_FORMATION, 15, 0, 0}}},
      {kOpp, ACTION_FORMATION, {16}, {}},
      {kOpp, ACTION_SET_TURN, {0}, {{MSG_PVP_TURN, 1, 0, 0}}},
      {kOpp, ACTION_SET_TURN, {1}, {{MSG_PVP_TURN, 0, 0, 0}}},
      {kOpp, 99, {1, 2, 3}, {}},  // an unknown type is ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 1000 + (c.fields.empty() ? 0 : c.fields[0]));
    g_heard.clear();
    std::vector<int32_t> v = c.fields;
    std::vector<uint8_t> p(12 + 4 * (v.size() + 10), 0);
    PutLe64(p.data(), static_cast<uint64_t>(c.sender));
    PutLe32(p.data() + 8, static_cast<uint32_t>(c.type));
    for (size_t i = 0; i < v.size(); ++i) PutLe32(p.data() + 12 + 4 * i, static_cast<uint32_t>(v[i]));
    Feed(SC_ACTION, p);
    EXPECT_EQ(g_heard, c.heard);
  }
  // The state hash goes to the screen as it came.
  g_heard.clear();
  std::vector<uint8_t> h(24, 0);
  PutLe64(h.data(), kOpp);
  PutLe32(h.data() + 8, ACTION_STATE_HASH);
  PutLe32(h.data() + 12, 4);
  PutLe64(h.data() + 16, 0x1122334455667788ULL);
  Feed(SC_ACTION, h);
  ASSERT_EQ(g_heard.size(), 1u);
  EXPECT_EQ(g_heard[0].code, MSG_PVP_HASH);
  EXPECT_EQ(static_cast<uint32_t>(g_heard[0].b), 0x55667788u);
  EXPECT_EQ(static_cast<uint32_t>(g_heard[0].c), 0x11223344u);
}

// Every id and action type has a minimum length; a shorter packet changes nothing.
TEST_F(MatchClient, ShortPacketsAreDropped) {
  Pair(false);
  g_heard.clear();
  const int before = g_ReadyCnt;
  for (int type : {ACTION_ATTACK, ACTION_SKILL, ACTION_FORMATION, ACTION_ATTACK_READY, ACTION_REPLY_INFO, ACTION_STATE_HASH}) {
    std::vector<uint8_t> p(12 + 4 * 3 + 4 * 9, 0);  // one list value short of an attack
    if (type != ACTION_ATTACK) p.resize(type == ACTION_STATE_HASH ? 23 : (type == ACTION_SKILL ? 12 + 8 + 36 : 12 + 4 + 36));
    PutLe64(p.data(), kOpp);
    PutLe32(p.data() + 8, static_cast<uint32_t>(type));
    Feed(SC_ACTION, p);
  }
  Feed(SC_ACTION, Payload(kOpp, {}, 11));
  Feed(SC_START_GAME, Payload(0, {}, kStartPayload - 1));
  Feed(SC_QUICK_MATCH, Payload(kMe, {}, 15));
  Feed(SC_LOGIN_USER, std::vector<uint8_t>(7, 5));
  EXPECT_TRUE(g_heard.empty());
  EXPECT_EQ(g_ReadyCnt, before);
  EXPECT_EQ(g_started, 0);
  EXPECT_EQ(g_UserID, kMe);
  // A header that disagrees with the bytes, or a bad magic, is dropped too.
  auto p = MakePacket(SC_TURN, Payload(kOpp, {}));
  PutLe32(p.data() + 4, 0x12345678);
  net_.HandlePacket(p.data(), static_cast<int>(p.size()));
  p = MakePacket(SC_TURN, Payload(kOpp, {}));
  net_.HandlePacket(p.data(), static_cast<int>(p.size()) - 1);
  EXPECT_TRUE(g_heard.empty());
}

// The readiness handshake: both ready messages of a turn make each device send its start; the
// start and the information answer name the acting slot in the other frame.
TEST_F(MatchClient, ReadinessCountersAndTheirReplies) {
  Pair(false);
  RawPacket r;
  Action(kMe, ACTION_ATTACK_READY, {0});
  EXPECT_EQ(g_ReadyCnt, 1);
  EXPECT_EQ(g_RecallTimer, 1);
  EXPECT_FALSE(peer_.Read(&r, 100));
  // The opponent's ready on the device that did not create the room takes its list.
  Action(kOpp, ACTION_ATTACK_READY, {0});
  EXPECT_EQ(g_ReadyCnt, 2);
  EXPECT_EQ(g_RecallTimer, 0);
  EXPECT_FLOAT_EQ(g_list[3], 103.f);
  ASSERT_TRUE(peer_.Read(&r));
  EXPECT_EQ(r.id, CS_ACTION);
  EXPECT_EQ(r.I32(8), ACTION_START);
  Action(kMe, ACTION_START, {0});
  EXPECT_EQ(g_ActionCnt, 1);
  Action(kOpp, ACTION_START, {3});
  EXPECT_EQ(g_ActionCnt, 2);
  EXPECT_EQ(g_attacker, 8);
  Action(kOpp, ACTION_START, {7});
  EXPECT_EQ(g_attacker, 2);
  Action(kOpp, ACTION_READY_TO_TURN, {}, false);
  Action(kMe, ACTION_READY_TO_TURN, {}, false);
  EXPECT_EQ(g_ReadyToturn, 2);
  // A request for information is answered; an answer sets the slot and sends the start.
  Action(kOpp, ACTION_REQUEST_INFO, {0}, false);
  ASSERT_TRUE(peer_.Read(&r));
  EXPECT_EQ(r.I32(8), ACTION_REPLY_INFO);
  Action(kOpp, ACTION_REPLY_INFO, {1});
  EXPECT_EQ(g_attacker, 6);
  ASSERT_TRUE(peer_.Read(&r));
  EXPECT_EQ(r.I32(8), ACTION_START);
}

TEST_F(MatchClient, ASentListIsTruncatedHereToo) {
  Pair(true);
  g_list[0] = 12.7f;
  g_list[9] = -3.9f;
  net_.SendAttack(1, 7, 42);
  RawPacket r;
  ASSERT_TRUE(peer_.ReadId(CS_ACTION, &r));
  EXPECT_EQ(r.payload.size(), 64u);
  EXPECT_EQ(r.I32(12), 1);
  EXPECT_EQ(r.I32(20), 42);
  EXPECT_EQ(r.I32(24), 12);
  EXPECT_EQ(r.I32(24 + 36), -3);
  EXPECT_FLOAT_EQ(g_list[0], 12.f);
  // The start message keeps the local list as it is.
  g_list[1] = 5.5f;
  net_.SendStartAction();
  EXPECT_FLOAT_EQ(g_list[1], 5.5f);
}

TEST_F(MatchClient, OnlyTheOpponentsLeaveIsAVictoryAndEveryLeaveIsAnswered) {
  Pair(true);
  RawPacket r;
  Feed(SC_LEAVE_GAME, Payload(kStranger, {}));
  EXPECT_TRUE(g_heard.empty());
  EXPECT_TRUE(peer_.ReadId(CS_LEAVE_CHANNEL, &r));
  Feed(SC_LEAVE_GAME, Payload(kOpp, {}));
  EXPECT_EQ(g_heard, (std::vector<Heard>{{MSG_PVP_LEFT, 1, 0, 0}}));
  EXPECT_TRUE(peer_.ReadId(CS_LEAVE_CHANNEL, &r));
}

// One request per answer: the channel request goes out only in the frame after the login answer
// was taken, the quick match after the channel answer.
TEST_F(MatchClient, RequestsGoOutOnePerAnswer) {
  net_.SetServer("127.0.0.1", listener_.Port());
  net_.StartMatch();
  Frames(1);
  ASSERT_TRUE(net_.Connected());
  RawEnd peer = listener_.Accept();
  RawPacket r;
  ASSERT_TRUE(FramesUntil(peer, CS_LOGIN_USER, &r));
  // Nothing more goes out before the answer.
  Frames(3);
  EXPECT_FALSE(peer.Read(&r, 100));
  peer.Send(SC_LOGIN_USER, Payload(1234, {}));
  ASSERT_TRUE(FramesUntil(peer, CS_JOIN_CHANNEL, &r));
  EXPECT_EQ(g_UserID, 1234);
  EXPECT_EQ(r.Sender(), 1234);
  EXPECT_EQ(net_.MatchingState(), 1);
  peer.Send(SC_JOIN_CHANNEL, Payload(1, {}));
  ASSERT_TRUE(FramesUntil(peer, CS_QUICK_MATCH, &r));
  // The link drops while the quick match waits: the matching screen is not left up.
  peer.Close();
  for (int i = 0; i < 150 && net_.Connected(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Frames(1);
  }
  EXPECT_FALSE(net_.Connected());
  EXPECT_EQ(net_.MatchingState(), 0);
  EXPECT_EQ(net_.NetState(), 3);
  // The request under way is sent again once the link is back.
  Frames(200);
  RawEnd again = listener_.Accept();
  ASSERT_TRUE(FramesUntil(again, CS_QUICK_MATCH, &r));
}

TEST_F(MatchClient, ASilentServerOrNoServerIsGivenUp) {
  // A server that takes the connection and never answers the login.
  net_.SetServer("127.0.0.1", listener_.Port());
  net_.StartMatch();
  Frames(1);
  RawEnd silent = listener_.Accept();
  Frames(60 * 11);
  EXPECT_EQ(net_.isNetWork(), 0);
  EXPECT_EQ(net_.MatchingState(), 0);
  EXPECT_EQ(g_toasts, std::vector<std::string>{"CONNECT TIME OVER"});
  // No server at all: four attempts 3 s apart, then the requests are dropped and never retried.
  int port = 0;
  {
    RawListener gone;
    port = gone.Port();
  }
  CNetWorkCtrl none;
  none.SetServer("127.0.0.1", port);
  retry = 0;
  none.StartMatch();
  for (int i = 0; i < 60 * 15; ++i) {
    clock_.AdvanceMillis(1000 / 60);
    none.Process();
  }
  EXPECT_EQ(retry, kConnectAttempts);
  EXPECT_EQ(none.RequestCount(), 0);
  none.StartMatch();
  for (int i = 0; i < 60 * 5; ++i) {
    clock_.AdvanceMillis(1000 / 60);
    none.Process();
  }
  EXPECT_EQ(retry, kConnectAttempts);
  EXPECT_FALSE(none.Connected());
}
