#pragma once
// The game server's rules, apart from the sockets: users bound to connections, the match channel,
// the quick-match queue and the rooms. The transport hands every whole packet of a connection to
// Handle and sends what comes back through the Outbox; one thread runs it all, so every room
// relays in one order to both members.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "net/GamePacket.h"

struct GameServerStats {
  uint64_t accepted = 0, matchesFormed = 0, matchesFinished = 0, actionsRelayed = 0, protocolErrors = 0,
           slowReaders = 0;
};

class GameRooms {
 public:
  // Sends one packet to a connection.
  using Outbox = std::function<void(int conn, const std::vector<uint8_t>& packet)>;
  GameRooms(Outbox out, uint64_t seed) : out_(std::move(out)), seed_(seed ? seed : 1) {}

  void Connected(int conn);
  // A connection ended: its queue place is freed and its room's other member hears it left.
  void Disconnected(int conn);
  // One whole packet of a connection (header already checked). Returns false for a protocol error
  // (the transport then closes the connection).
  bool Handle(int conn, uint32_t id, const uint8_t* payload, int length);

  GameServerStats stats;

 private:
  struct User {
    int64_t id = 0;  // 0 until the login
    bool inChannel = false;
    int room = -1;
  };
  struct Room {
    int members[2] = {-1, -1};  // creator first
    int64_t ids[2] = {0, 0};
    bool teams[2] = {false, false};
    bool started = false;
    bool standBy[2] = {false, false};
  };

  void Send(int conn, uint32_t id, const uint8_t* payload, int length);
  void SendId(int conn, uint32_t id, int64_t user);
  void Pair();
  void LeaveRoom(int conn, bool tellSelf);
  int MemberIndex(const Room& r, int conn) const;
  uint32_t NextRandom();

  Outbox out_;
  uint64_t seed_;
  int64_t nextUser_ = 1001;
  int nextRoom_ = 1;
  std::map<int, User> users_;
  std::deque<int> queue_;
  std::map<int, Room> rooms_;
};
