/*
 * Turns login, matchmaking and a two-player battle into packet exchanges driven by one Process
 * call a frame. With requests waiting and no link, Process connects and retries; once linked it
 * sends the current request, takes one received packet and moves the request list on. A
 * quick-match answer names the opponent and sends our team, the opponent's team makes the room
 * creator ask for the start, and the start packet loads the shared random table and launches the
 * battle. From then on battle actions travel through SendAction and HandleAction, with ready
 * counters keeping both devices in step. Socket callbacks share only the mutex-guarded queue with
 * the receiving side.
 */
#include "net/NetWorkCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/FrameGlobals.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "save/Profile.h"
#include "save/RandTable.h"

int64_t g_UserID = 0;
// 0 means no opponent: HandleAction then refuses relayed actions, and a lost link raises no
// MSG_PVP_LEFT.
int64_t g_OppsiteID = 0;
int64_t g_StartID = 0;
int g_RoomCreator = 0;
OppRecord g_OppsiteInfo[5] = {};
int16_t g_OppArrange = 0;
// A quick-match answer and Reset zero these four. g_ReadyCnt is tested for evenness, so a stray
// extra count would pair the wrong messages for the rest of the match.
int g_ReadyCnt = 0, g_ActionCnt = 0, g_ReadyToturn = 0, g_RecallTimer = 0;
// Connection attempts made so far by Process, compared with kConnectAttempts.
int retry = 0;
CNetWorkCtrl* g_NetWorkCtrl = nullptr;

namespace {
constexpr int kSlots = 10;
constexpr int kListBytes = 4 * kSlots;
// Minimum payload of each relayed action type: sender id, type, its fields (the list included).
int ActionMinimum(int type) {
  switch (type) {
    case ACTION_ATTACK: return 12 + 12 + kListBytes;
    case ACTION_SET_TURN:
    case ACTION_FORMATION:
    case ACTION_ATTACK_READY:
    case ACTION_START:
    case ACTION_REPLY_INFO: return 12 + 4 + kListBytes;
    case ACTION_TURN_LIST: return 12 + 8 * kSlots;
    case ACTION_SKILL: return 12 + 8 + kListBytes;
    case ACTION_STATE_HASH: return 12 + 12;
    default: return 12;
  }
}
int64_t NowMs() { return GetClock().TickMillis(); }
}  // namespace

// The static callbacks find their object through the user pointer, so the object must stay at one
// address while the socket lives; the deleted copy operations help keep it so.
CNetWorkCtrl::CNetWorkCtrl() {
  ClientSocketCallbacks c;
  c.onConnect = &OnConnect;
  c.onRecv = &OnRecv;
  c.onDisconnect = &OnDisconnect;
  c.onError = &OnError;
  c.user = this;
  socket_.SetCallbacks(c);
}

CNetWorkCtrl::~CNetWorkCtrl() {
  // Callbacks are taken away before the close, so that ending the link cannot call into an object
  // that is being destroyed.
  socket_.SetCallbacks(ClientSocketCallbacks{});
  socket_.Close();
}

void CNetWorkCtrl::Reset() {
  // Closing comes before the queue is cleared, so whatever the old link still appended is thrown
  // away with the rest. It also stays outside the lock: Close joins the worker, and the worker's
  // callbacks wait for that same mutex.
  socket_.Close();
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
  }
  connected_ = false;
  netState_ = 0;
  requestIndex_ = requestCount_ = 0;
  pendingReplies_ = 0;
  matching_ = 0;
  connectTimer_ = 0;
  readyEven_ = false;
  g_UserID = g_OppsiteID = g_StartID = 0;
  g_RoomCreator = 0;
  g_ReadyCnt = g_ActionCnt = g_ReadyToturn = g_RecallTimer = 0;
}

// Takes effect at the next connect. A null host falls back to the loopback default, and a name
// longer than 63 characters is cut to fit host_ with its terminator.
void CNetWorkCtrl::SetServer(const char* host, int port) {
  std::snprintf(host_, sizeof host_, "%s", host ? host : "127.0.0.1");
  port_ = port;
}

// Must be called before the quick-match answer arrives, because the ready packet is built from
// this copy at that moment. Entries 0 to 3 go out as regular records and entry 4 in a layout of
// its own.
void CNetWorkCtrl::SetTeam(const TeamMember team[5], int formation) {
  for (int i = 0; i < 5; ++i) team_[i] = team[i];
  formation_ = formation;
}

// --- socket callbacks (worker thread for receive and disconnect) ---

