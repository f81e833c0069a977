/*
 * Turns client packets into state changes and replies for matched pairs. Connected creates the
 * user record, and Handle refuses packets from a connection without one. A login assigns an id,
 * joining the channel permits queueing, and Pair moves two waiting connections into a room, where
 * the ready, start, stand-by and action steps follow in that order. Users, queue and rooms refer
 * to one another by number, so a disconnect has to clear the connection from all three.
 */
#include "server/GameRooms.h"

#include <algorithm>
#include <cstdio>

void GameRooms::Connected(int conn) {
  users_[conn] = User{};
  ++stats.accepted;
}

void GameRooms::Disconnected(int conn) {
  auto it = users_.find(conn);
  if (it == users_.end()) return;
  queue_.erase(std::remove(queue_.begin(), queue_.end(), conn), queue_.end());
  // LeaveRoom looks the user up with users_[conn], which would insert a fresh record if the erase
  // came first, so the record goes last.
  LeaveRoom(conn, false);
  users_.erase(it);
}

void GameRooms::Send(int conn, uint32_t id, const uint8_t* payload, int length) {
  std::vector<uint8_t> p(static_cast<size_t>(kGameHeaderSize + length));
  EncodeHeader(p.data(), id, static_cast<uint32_t>(length));
  if (length > 0) std::copy(payload, payload + length, p.begin() + kGameHeaderSize);
  out_(conn, p);
}

void GameRooms::SendId(int conn, uint32_t id, int64_t user) {
  uint8_t b[8];
  PutLe64(b, static_cast<uint64_t>(user));
  Send(conn, id, b, 8);
}

int GameRooms::MemberIndex(const Room& r, int conn) const {
  return r.members[0] == conn ? 0 : r.members[1] == conn ? 1 : -1;
}

// The shifts need a nonzero seed_, since zero would stay zero forever; the constructor turns a
// seed of 0 into 1. The upper half of the product is returned.
uint32_t GameRooms::NextRandom() {
  // xorshift64*: the table comes from the server's own generator, seeded for tests.
  seed_ ^= seed_ >> 12;
  seed_ ^= seed_ << 25;
  seed_ ^= seed_ >> 27;
  return static_cast<uint32_t>((seed_ * 0x2545F4914F6CDD1DULL) >> 32);
}

// Ends the whole room, not just one member's part: the other member is told and set back to room
// -1, then the room is erased. Without that reset, the other's next CS_QUICK_MATCH would be
// ignored as coming from inside a room.
void GameRooms::LeaveRoom(int conn, bool tellSelf) {
  User& u = users_[conn];
  if (u.room < 0) return;
  auto it = rooms_.find(u.room);
  u.room = -1;
  if (it == rooms_.end()) return;
  Room& r = it->second;
  const int me = MemberIndex(r, conn);
  if (me < 0) return;
  const int other = r.members[1 - me];
  const int64_t leaver = r.ids[me];
  if (tellSelf) SendId(conn, SC_LEAVE_GAME, leaver);
  if (other >= 0) {
    SendId(other, SC_LEAVE_GAME, leaver);
    users_[other].room = -1;
  }
  if (r.started) ++stats.matchesFinished;
  rooms_.erase(it);
}

// Takes connections in order of arrival: with 7 and 9 queued, 7 becomes members[0], the creator,
// and 9 members[1]. Both get the same 16 bytes with the creator's id first, so a client can tell
// its role by comparing that id with its own.
void GameRooms::Pair() {
  while (queue_.size() >= 2) {
    const int a = queue_.front();
    queue_.pop_front();
    const int b = queue_.front();
    queue_.pop_front();
    Room r;
    r.members[0] = a;
    r.members[1] = b;
    r.ids[0] = users_[a].id;
    r.ids[1] = users_[b].id;
    const int id = nextRoom_++;
    rooms_[id] = r;
    users_[a].room = users_[b].room = id;
    ++stats.matchesFormed;
    uint8_t ids[16];
    PutLe64(ids, static_cast<uint64_t>(r.ids[0]));
    PutLe64(ids + 8, static_cast<uint64_t>(r.ids[1]));
    Send(a, SC_QUICK_MATCH, ids, 16);
    Send(b, SC_QUICK_MATCH, ids, 16);
  }
}

