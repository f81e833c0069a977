// The game server's rules fed as its transport feeds them: each packet is preceded by one byte that
// names the connection (0..3) it came on; a header the transport refuses, or a packet the rules
// refuse, drops that connection (and a later packet on it connects it again).
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "net/GamePacket.h"
#include "server/GameRooms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t sent = 0;
  GameRooms rooms([&sent](int, const std::vector<uint8_t>& p) { sent += p.size(); }, 7);
  bool open[4] = {};
  size_t at = 0;
  while (size - at >= 1 + static_cast<size_t>(kGameHeaderSize)) {
    const int conn = data[at] & 3;
    ++at;
    if (!open[conn]) {
      rooms.Connected(conn);
      open[conn] = true;
    }
    const GameHeader h = DecodeHeader(data + at);
    at += kGameHeaderSize;
    if (CheckHeader(h) != HEADER_OK || h.length > size - at) {
      rooms.Disconnected(conn);
      open[conn] = false;
      continue;
    }
    if (!rooms.Handle(conn, h.id, data + at, static_cast<int>(h.length))) {
      rooms.Disconnected(conn);
      open[conn] = false;
    }
    at += h.length;
  }
  for (int c = 0; c < 4; ++c)
    if (open[c]) rooms.Disconnected(c);
  return 0;
}