void CNetWorkCtrl::OnConnect(CClientSocket*, void* user) {
  auto* self = static_cast<CNetWorkCtrl*>(user);
  self->connected_ = true;
  self->netState_ = 1;
}

void CNetWorkCtrl::OnRecv(CClientSocket*, const uint8_t* p, int n, void* user) {
  auto* self = static_cast<CNetWorkCtrl*>(user);
  LOG_DEBUG("NET", "OnRecvComplete %d bytes", n);
  std::lock_guard<std::mutex> lock(self->queueMutex_);
  // The bytes are copied because the entry outlives this call. An entry with no bytes means the
  // end of the link, so a real packet must hold at least one.
  self->queue_.push_back(Received{std::vector<uint8_t>(p, p + n)});
}

void CNetWorkCtrl::OnDisconnect(CClientSocket*, void* user) {
  auto* self = static_cast<CNetWorkCtrl*>(user);
  // The frame thread applies it in Process, in order after the packets before it.
  std::lock_guard<std::mutex> lock(self->queueMutex_);
  self->queue_.push_back(Received{});
}

void CNetWorkCtrl::OnError(CClientSocket*, int kind, int error, void*) {
  LOG_INFO("NET", "OnError kind %d error %d", kind, error);
}

// --- frame thread ---

int CNetWorkCtrl::Connect(const char* host, int port) {
  // Zero means no wait is running; the next Process call that still finds no link starts a new
  // one.
  connectTimer_ = 0;
  return socket_.Connect(host, port);
}

void CNetWorkCtrl::CloseSocket() { socket_.Close(); }

// Appends a request and returns 1, or 0 when the list is full. Slots of answered requests are not
// reused until the whole list is done: with 100 registered and 60 answered, another is still
// refused.
int CNetWorkCtrl::RegistPacket(int id, int a, int b, int c) {
  if (requestCount_ >= kRequestMax) {
    LOG_WARN("NET", "request list full: request %d dropped", id);
    return 0;
  }
  requests_[requestCount_++] = NetRequest{id, a, b, c, 0};
  return 1;
}

// The order matters, since each request goes out only after the one before it has been answered.
// No connect request is needed: Process opens the link itself once the list is not empty.
void CNetWorkCtrl::StartMatch() {
  RegistPacket(CS_LOGIN_USER);
  RegistPacket(CS_JOIN_CHANNEL);
  RegistPacket(CS_QUICK_MATCH);
}

void CNetWorkCtrl::DropRequests(const char* why) {
  // Counts the requests not yet finished, the current one included: 3 registered with index 1 logs
  // 2.
  if (requestCount_ > 0) LOG_INFO("NET", "%d requests dropped: %s", requestCount_ - requestIndex_, why);
  requestIndex_ = requestCount_ = 0;
  awaitedId_ = 0;
  // Nothing is coming for the matching screen any more.
  matching_ = 0;
}

// Moves to the next request, and empties the list after the last one so that its slots can be used
// again. Process calls it after each packet it handles, without comparing ids, so the packet need
// not be the answer to that request.
void CNetWorkCtrl::AdvanceRequests() {
  if (requestCount_ == 0) return;
  // A request that has not gone out yet must not be skipped. This happens when a socket command
  // has just moved the list on and a packet is handled in the same frame.
  if (!requests_[requestIndex_].sent) return;
  if (++requestIndex_ >= requestCount_) {
    requestIndex_ = requestCount_ = 0;
    awaitedId_ = 0;
  }
}

// Builds header and payload in one buffer so they leave in a single Send. Returns false when the
// payload does not fit, with nothing sent, or when the socket reports fewer bytes than the whole
// packet.
bool CNetWorkCtrl::SendPacket(int id, const uint8_t* payload, int length) {
  uint8_t buf[kGameHeaderSize + kTeamPayload + 64];
  if (length < 0 || length > static_cast<int>(sizeof buf) - kGameHeaderSize) return false;
  EncodeHeader(buf, static_cast<uint32_t>(id), static_cast<uint32_t>(length));
  if (length > 0) std::memcpy(buf + kGameHeaderSize, payload, static_cast<size_t>(length));
  return socket_.Send(buf, kGameHeaderSize + length) == kGameHeaderSize + length;
}