bool GameRooms::Handle(int conn, uint32_t id, const uint8_t* payload, int length) {
  auto found = users_.find(conn);
  if (found == users_.end()) return false;
  User& u = found->second;
  if (id == CS_LOGIN_USER) {
    if (u.id == 0) u.id = nextUser_++;
    SendId(conn, SC_LOGIN_USER, u.id);
    return true;
  }
  if (u.id == 0) {
    ++stats.protocolErrors;
    return false;  // nothing before the login
  }
  switch (id) {
    case CS_JOIN_CHANNEL: {
      u.inChannel = true;
      uint8_t b[8] = {};
      PutLe32(b, 1);
      Send(conn, SC_JOIN_CHANNEL, b, 8);
      return true;
    }
    case CS_LEAVE_CHANNEL:
      u.inChannel = false;
      queue_.erase(std::remove(queue_.begin(), queue_.end(), conn), queue_.end());
      SendId(conn, SC_LEAVE_CHANNEL, u.id);
      return true;
    case CS_QUICK_MATCH:
      // A request outside the channel, while in a room or while already queued is ignored without
      // an error. A second queue entry would let Pair match a connection with itself.
      if (!u.inChannel || u.room >= 0 || std::find(queue_.begin(), queue_.end(), conn) != queue_.end()) return true;
      queue_.push_back(conn);
      Pair();
      return true;
    case CS_LEAVE_GAME: {
      const bool queued = std::find(queue_.begin(), queue_.end(), conn) != queue_.end();
      queue_.erase(std::remove(queue_.begin(), queue_.end(), conn), queue_.end());
      if (u.room >= 0) {
        LeaveRoom(conn, true);
      } else if (queued) {
        SendId(conn, SC_LEAVE_GAME, u.id);
      }
      return true;
    }
    default: break;
  }
  // Everything below happens inside a room; the sender id is always the connection's own.
  if (u.room < 0) return true;
  Room& r = rooms_[u.room];
  const int me = MemberIndex(r, conn);
  if (me < 0) return true;
  std::vector<uint8_t> body(payload, payload + length);
  // An empty payload grows to 8 bytes here so that there is room for the id; longer ones keep
  // their remaining bytes.
  if (body.size() < 8) body.resize(8, 0);
  PutLe64(body.data(), static_cast<uint64_t>(u.id));
  const int n = static_cast<int>(body.size());
  switch (id) {
    case CS_READY_GAME:
      if (n < kTeamPayload) return true;
      r.teams[me] = true;
      Send(r.members[0], SC_READY_GAME, body.data(), n);
      Send(r.members[1], SC_READY_GAME, body.data(), n);
      return true;
    case CS_START_GAME: {
      // Only the creator starts, once, and only after both teams are known.
      if (me != 0 || r.started || !r.teams[0] || !r.teams[1]) return true;
      r.started = true;
      std::vector<uint8_t> start(static_cast<size_t>(kStartPayload), 0);
      PutLe64(start.data(), static_cast<uint64_t>(u.room));
      for (int i = 0; i < kStartTableCount; ++i)
        PutLe16(start.data() + kStartTableOffset + 2 * i, static_cast<uint16_t>(NextRandom() % 2000));
      Send(r.members[0], SC_START_GAME, start.data(), kStartPayload);
      Send(r.members[1], SC_START_GAME, start.data(), kStartPayload);
      return true;
    }
    case CS_STAND_BY:
      if (!r.started || r.standBy[me]) return true;
      r.standBy[me] = true;
      // Nobody hears of a stand-by until both have sent one; then both get the creator's id, which
      // releases them together.
      if (r.standBy[0] && r.standBy[1]) {
        SendId(r.members[0], SC_STAND_BY, r.ids[0]);
        SendId(r.members[1], SC_STAND_BY, r.ids[0]);
      }
      return true;
    case CS_ACTION:
      if (!r.started || n < 12) return true;
      ++stats.actionsRelayed;
      Send(r.members[0], SC_ACTION, body.data(), n);
      Send(r.members[1], SC_ACTION, body.data(), n);
      return true;
    default: return true;  // lobby requests and unknown ids: no answer from this server
  }
}
