#pragma once
// The game-server client: the binary protocol over CClientSocket, the request list that sends one
// request per answer, the match flow (login, channel, quick match, teams, start) and the relay of
// battle actions. Everything runs on the frame thread in Process, one received packet a frame; the
// socket's worker only appends copies of whole packets (and the end of the link) to the queue.
//
// Received values are checked before use: a packet shorter than its fields, a sender other than
// the named opponent, or a slot, target, cursor or formation out of range is dropped with a log
// line. Screens hear the match through SendMess codes (NetMessage below).
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "net/GamePacket.h"
#include "platform/ClientSocket.h"

// Messages the current screen receives (IProcess::SendMess code, a, b, c).
enum NetMessage {
  MSG_PVP_START = 10002,      // both stood by: the battle may begin
  MSG_PVP_LIST = 10003,       // (list index, slot, position)
  MSG_PVP_ATTACK = 10004,     // (attacker, target, cursor), in the receiver's slots
  MSG_PVP_FORMATION = 10005,  // (formation, 0, 0)
  MSG_PVP_TURN = 10006,       // (1 the opponent acts / 0 this side acts, 0, 0)
  MSG_PVP_HASH = 10010,       // (sequence, hash low 32 bits, hash high 32 bits)
  MSG_PVP_LEFT = 10009,       // (1, 0, 0) the opponent left; (2, 0, 0) the link to the server dropped
  MSG_PVP_SKILL = 10011,      // (slot, -1, cursor), in the receiver's slots
};

// Request ids that are socket commands rather than packets.
constexpr int kRequestClose = 250712;
constexpr int kRequestConnect = 250713;
constexpr int kRequestMax = 100;
constexpr int kGameServerPort = 20220;
// Frames an unanswered login or channel request may wait before the attempt is given up.
constexpr int64_t kLoginAnswerMs = 10000;
constexpr int64_t kRetryWaitMs = 3000;
constexpr int kConnectAttempts = 4;

// What the client needs from the layers above it (the battle's turn list and acting slot, the
// start of the battle, notices); unset hooks do nothing.
struct NetMatchHooks {
  float* turnList = nullptr;  // the ten turn-bar positions
  int* attacker = nullptr;    // the acting battle slot
  void (*startBattle)() = nullptr;
  void (*toast)(const char* text) = nullptr;
  // Where screen messages go; unset: the current screen's SendMess.
  int (*message)(int code, int a, int b, int c) = nullptr;
};

struct NetRequest {
  int32_t id = 0;
  int32_t a = -1, b = -1, c = -1;
  uint8_t sent = 0;
};

// The opponent's five team records as received (places 0..4).
struct OppRecord {
  int16_t unitNum;
  int16_t place;
  int16_t level;
  int16_t grade;
  int32_t enhance;
  int32_t criDmg, hit, counter;  // option sums of kinds 4, 6, 7
  int32_t atk, def, hp, tp;
  int16_t avoid;                 // option sum of kind 5
  int16_t cri;
};

// One of this side's five generals as sent in the ready packet.
struct TeamMember {
  int16_t unitNum = -1;  // -1 empty
  int16_t level = 0, grade = 0;
  int32_t enhance = 0;
  int32_t criDmg = 0, hit = 0, counter = 0, avoid = 0;
  int32_t atk = 0, def = 0, hp = 0, tp = 0;
  int32_t cri = 0;
};

extern int64_t g_UserID;
extern int64_t g_OppsiteID;
extern int64_t g_StartID;
extern int g_RoomCreator;
extern OppRecord g_OppsiteInfo[5];
extern int16_t g_OppArrange;
extern int g_ReadyCnt, g_ActionCnt, g_ReadyToturn, g_RecallTimer;
extern int retry;

class CNetWorkCtrl {
 public:
  CNetWorkCtrl();
  ~CNetWorkCtrl();
  CNetWorkCtrl(const CNetWorkCtrl&) = delete;
  CNetWorkCtrl& operator=(const CNetWorkCtrl&) = delete;

  void SetServer(const char* host, int port);
  void SetHooks(const NetMatchHooks& h) { hooks_ = h; }
  // This side's team and formation for the ready packet.
  void SetTeam(const TeamMember team[5], int formation);

  int Connect(const char* host, int port);
  void CloseSocket();
  int RegistPacket(int id, int a = -1, int b = -1, int c = -1);
  void SendRegistPacket();
  void Process();
  int isNetWork() const { return pendingReplies_ > 0 || requestCount_ > 0 ? 1 : 0; }
  // Queues login, channel and quick match (the PvP window's match button).
  void StartMatch();
  // The player cancels the matching (or leaves the battle).
  void SendLeaveGame();

  // Battle actions (the battle side calls these in a match).
  void SendStandBy();
  void SendStartGame();
  void SendAttack(int attacker, int target, int cursor);
  void SendSetTurn(int turn);
  void SendTransFormation(int formation);
  void SendAttackReady();
  void SendSkill(int slot, int cursor);
  void SendStartAction();
  void SendRequestInfo();
  void SendReplyInfo();
  void SendReaytoturn();
  void SendStateHash(int sequence, uint64_t hash);

  int MatchingState() const { return matching_; }
  int NetState() const { return netState_; }
  bool Connected() const { return connected_; }
  int RequestCount() const { return requestCount_; }
  int RequestIndex() const { return requestIndex_; }
  const NetRequest& RequestAt(int i) const { return requests_[i < 0 || i >= kRequestMax ? 0 : i]; }
  CClientSocket& Socket() { return socket_; }

  // Handles one received packet (header and payload) as Process does; public for tests and fuzzing.
  void HandlePacket(const uint8_t* packet, int length);
  // Forgets the match and the request list (a new run of the module).
  void Reset();

 private:
  struct Received {
    std::vector<uint8_t> bytes;  // empty: the link ended
  };
  static void OnConnect(CClientSocket*, void* user);
  static void OnRecv(CClientSocket*, const uint8_t* p, int n, void* user);
  static void OnDisconnect(CClientSocket*, void* user);
  static void OnError(CClientSocket*, int kind, int error, void* user);

  void Disconnected();
  void DropRequests(const char* why);
  void AdvanceRequests();
  bool SendPacket(int id, const uint8_t* payload, int length);
  void SendAction(int type, const int32_t* fields, int count, bool withList, bool keepLocalList);
  void HandleAction(const uint8_t* p, int n);
  void HandleTeam(const uint8_t* p, int n);
  void HandleStart(const uint8_t* p, int n);
  void ToScreen(int code, int a, int b, int c);
  void ApplyList(PayloadReader& r, int offset);
  void Toast(const char* text);

  CClientSocket socket_;
  std::mutex queueMutex_;
  std::deque<Received> queue_;
  bool connected_ = false;
  int netState_ = 0;
  NetRequest requests_[kRequestMax];
  int requestIndex_ = 0, requestCount_ = 0;
  int pendingReplies_ = 0;
  int matching_ = 0;
  int64_t connectTimer_ = 0;
  int awaitedId_ = 0;
  int64_t sendTime_ = 0;
  char host_[64] = "127.0.0.1";
  int port_ = kGameServerPort;
  NetMatchHooks hooks_;
  TeamMember team_[5];
  int formation_ = 0;
  bool readyEven_ = false;
};

extern CNetWorkCtrl* g_NetWorkCtrl;
// The mirrored slot: each side keeps its own team in 0..4 and the other in 5..9.
inline int MirrorSlot(int s) { return s + 5 <= 9 ? s + 5 : s - 5; }