void CNetWorkCtrl::SendRegistPacket() {
  if (requestCount_ == 0) return;
  NetRequest& r = requests_[requestIndex_];
  // Process calls this every frame while requests wait; the flag makes each one go out once until
  // Disconnected clears it.
  if (r.sent) return;
  awaitedId_ = r.id;
  // Start of the wait that Process measures against kLoginAnswerMs.
  sendTime_ = NowMs();
  uint8_t id[8];
  PutLe64(id, static_cast<uint64_t>(g_UserID));
  switch (r.id) {
    case kRequestClose:
      socket_.Close();
      break;
    case kRequestConnect:
      if (!connected_) Connect(host_, port_);
      break;
    case CS_LOGIN_USER:
      LOG_INFO("NET", "_eCSLoginUser");
      SendPacket(CS_LOGIN_USER, id, 8);
      break;
    case CS_JOIN_CHANNEL:
      LOG_INFO("NET", "_eCSJoinChannel Join");
      matching_ = 1;
      SendPacket(CS_JOIN_CHANNEL, id, 8);
      break;
    case CS_QUICK_MATCH:
      LOG_INFO("NET", "_eCSQuickMatchGame Join");
      SendPacket(CS_QUICK_MATCH, id, 8);
      break;
    default:
      if (r.id == CS_REGIST_USER || (r.id >= 3016 && r.id <= 3049)) {
        // Counts an expected reply, which keeps isNetWork at 1 even after the request list is
        // empty. SC_REGIST_USER and ids 4016 to 4049 take it down again.
        ++pendingReplies_;
        SendPacket(r.id, id, 8);
      } else {
        LOG_DEBUG("NET", "request %d has no packet", r.id);
      }
      break;
  }
  // Set even when no packet went out, so an id without a packet does not come round again each
  // frame; the list then moves on with the next packet received.
  r.sent = 1;
  // A socket command expects no answer.
  if (r.id == kRequestClose || r.id == kRequestConnect) AdvanceRequests();
}

// Runs when Process reaches the end marker, so the packets queued before it have been handled.
// netState_ becomes 3 when requests remain to be resumed and 0 when none do.
void CNetWorkCtrl::Disconnected() {
  const bool wasConnected = connected_;
  connected_ = false;
  socket_.Close();  // joins the worker and closes the descriptor
  if (requestCount_ > 0) {
    netState_ = 3;
    // The request under way goes out again after a reconnect.
    requests_[requestIndex_].sent = 0;
  } else {
    netState_ = 0;
    requestIndex_ = requestCount_ = 0;
  }
  matching_ = 0;
  if (wasConnected) {
    LOG_INFO("NET", "link to the game server lost");
    // A match under way learns it as the opponent leaving: no answer will come from there.
    if (g_OppsiteID != 0) ToScreen(MSG_PVP_LEFT, 2, 0, 0);
    // Cleared after the message, so the same loss is not reported twice.
    g_OppsiteID = 0;
  }
}

void CNetWorkCtrl::Toast(const char* text) {
  LOG_INFO("NET", "%s", text);
  if (hooks_.toast) hooks_.toast(text);
}

// Called once a frame. Without a link it clears the queue and manages connection attempts; with
// one it sends the current request, checks the answer time and handles at most one packet.
void CNetWorkCtrl::Process() {
  if (!connected_) {
    // A link that ended leaves its end marker in the queue.
    Received ended;
    bool haveEnd = false;
    {
      std::lock_guard<std::mutex> lock(queueMutex_);
      // Packets left over from a link that is gone are thrown away here, since they must not be
      // taken for answers on the next one.
      while (!queue_.empty()) {
        haveEnd |= queue_.front().bytes.empty();
        queue_.pop_front();
      }
    }
    // Runs after the lock is released: Close joins the worker, which may itself be waiting for
    // queueMutex_.
    if (haveEnd) socket_.Close();
    // The link is opened on demand, so with nothing to send no attempt is made.
    if (requestCount_ == 0) return;
    if (connectTimer_ == 0) {
      connectTimer_ = NowMs();
      LOG_INFO("NET", "SET TIME");
    }
    // The first attempt, with retry at 0, goes out at once. Attempts 2, 3 and 4 each wait 3000 ms
    // after the one before, and after a last 3000 ms with retry at 4 the requests are dropped.
    if (NowMs() - connectTimer_ < kRetryWaitMs && retry > 0) return;
    if (retry >= kConnectAttempts) {
      DropRequests("no game server");
      Toast("CONNECT TIME OVER");
      return;
    }
    ++retry;
    LOG_INFO("NET", "ATTEMP CONNECT %s:%d (attempt %d)", host_, port_, retry);
    Connect(host_, port_);
    connectTimer_ = 0;
    return;
  }
  if (requestCount_ > 0) {
    SendRegistPacket();
    const NetRequest& r = requests_[requestIndex_];
    // A server that takes the login or the channel request and stays silent must not freeze the game.
    if (r.sent && (r.id == CS_LOGIN_USER || r.id == CS_JOIN_CHANNEL) && NowMs() - sendTime_ >= kLoginAnswerMs) {
      LOG_WARN("NET", "request %d unanswered for %lld ms", r.id, static_cast<long long>(kLoginAnswerMs));
      socket_.Close();
      // Set here rather than through Disconnected, which would keep the request for another try;
      // here the list is given up. Leftover queue entries go in the branch for no link on the next
      // call.
      connected_ = false;
      netState_ = 0;
      DropRequests("no answer");
      Toast("CONNECT TIME OVER");
      return;
    }
  }
  Received packet;
  {
    // The lock covers only taking the packet out, so the worker can go on appending while the
    // packet is handled.
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (queue_.empty()) return;
    packet = std::move(queue_.front());
    queue_.pop_front();
  }
  if (packet.bytes.empty()) {
    Disconnected();
    return;
  }
  HandlePacket(packet.bytes.data(), static_cast<int>(packet.bytes.size()));
  AdvanceRequests();
}

