// The match client's packet handler: the input is a stream of packets from the game server, each
// cut by its header the way the socket cuts them, handled as Process handles them (this side is
// user 11 and its opponent 22, so relayed actions reach their checks).
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "net/NetWorkCtrl.h"

namespace {
float g_list[10];
int g_attacker = -1;
int Sink(int, int, int, int) { return 1; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CNetWorkCtrl* net = [] {
    auto* n = new CNetWorkCtrl();
    NetMatchHooks h;
    h.turnList = g_list;
    h.attacker = &g_attacker;
    h.message = &Sink;
    n->SetHooks(h);
    return n;
  }();
  g_UserID = 11;
  g_OppsiteID = 22;
  g_RoomCreator = data && size > 0 ? data[0] & 1 : 0;
  size_t at = 0;
  while (size - at >= static_cast<size_t>(kGameHeaderSize)) {
    const uint32_t length = GetLe32(data + at);
    const size_t total = static_cast<size_t>(length) + kGameHeaderSize;
    // The socket closes the link on a length beyond the limit; the handler meets the rest.
    if (length > static_cast<uint32_t>(kGamePayloadMax) || total > size - at) {
      net->HandlePacket(data + at, static_cast<int>(size - at > 65536 ? 65536 : size - at));
      break;
    }
    net->HandlePacket(data + at, static_cast<int>(total));
    at += total;
  }
  return 0;
}
