#pragma once
// The game server's packets: a 16-byte header (payload length, magic, packet id, 0; little-endian)
// and a payload that almost always starts with the sender's 8-byte user id. Shared by the game's
// match client and the reference server, which links nothing else of the module.
#include <cstdint>
#include <cstring>

constexpr uint32_t kPacketMagic = 0xBDCDDC0Du;
constexpr int kGameHeaderSize = 16;
// A whole packet (header and payload) is at most this long; longer ones end the link.
constexpr int kGamePacketMax = 32766;
constexpr int kGamePayloadMax = kGamePacketMax - kGameHeaderSize;
// The start packet carries the shared random table: 1,000 16-bit values from this payload offset.
constexpr int kStartTableOffset = 1008;
constexpr int kStartTableCount = 1000;
constexpr int kStartPayload = kStartTableOffset + 2 * kStartTableCount;
// Team records of the ready packet: places 0..3 at 8 + 68 k; the formation at 260; length 280.
constexpr int kTeamRecordSize = 68;
constexpr int kTeamPayload = 280;
constexpr int kTeamFormationOffset = 260;

// Packets of the client.
enum ClientPacketId {
  CS_REGIST_USER = 3000,
  CS_LOGIN_USER = 3001,
  CS_JOIN_CHANNEL = 3002,
  CS_LEAVE_CHANNEL = 3003,
  CS_QUICK_MATCH = 3004,
  CS_LEAVE_GAME = 3007,
  CS_READY_GAME = 3008,
  CS_STAND_BY = 3010,
  CS_START_GAME = 3011,
  CS_ACTION = 3013,
};
// Packets of the server.
enum ServerPacketId {
  SC_REGIST_USER = 4000,
  SC_LOGIN_USER = 4001,
  SC_JOIN_CHANNEL = 4002,
  SC_LEAVE_CHANNEL = 4003,
  SC_QUICK_MATCH = 4004,
  SC_LEAVE_GAME = 4007,
  SC_READY_GAME = 4008,
  SC_STAND_BY = 4010,
  SC_START_GAME = 4011,
  SC_ACTION = 4013,
  SC_TURN = 4014,
};
// Battle action types inside CS_ACTION / SC_ACTION (type at payload offset 8).
enum ActionType {
  ACTION_ATTACK = 1,
  ACTION_SET_TURN = 2,
  ACTION_TURN_LIST = 3,
  ACTION_FORMATION = 4,
  ACTION_ATTACK_READY = 6,
  ACTION_SKILL = 7,
  ACTION_START = 8,
  ACTION_REQUEST_INFO = 9,
  ACTION_REPLY_INFO = 10,
  ACTION_READY_TO_TURN = 11,
  // The rule-state hash after an action: sequence number (32-bit) and hash (64-bit). A peer that
  // does not know it ignores it, as it ignores every unknown type.
  ACTION_STATE_HASH = 12,
};

inline void PutLe32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
inline uint32_t GetLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
inline void PutLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline uint16_t GetLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline void PutLe64(uint8_t* p, uint64_t v) {
  PutLe32(p, static_cast<uint32_t>(v));
  PutLe32(p + 4, static_cast<uint32_t>(v >> 32));
}
inline uint64_t GetLe64(const uint8_t* p) { return GetLe32(p) | static_cast<uint64_t>(GetLe32(p + 4)) << 32; }

struct GameHeader {
  uint32_t length = 0;  // payload bytes
  uint32_t magic = 0;
  uint32_t id = 0;
  uint32_t zero = 0;
};

inline void EncodeHeader(uint8_t* out, uint32_t id, uint32_t payloadLength) {
  PutLe32(out, payloadLength);
  PutLe32(out + 4, kPacketMagic);
  PutLe32(out + 8, id);
  PutLe32(out + 12, 0);
}
inline GameHeader DecodeHeader(const uint8_t* in) {
  return GameHeader{GetLe32(in), GetLe32(in + 4), GetLe32(in + 8), GetLe32(in + 12)};
}

enum HeaderCheck { HEADER_OK = 0, HEADER_BAD_LENGTH = 1, HEADER_BAD_MAGIC = 2 };
// Whether a header may start a packet: payload 0..kGamePayloadMax and the magic in place.
inline int CheckHeader(const GameHeader& h) {
  if (h.length > static_cast<uint32_t>(kGamePayloadMax)) return HEADER_BAD_LENGTH;
  if (h.magic != kPacketMagic) return HEADER_BAD_MAGIC;
  return HEADER_OK;
}

// A bounded reader over a payload: every read past the end yields 0 and marks the reader short.
class PayloadReader {
 public:
  PayloadReader(const uint8_t* data, int length) : data_(data), length_(length < 0 ? 0 : length) {}
  bool Has(int offset, int width) const { return offset >= 0 && width >= 0 && offset + width <= length_; }
  int32_t I32(int offset) {
    if (!Has(offset, 4)) return Miss();
    return static_cast<int32_t>(GetLe32(data_ + offset));
  }
  int16_t I16(int offset) {
    if (!Has(offset, 2)) return static_cast<int16_t>(Miss());
    return static_cast<int16_t>(GetLe16(data_ + offset));
  }
  uint16_t U16(int offset) {
    if (!Has(offset, 2)) return static_cast<uint16_t>(Miss());
    return GetLe16(data_ + offset);
  }
  uint64_t U64(int offset) {
    if (!Has(offset, 8)) return static_cast<uint64_t>(Miss());
    return GetLe64(data_ + offset);
  }
  bool Short() const { return short_; }
  int Length() const { return length_; }

 private:
  int Miss() {
    short_ = true;
    return 0;
  }
  const uint8_t* data_;
  int length_;
  bool short_ = false;
};