// The message hook takes precedence over the current screen; with neither set the message is
// dropped.
void CNetWorkCtrl::ToScreen(int code, int a, int b, int c) {
  if (hooks_.message) {
    hooks_.message(code, a, b, c);
  } else if (g_Proc) {
    g_Proc->SendMess(code, a, b, c);
  }
}

void CNetWorkCtrl::HandlePacket(const uint8_t* packet, int length) {
  if (!packet || length < kGameHeaderSize) return;
  const GameHeader h = DecodeHeader(packet);
  // The length in the header must match the received size exactly; a packet with missing or extra
  // bytes is refused.
  if (CheckHeader(h) != HEADER_OK || static_cast<int>(h.length) + kGameHeaderSize != length) {
    LOG_WARN("NET", "packet %u dropped: bad header (length %u, magic %08x)", h.id, h.length, h.magic);
    return;
  }
  const uint8_t* p = packet + kGameHeaderSize;
  const int n = static_cast<int>(h.length);
  if (n == 0) return;
  PayloadReader r(p, n);
  const int64_t sender = static_cast<int64_t>(r.U64(0));
  // A case that finds too few bytes breaks out to the warning at the end; a case that is done
  // returns.
  switch (h.id) {
    case SC_REGIST_USER:
      if (n < 12) break;
      // The new id follows a 4-byte field, hence the minimum of 12 where other answers carry the
      // id at offset 0.
      g_UserID = static_cast<int64_t>(r.U64(4));
      if (pendingReplies_ > 0) --pendingReplies_;
      return;
    case SC_LOGIN_USER:
      if (n < 8) break;
      g_UserID = sender;
      LOG_INFO("NET", "logged in as %lld", static_cast<long long>(g_UserID));
      return;
    case SC_JOIN_CHANNEL:
      LOG_INFO("NET", "_eSCJoinChannel - > %d", r.I32(0));
      return;
    case SC_LEAVE_CHANNEL: matching_ = 0; return;
    case SC_QUICK_MATCH: {
      if (n < 16) break;
      const int64_t first = sender, second = static_cast<int64_t>(r.U64(8));
      LOG_INFO("NET", "_eSCQuickMatchGame %lld %lld", static_cast<long long>(first), static_cast<long long>(second));
      // The first id names the room creator. With g_UserID 7 and ids 7 and 9, this side becomes
      // creator, 9 becomes the opponent and one team packet goes out; the other device sees the
      // same pair and gets 0.
      g_RoomCreator = first == g_UserID ? 1 : 0;
      g_ReadyCnt = g_ActionCnt = g_ReadyToturn = g_RecallTimer = 0;
      readyEven_ = false;
      for (int64_t id : {first, second}) {
        if (id == 0 || id == g_UserID) continue;
        g_OppsiteID = id;
        uint8_t team[kTeamPayload] = {};
        PutLe64(team, static_cast<uint64_t>(g_UserID));
        for (int k = 0; k < 4; ++k) {
          uint8_t* t = team + 8 + kTeamRecordSize * k;
          const TeamMember& m = team_[k];
          PutLe16(t, static_cast<uint16_t>(m.unitNum));
          // An empty place keeps only its unit number; the rest of the record stays zero from the
          // buffer's initialisation.
          if (m.unitNum <= 0) continue;
          PutLe16(t + 2, static_cast<uint16_t>(k + 1));
          PutLe16(t + 4, static_cast<uint16_t>(m.level));
          PutLe16(t + 6, static_cast<uint16_t>(m.grade));
          PutLe32(t + 8, static_cast<uint32_t>(m.enhance));
          PutLe32(t + 12, static_cast<uint32_t>(m.criDmg));
          PutLe32(t + 16, static_cast<uint32_t>(m.hit));
          PutLe32(t + 20, static_cast<uint32_t>(m.counter));
          PutLe32(t + 24, static_cast<uint32_t>(m.atk));
          PutLe32(t + 28, static_cast<uint32_t>(m.def));
          PutLe32(t + 32, static_cast<uint32_t>(m.hp));
          PutLe32(t + 36, static_cast<uint32_t>(m.tp));
          PutLe16(t + 40, static_cast<uint16_t>(m.avoid));
          PutLe16(t + 42, static_cast<uint16_t>(m.cri));
        }
        // The fifth member has no record like the other four: its fields sit at scattered fixed
        // offsets, starting at 52, right behind the 44 bytes written for the first record.
        // HandleTeam reads the same offsets, so the two must change together. Its counter travels
        // in 16 bits, where the other records use 32.
        const TeamMember& f = team_[4];
        if (f.unitNum > 0) {
          PutLe16(team + 52, static_cast<uint16_t>(f.unitNum));
          PutLe16(team + 54, static_cast<uint16_t>(f.level));
          PutLe16(team + 56, static_cast<uint16_t>(f.grade));
          PutLe32(team + 68, static_cast<uint32_t>(f.enhance));
          PutLe32(team + 72, static_cast<uint32_t>(f.atk));
          PutLe32(team + 136, static_cast<uint32_t>(f.def));
          PutLe32(team + 140, static_cast<uint32_t>(f.hp));
          PutLe32(team + 204, static_cast<uint32_t>(f.tp));
          PutLe16(team + 208, static_cast<uint16_t>(f.cri));
          PutLe16(team + 256, static_cast<uint16_t>(f.counter));
          PutLe16(team + 258, static_cast<uint16_t>(f.avoid));
          PutLe32(team + 272, static_cast<uint32_t>(f.criDmg));
          PutLe32(team + 276, static_cast<uint32_t>(f.hit));
        }
        PutLe16(team + kTeamFormationOffset, static_cast<uint16_t>(formation_));
        LOG_INFO("NET", "Send _eCSReadyGame");
        SendPacket(CS_READY_GAME, team, kTeamPayload);
      }
      return;
    }
    case SC_LEAVE_GAME: {
      if (n < 8) break;
      if (sender != g_UserID) {
        if (sender == g_OppsiteID) {
          LOG_INFO("NET", "opponent left");
          ToScreen(MSG_PVP_LEFT, 1, 0, 0);
          g_OppsiteID = 0;
        } else {
          LOG_WARN("NET", "leave of %lld ignored: not the opponent", static_cast<long long>(sender));
        }
      }
      uint8_t id[8];
      PutLe64(id, static_cast<uint64_t>(g_UserID));
      // 2 marks a leave in progress; the server's SC_LEAVE_CHANNEL brings it back to 0.
      matching_ = 2;
      SendPacket(CS_LEAVE_CHANNEL, id, 8);
      return;
    }
    case SC_READY_GAME: HandleTeam(p, n); return;
    case SC_STAND_BY: ToScreen(MSG_PVP_START, 1, 0, 0); return;
    case SC_START_GAME: HandleStart(p, n); return;
    case 4012:
    case 4015: return;
    case SC_ACTION: HandleAction(p, n); return;
    case SC_TURN:
      if (n < 8) break;
      // The packet names whose turn it is, so this side's own id gives 0 and another id gives 1.
      ToScreen(MSG_PVP_TURN, sender == g_UserID ? 0 : 1, 0, 0);
      return;
    default:
      if (h.id >= 4016 && h.id <= 4049) {
        if (pendingReplies_ > 0) --pendingReplies_;
        return;
      }
      LOG_DEBUG("NET", "packet %u ignored", h.id);
      return;
  }
  LOG_WARN("NET", "packet %u dropped: %d payload bytes are too few", h.id, n);
}

