// The game-server socket over real loopback connections: framing, the length rule, closing while
// the worker reads, and sending to a peer that does not read.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "net/GamePacket.h"
#include "platform/ClientSocket.h"

namespace {
// A listening socket on a free loopback port; Accept gives the server end of one connection.
class Listener {
 public:
  // The zeroed address asks for port 0, so the kernel picks a free one and getsockname reads it
  // back. Tests running side by side therefore do not fight over a fixed port.
  explicit Listener(int rcvbuf = 0) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    // Set before listen, because accepted connections take their receive buffer size from the
    // listening socket.
    if (rcvbuf > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof rcvbuf);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 16);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~Listener() { close(fd_); }
  int Port() const { return port_; }
  // Blocks until a connection is there; the caller owns the descriptor and closes it. The kernel
  // completes the handshake by itself, so a test can call Connect first and Accept afterwards on
  // the same thread.
  int Accept() { return accept(fd_, nullptr, nullptr); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Records every callback.
struct Record {
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::vector<uint8_t>> packets;
  std::vector<int> errors;
  int disconnects = 0;

  // The lambdas capture nothing and find the Record through the user pointer, so the Record has to
  // outlive the last callback of its socket.
  static ClientSocketCallbacks Callbacks(Record* r) {
    ClientSocketCallbacks c;
    c.user = r;
    c.onRecv = [](CClientSocket*, const uint8_t* p, int n, void* u) {
      auto* self = static_cast<Record*>(u);
      std::lock_guard<std::mutex> l(self->m);
      // Copies the bytes, so the test can look at them after the callback has returned.
      self->packets.emplace_back(p, p + n);
      self->cv.notify_all();
    };
    c.onError = [](CClientSocket*, int kind, int, void* u) {
      auto* self = static_cast<Record*>(u);
      std::lock_guard<std::mutex> l(self->m);
      // Wakes nobody: the tests wait for packets or a disconnect and look at the errors
      // afterwards.
      self->errors.push_back(kind);
    };
    c.onDisconnect = [](CClientSocket*, void* u) {
      auto* self = static_cast<Record*>(u);
      std::lock_guard<std::mutex> l(self->m);
      ++self->disconnects;
      self->cv.notify_all();
    };
    return c;
  }
  // The condition runs with m held, so it must not lock m itself. It is tested before the first
  // wait, so an event that has already happened is not missed. False means it still did not hold
  // after ms milliseconds.
  template <typename F>
  bool WaitUntil(F done, int ms = 3000) {
    std::unique_lock<std::mutex> l(m);
    return cv.wait_for(l, std::chrono::milliseconds(ms), done);
  }
};

// The header announces exactly the payload that follows. With the 16-byte header a payload of 20
// makes 36 bytes, and a payload of 0 leaves the bare header.
std::vector<uint8_t> Packet(uint32_t id, uint32_t payload, uint8_t fill) {
  uint8_t header[kGameHeaderSize];
  EncodeHeader(header, id, payload);
  std::vector<uint8_t> p(header, header + kGameHeaderSize);
  p.resize(kGameHeaderSize + payload, fill);
  return p;
}

// Loops because send may take fewer bytes than offered. On a failed send it returns quietly, and
// the caller notices by the packets that do not arrive.
void WriteAll(int fd, const std::vector<uint8_t>& bytes, size_t chunk = 0) {
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t n = chunk ? std::min(chunk, bytes.size() - at) : bytes.size() - at;
    // Without this flag, writing to a connection the client has closed would raise SIGPIPE and end
    // the whole test program.
    const ssize_t w = send(fd, bytes.data() + at, n, MSG_NOSIGNAL);
    if (w <= 0) return;
    at += static_cast<size_t>(w);
    // TCP keeps no write boundaries; the pause gives the client time to read each chunk
    // separately.
    if (chunk) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Members are destroyed in reverse order, so the socket goes before the record its callbacks write
// to.
struct Connected {
  Listener listener;
  Record record;
  CClientSocket socket;
  int peer = -1;
  Connected() {
    // Set before Connect, so the callbacks are in place when the first bytes or an early close
    // arrive.
    socket.SetCallbacks(Record::Callbacks(&record));
    EXPECT_EQ(socket.Connect("127.0.0.1", listener.Port()), 0);
    peer = listener.Accept();
  }
  ~Connected() {
    // The client closes first; closing the peer first could be taken for the server ending the
    // link.
    socket.Close();
    if (peer >= 0) close(peer);
  }
};
}  // namespace

// How the stream is cut: however the bytes arrive, each whole packet is delivered once, in order.
TEST(ClientSocketFraming, StreamsAreCutIntoWholePackets) {
  struct Case {
    const char* name;
    std::vector<uint32_t> payloads;
    size_t chunk;  // bytes per write; 0 = everything in one write
  };
  const Case cases[] = {
      {"two packets and most of a third in one write", {20, 30, 40}, 0},
      {"a header split after 10 bytes", {24}, 10},
      {"one byte per write", {5, 0, 9}, 1},
      {"a hundred packets in one write", std::vector<uint32_t>(100, 12), 0},
      {"the largest packet", {static_cast<uint32_t>(kGamePayloadMax)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Connected k;
    std::vector<uint8_t> stream;
    for (size_t i = 0; i < c.payloads.size(); ++i) {
      // The id and the fill byte both carry the index, so swapped packets and payloads cut at the
      // wrong place show up.
      const auto p = Packet(4000 + static_cast<uint32_t>(i), c.payloads[i], static_cast<uint8_t>(i));
      stream.insert(stream.end(), p.begin(), p.end());
    }
    if (std::string(c.name).find("third") != std::string::npos) {
      // The last packet's final bytes come later: it waits for them.
      const size_t cut = stream.size() - 7;
      WriteAll(k.peer, std::vector<uint8_t>(stream.begin(), stream.begin() + static_cast<long>(cut)));
      ASSERT_TRUE(k.record.WaitUntil([&] { return k.record.packets.size() >= 2; }));
      // Gives a third packet delivered too early the time to show up before the count is checked.
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      EXPECT_EQ(k.record.packets.size(), 2u);
      WriteAll(k.peer, std::vector<uint8_t>(stream.begin() + static_cast<long>(cut), stream.end()));
    } else {
      WriteAll(k.peer, stream, c.chunk);
    }
    ASSERT_TRUE(k.record.WaitUntil([&] { return k.record.packets.size() >= c.payloads.size(); }));
    ASSERT_EQ(k.record.packets.size(), c.payloads.size());
    for (size_t i = 0; i < c.payloads.size(); ++i) {
      const GameHeader h = DecodeHeader(k.record.packets[i].data());
      EXPECT_EQ(h.id, 4000 + i);
      EXPECT_EQ(k.record.packets[i].size(), kGameHeaderSize + c.payloads[i]);
      // An empty payload has no fill byte; the packet's last byte then belongs to the header.
      if (c.payloads[i] > 0) {
        EXPECT_EQ(k.record.packets[i].back(), static_cast<uint8_t>(i));
      }
    }
    EXPECT_EQ(k.record.disconnects, 0);
  }
}

// A length outside 0..32,750 payload bytes (a total above 32,766, or one that only wraps into range)
// ends the link: an error of kind 2, one disconnect, nothing delivered.
TEST(ClientSocketFraming, LengthsOutsideTheLimitCloseTheLink) {
  // One above the limit, then sums with the 16 header bytes that wrap: 0xFFF0 becomes 0 and 0xFFF6
  // becomes 6 in sixteen bits, 0x7FFFFFFF passes the signed maximum, and 0xFFFFFFFF becomes 15 in
  // 32 bits.
  for (uint32_t length : {32751u, 0xFFF0u, 0xFFF6u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(length);
    Connected k;
    uint8_t header[kGameHeaderSize];
    EncodeHeader(header, 4001, length);
    std::vector<uint8_t> p(header, header + kGameHeaderSize);
    // Far fewer bytes than announced, so a client that waited for the rest would never disconnect
    // and the wait below would fail.
    p.resize(kGameHeaderSize + 64, 0);
    WriteAll(k.peer, p);
    ASSERT_TRUE(k.record.WaitUntil([&] { return k.record.disconnects > 0; }));
    EXPECT_TRUE(k.record.packets.empty());
    EXPECT_EQ(k.record.errors, std::vector<int>{SOCK_ERR_LENGTH});
    EXPECT_EQ(k.socket.GetState(), SOCK_CLOSED);
    // The link has already ended by itself, so this Close must not report a second disconnect.
    k.socket.Close();
    EXPECT_EQ(k.record.disconnects, 1);
  }
}

TEST(ClientSocketLink, ServerCloseGivesOneErrorThenOneDisconnect) {
  Connected k;
  close(k.peer);
  // Keeps the destructor from closing the same number again, which by then could belong to another
  // descriptor.
  k.peer = -1;
  ASSERT_TRUE(k.record.WaitUntil([&] { return k.record.disconnects > 0; }));
  EXPECT_EQ(k.record.errors, std::vector<int>{SOCK_ERR_LINK});
  k.socket.Close();
  EXPECT_EQ(k.record.disconnects, 1);
}

TEST(ClientSocketLink, ConnectAndSendFollowTheState) {
  Listener l;
  Record r;
  CClientSocket s;
  s.SetCallbacks(Record::Callbacks(&r));
  const auto p = Packet(3001, 8, 0);
  // Send returns 0 on a closed socket, the full byte count on success and -1 when sending fails.
  EXPECT_EQ(s.Send(p.data(), static_cast<int>(p.size())), 0);  // closed: nothing sent
  EXPECT_EQ(s.Connect("localhost", l.Port()), -1);             // dotted IPv4 only
  EXPECT_EQ(s.Connect(std::string(70, '1').c_str(), l.Port()), -1);
  EXPECT_EQ(s.Connect("127.0.0.1", l.Port()), 0);
  EXPECT_EQ(s.Connect("127.0.0.1", l.Port()), 1);  // already open: no second connection
  EXPECT_EQ(s.Send(p.data(), static_cast<int>(p.size())), static_cast<int>(p.size()));
  s.Close();
  EXPECT_EQ(r.disconnects, 1);
  EXPECT_EQ(s.Send(p.data(), static_cast<int>(p.size())), 0);
  // A port nobody listens on fails at once.
  int port = 0;
  {
    // The block's end closes the listener, which leaves a port number that was free a moment ago
    // and now refuses connections.
    Listener gone;
    port = gone.Port();
  }
  CClientSocket t;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(t.Connect("127.0.0.1", port), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(t.GetState(), SOCK_CLOSED);
}

// Close from the frame thread while the worker reads: the worker ends, exactly one disconnect, and
// nothing is freed twice (the sanitized build watches that).
TEST(ClientSocketLink, CloseWhileReadingIsSafe) {
  Listener l;
  std::atomic<bool> stop{false};
  std::atomic<int> served{0};
  // Serves one connection at a time with up to 20 bursts of eight packets, and stops early once
  // send fails because the client has gone. Either side may therefore close first.
  std::thread feeder([&] {
    const auto p = Packet(4013, 40, 1);
    std::vector<uint8_t> burst;
    for (int i = 0; i < 8; ++i) burst.insert(burst.end(), p.begin(), p.end());
    while (!stop) {
      const int fd = l.Accept();
      if (fd < 0) break;
      ++served;
      for (int i = 0; i < 20 && send(fd, burst.data(), burst.size(), MSG_NOSIGNAL) > 0; ++i) {
      }
      close(fd);
    }
  });
  const int rounds = 1000;
  int wrongDisconnects = 0;
  for (int i = 0; i < rounds; ++i) {
    Record r;
    CClientSocket s;
    s.SetCallbacks(Record::Callbacks(&r));
    if (s.Connect("127.0.0.1", l.Port()) != 0) continue;
    // Every third round lets the worker start reading; the others close at once, so Close meets it
    // at different stages.
    if (i % 3 == 1) std::this_thread::sleep_for(std::chrono::microseconds(200));
    s.Close();
    std::lock_guard<std::mutex> g(r.m);
    wrongDisconnects += r.disconnects != 1;
  }
  // Set before the last connection. The other way round, the feeder could serve that connection,
  // still see false and block in accept again, and join would hang.
  stop = true;
  {
    // Wakes the feeder's accept.
    CClientSocket last;
    last.Connect("127.0.0.1", l.Port());
  }
  feeder.join();
  EXPECT_EQ(wrongDisconnects, 0);
  // Guards against an empty success: rounds whose Connect fails are skipped, so over half must
  // really have been served.
  EXPECT_GT(served.load(), rounds / 2);
}

// A peer that never reads: the send waits a bounded time, fails, closes and reports; no SIGPIPE.
// A peer that reads late gets every byte (the send completes in parts).
TEST(ClientSocketSend, PartialSendsCompleteOrFailInBoundedTime) {
  Listener l(4096);
  Record r;
  CClientSocket s;
  s.SetSocketBufferSize(4096);
  s.SetSendWait(300);
  s.SetCallbacks(Record::Callbacks(&r));
  ASSERT_EQ(s.Connect("127.0.0.1", l.Port()), 0);
  const int peer = l.Accept();
  // 4 MiB cannot fit into the small buffers at both ends, so the send has to stall when nobody
  // reads.
  std::vector<uint8_t> big(4 << 20, 7);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(s.Send(big.data(), static_cast<int>(big.size())), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(s.GetState(), SOCK_CLOSED);
  EXPECT_EQ(r.disconnects, 1);
  EXPECT_NE(std::find(r.errors.begin(), r.errors.end(), SOCK_ERR_SEND), r.errors.end());
  close(peer);

  CClientSocket t;
  t.SetSendWait(3000);
  ASSERT_EQ(t.Connect("127.0.0.1", l.Port()), 0);
  const int reader = l.Accept();
  std::vector<uint8_t> block(256 * 1024, 3);
  std::atomic<size_t> got{0};
  std::thread late([&] {
    // The reader starts well inside the 3,000 ms send wait, so the sender has to wait and then
    // carry on.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::vector<uint8_t> buf(65536);
    while (got < block.size()) {
      const ssize_t n = recv(reader, buf.data(), buf.size(), 0);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
  });
  EXPECT_EQ(t.Send(block.data(), static_cast<int>(block.size())), static_cast<int>(block.size()));
  // Joined before the count is compared and the descriptor closed, since the thread uses both.
  late.join();
  EXPECT_EQ(got.load(), block.size());
  close(reader);
}