// Stores the opponent's team in g_OppsiteInfo. Our own team coming back and teams of strangers
// leave the stored records untouched.
void CNetWorkCtrl::HandleTeam(const uint8_t* p, int n) {
  PayloadReader r(p, n);
  if (n < kTeamPayload) {
    LOG_WARN("NET", "team packet dropped: %d bytes of %d", n, kTeamPayload);
    return;
  }
  const int64_t sender = static_cast<int64_t>(r.U64(0));
  if (sender == g_UserID) return;
  if (sender != g_OppsiteID) {
    LOG_WARN("NET", "team of %lld ignored: not the opponent", static_cast<long long>(sender));
    return;
  }
  for (int k = 0; k < 4; ++k) {
    const int o = 8 + kTeamRecordSize * k;
    OppRecord& m = g_OppsiteInfo[k];
    m.unitNum = r.I16(o);
    // Taken from the record's position; the place number the sender writes at offset 2, counted
    // from 1, is not read.
    m.place = static_cast<int16_t>(k);
    m.level = r.I16(o + 4);
    m.grade = r.I16(o + 6);
    m.enhance = r.I32(o + 8);
    m.criDmg = r.I32(o + 12);
    m.hit = r.I32(o + 16);
    m.counter = r.I32(o + 20);
    m.atk = r.I32(o + 24);
    m.def = r.I32(o + 28);
    m.hp = r.I32(o + 32);
    m.tp = r.I32(o + 36);
    m.avoid = r.I16(o + 40);
    m.cri = r.I16(o + 42);
  }
  OppRecord& f = g_OppsiteInfo[4];
  f.unitNum = r.I16(52);
  f.place = 4;
  f.level = r.I16(54);
  f.grade = r.I16(56);
  f.enhance = r.I32(68);
  f.atk = r.I32(72);
  f.def = r.I32(136);
  f.hp = r.I32(140);
  f.tp = r.I32(204);
  f.cri = r.I16(208);
  f.counter = r.I16(256);
  f.avoid = r.I16(258);
  f.criDmg = r.I32(272);
  f.hit = r.I32(276);
  const int formation = r.I16(kTeamFormationOffset);
  g_OppArrange = static_cast<int16_t>(formation >= 0 && formation <= 15 ? formation : 0);
  // The two differ exactly when the received value was replaced, as when 20 arrives and 0 is
  // stored.
  if (formation != g_OppArrange) LOG_WARN("NET", "opponent formation %d outside 0..15: 0 used", formation);
  LOG_INFO("NET", "opponent team received");
  // Only the creator asks for the start, so a room makes one request although both devices receive
  // a team.
  if (g_RoomCreator) {
    uint8_t id[8];
    PutLe64(id, static_cast<uint64_t>(g_UserID));
    SendPacket(CS_START_GAME, id, 8);
  }
}

void CNetWorkCtrl::HandleStart(const uint8_t* p, int n) {
  if (n < kStartPayload) {
    LOG_WARN("NET", "start packet dropped: %d bytes of %d", n, kStartPayload);
    return;
  }
  PayloadReader r(p, n);
  uint16_t values[kStartTableCount];
  for (int i = 0; i < kStartTableCount; ++i) values[i] = r.U16(kStartTableOffset + 2 * i);
  // The table is loaded before any match state changes, so a refused packet leaves g_StartID and
  // the counters as they were.
  if (!g_RandTable.SetValues(values, kStartTableCount)) {
    // A table the battle cannot use: leave the match rather than fight it with wrong numbers.
    LOG_WARN("NET", "start packet refused: a table value is 2000 or more; leaving the match");
    SendLeaveGame();
    return;
  }
  g_StartID = static_cast<int64_t>(r.U64(0));
  // Both devices begin at the same entry, so the cursors carried by attack and skill actions point
  // to the same numbers on each.
  g_RandTable.SetCursor(0);
  matching_ = 0;
  ++g_daySuccCnt[1];
  ++g_AchSuccCnt[2];
  g_SaveAchieve = 1;
  LOG_INFO("NET", "match %lld starts", static_cast<long long>(g_StartID));
  // Comes last, so the battle finds the table, the cursor and the start id already in place.
  if (hooks_.startBattle) hooks_.startBattle();
}

void CNetWorkCtrl::ApplyList(PayloadReader& r, int offset) {
  if (!hooks_.turnList) return;
  for (int i = 0; i < kSlots; ++i) hooks_.turnList[i] = static_cast<float>(r.I32(offset + 4 * i));
}

// Applies one relayed battle action. Own echoes only feed the counters; the opponent's actions
// also change the shared list or acting slot or go to the screen. Ready messages alone go on to
// the pairing check at the end.
void CNetWorkCtrl::HandleAction(const uint8_t* p, int n) {
  PayloadReader r(p, n);
  if (n < 12) {
    LOG_WARN("NET", "action dropped: %d bytes", n);
    return;
  }
  const int64_t sender = static_cast<int64_t>(r.U64(0));
  const int type = r.I32(8);
  if (n < ActionMinimum(type)) {
    LOG_WARN("NET", "action %d dropped: %d bytes of %d", type, n, ActionMinimum(type));
    return;
  }
  if (sender == g_UserID) {
    // The server echoes every action to its sender too, in the room's one order.
    switch (type) {
      case ACTION_ATTACK_READY:
        ++g_ReadyCnt;
        g_RecallTimer = 1;
        break;
      case ACTION_START: ++g_ActionCnt; return;
      case ACTION_READY_TO_TURN: ++g_ReadyToturn; return;
      default: return;
    }
  } else if (sender != g_OppsiteID || g_OppsiteID == 0) {
    LOG_WARN("NET", "action %d of %lld ignored: not the opponent", type, static_cast<long long>(sender));
    return;
  } else {
    switch (type) {
      case ACTION_ATTACK: {
        const int attacker = r.I32(12), target = r.I32(16), cursor = r.I32(20);
        // The sender acts from its own places 0 to 4 but may target any of the ten. Both are then
        // mirrored: attacker 2 hitting target 6 arrives here as 7 hitting 1.
        if (attacker < 0 || attacker > 4 || target < 0 || target > 9 || cursor < 0 || cursor >= kRandTableUsed) {
          LOG_WARN("NET", "attack %d -> %d cursor %d dropped: out of range", attacker, target, cursor);
          return;
        }
        ApplyList(r, 24);
        ToScreen(MSG_PVP_ATTACK, MirrorSlot(attacker), MirrorSlot(target), cursor);
        return;
      }
      // The field is in the sender's view: 0 means the sender acts, which for this side is the
      // opponent's turn, so it becomes 1.
      case ACTION_SET_TURN: ToScreen(MSG_PVP_TURN, r.I32(12) == 0 ? 1 : 0, 0, 0); return;
      case ACTION_TURN_LIST:
        for (int i = 0; i < kSlots; ++i) {
          // Entries are pairs of slot and position, 8 bytes each: entry 3 has its slot at 36 and
          // its position at 40. A bad slot skips that entry alone, not the packet.
          const int slot = r.I32(12 + 8 * i);
          if (slot < 0 || slot > 9) continue;
          ToScreen(MSG_PVP_LIST, i, slot, r.I32(16 + 8 * i));
        }
        return;
      case ACTION_FORMATION: {
        const int f = r.I32(12);
        if (f < 0 || f > 15) {
          LOG_WARN("NET", "formation %d dropped: outside 0..15", f);
          return;
        }
        ApplyList(r, 16);
        ToScreen(MSG_PVP_FORMATION, f, 0, 0);
        return;
      }
      case ACTION_ATTACK_READY:
        ++g_ReadyCnt;
        g_RecallTimer = 1;
        // The creator's list is the one that counts: the other side takes it over, while the
        // creator keeps its own. The list starts at 16, behind the acting slot.
        if (!g_RoomCreator) ApplyList(r, 16);
        break;
      case ACTION_SKILL: {
        const int slot = r.I32(12), cursor = r.I32(16);
        if (slot < 0 || slot > 4 || cursor < 0 || cursor >= kRandTableUsed) {
          LOG_WARN("NET", "skill of slot %d cursor %d dropped: out of range", slot, cursor);
          return;
        }
        ApplyList(r, 20);
        ToScreen(MSG_PVP_SKILL, MirrorSlot(slot), -1, cursor);
        return;
      }
      case ACTION_START: {
        ++g_ActionCnt;
        const int slot = r.I32(12);
        // Only the side that did not create the room takes the acting slot from the other. A
        // sender without an attacker hook sends -1, which the range test leaves out.
        if (!g_RoomCreator && hooks_.attacker && slot >= 0 && slot <= 9) *hooks_.attacker = MirrorSlot(slot);
        return;
      }
      case ACTION_REQUEST_INFO: SendReplyInfo(); return;
      // Here the creator too adopts the sender's acting slot and list. The reply counts as a ready
      // message, and the start action goes out at once without the pairing check below.
      case ACTION_REPLY_INFO: {
        const int slot = r.I32(12);
        if (hooks_.attacker && slot >= 0 && slot <= 9) *hooks_.attacker = MirrorSlot(slot);
        ApplyList(r, 16);
        ++g_ReadyCnt;
        SendStartAction();
        return;
      }
      case ACTION_READY_TO_TURN: ++g_ReadyToturn; return;
      case ACTION_STATE_HASH: {
        const uint64_t hash = r.U64(16);
        // Messages carry ints, so the 64-bit hash is split: 0x1122334455667788 goes on as
        // 0x55667788 and then 0x11223344.
        ToScreen(MSG_PVP_HASH, r.I32(12), static_cast<int>(static_cast<uint32_t>(hash)),
                 static_cast<int>(static_cast<uint32_t>(hash >> 32)));
        return;
      }
      default: return;
    }
  }
  // Both devices' ready messages of a turn are in: each says it starts the action.
  if (g_ReadyCnt % 2 == 0) {
    g_RecallTimer = 0;
    SendStartAction();
  }
}

// --- sending ---

void CNetWorkCtrl::SendAction(int type, const int32_t* fields, int count, bool withList, bool keepLocalList) {
  uint8_t payload[12 + 4 * 4 + kListBytes] = {};
  PutLe64(payload, static_cast<uint64_t>(g_UserID));
  PutLe32(payload + 8, static_cast<uint32_t>(type));
  int at = 12;
  for (int i = 0; i < count; ++i, at += 4) PutLe32(payload + at, static_cast<uint32_t>(fields[i]));
  if (withList) {
    for (int i = 0; i < kSlots; ++i, at += 4) {
      const float v = hooks_.turnList ? hooks_.turnList[i] : 0.f;
      // Positions travel as whole numbers, cut toward zero. NaN, infinity and values of 2e9 or
      // more become 0, because converting a float outside the int range is undefined.
      const int32_t t = std::isfinite(v) && std::fabs(v) < 2e9f ? static_cast<int32_t>(v) : 0;
      PutLe32(payload + at, static_cast<uint32_t>(t));
      // Rounds the local copy to what the receiver will hold: 37.8 is sent as 37 and becomes 37.0
      // here, so the two devices do not drift apart by fractions.
      if (!keepLocalList && hooks_.turnList) hooks_.turnList[i] = static_cast<float>(t);
    }
  }
  SendPacket(CS_ACTION, payload, at);
}

void CNetWorkCtrl::SendLeaveGame() {
  uint8_t id[8];
  PutLe64(id, static_cast<uint64_t>(g_UserID));
  SendPacket(CS_LEAVE_GAME, id, 8);
}
void CNetWorkCtrl::SendStandBy() {
  uint8_t id[8];
  PutLe64(id, static_cast<uint64_t>(g_UserID));
  SendPacket(CS_STAND_BY, id, 8);
}
void CNetWorkCtrl::SendStartGame() {
  uint8_t id[8];
  PutLe64(id, static_cast<uint64_t>(g_UserID));
  SendPacket(CS_START_GAME, id, 8);
}
void CNetWorkCtrl::SendAttack(int attacker, int target, int cursor) {
  const int32_t f[3] = {attacker, target, cursor};
  SendAction(ACTION_ATTACK, f, 3, true, false);
}
void CNetWorkCtrl::SendSetTurn(int turn) {
  const int32_t f[1] = {turn};
  SendAction(ACTION_SET_TURN, f, 1, true, false);
}
void CNetWorkCtrl::SendTransFormation(int formation) {
  const int32_t f[1] = {formation};
  SendAction(ACTION_FORMATION, f, 1, true, false);
}
void CNetWorkCtrl::SendAttackReady() {
  const int32_t f[1] = {hooks_.attacker ? *hooks_.attacker : -1};
  // The creator's list is authoritative and is rounded to what it sends. The other side keeps its
  // own until the creator's ready message replaces it.
  SendAction(ACTION_ATTACK_READY, f, 1, true, !g_RoomCreator);
}
void CNetWorkCtrl::SendSkill(int slot, int cursor) {
  const int32_t f[2] = {slot, cursor};
  SendAction(ACTION_SKILL, f, 2, true, false);
}
void CNetWorkCtrl::SendStartAction() {
  const int32_t f[1] = {hooks_.attacker ? *hooks_.attacker : -1};
  // The receiver reads only the acting slot, but ActionMinimum asks for the list as well, so it
  // must be sent.
  SendAction(ACTION_START, f, 1, true, true);
}
void CNetWorkCtrl::SendRequestInfo() {
  const int32_t f[1] = {0};
  SendAction(ACTION_REQUEST_INFO, f, 1, false, true);
}
void CNetWorkCtrl::SendReplyInfo() {
  const int32_t f[1] = {hooks_.attacker ? *hooks_.attacker : -1};
  SendAction(ACTION_REPLY_INFO, f, 1, true, false);
}
void CNetWorkCtrl::SendReaytoturn() { SendAction(ACTION_READY_TO_TURN, nullptr, 0, false, true); }
void CNetWorkCtrl::SendStateHash(int sequence, uint64_t hash) {
  // The low half goes first, so the two little-endian words read back as one 64-bit value at
  // offset 16 in HandleAction.
  const int32_t f[3] = {sequence, static_cast<int32_t>(static_cast<uint32_t>(hash)),
                        static_cast<int32_t>(static_cast<uint32_t>(hash >> 32))};
  SendAction(ACTION_STATE_HASH, f, 3, false, true);
}
