/*
 * Plays one end of a loopback TCP link by hand, whole packets at a time. RawListener accepts
 * connections on a port the system picks, and RawEnd::ConnectTo dials a port on the same machine;
 * both give a RawEnd. MakePacket puts the header before an outgoing payload, while incoming bytes
 * gather in the RawEnd's buffer until Read can cut a whole packet from its front.
 */
#pragma once
// A raw peer for the match tests: a loopback listener whose accepted end reads and writes whole
// packets, and a raw client for a real game server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "net/GamePacket.h"

// The byte writers on vectors' storage look like possible null stores to the flow analysis.
#pragma GCC diagnostic ignored "-Wnull-dereference"

struct RawPacket {
  uint32_t id = 0;
  std::vector<uint8_t> payload;
  // A payload under eight bytes gives 0, the same as a real sender of 0.
  int64_t Sender() const { return payload.size() >= 8 ? static_cast<int64_t>(GetLe64(payload.data())) : 0; }
  // `at` is a byte offset that includes the sender id, so the values of Payload(s, {7, 9}) are at
  // 8 and 12. Past the end reads as 0.
  int32_t I32(size_t at) const { return at + 4 <= payload.size() ? static_cast<int32_t>(GetLe32(payload.data() + at)) : 0; }
  int16_t I16(size_t at) const { return at + 2 <= payload.size() ? static_cast<int16_t>(GetLe16(payload.data() + at)) : 0; }
};

inline std::vector<uint8_t> MakePacket(uint32_t id, const std::vector<uint8_t>& payload) {
  uint8_t h[kGameHeaderSize];
  // The length counts the payload only; Read adds the header size itself.
  EncodeHeader(h, id, static_cast<uint32_t>(payload.size()));
  std::vector<uint8_t> p(h, h + kGameHeaderSize);
  p.insert(p.end(), payload.begin(), payload.end());
  return p;
}

// A payload: the sender id, then 32-bit values.
inline std::vector<uint8_t> Payload(int64_t sender, std::initializer_list<int32_t> values, size_t size = 0) {
  std::vector<uint8_t> p(8 + 4 * values.size(), 0);
  PutLe64(p.data(), static_cast<uint64_t>(sender));
  size_t at = 8;
  for (int32_t v : values) {
    PutLe32(p.data() + at, static_cast<uint32_t>(v));
    at += 4;
  }
  // `size` only pads: one value makes 12 bytes, a size of 20 adds eight zeros, and a size of 4
  // cuts nothing.
  if (size > p.size()) p.resize(size, 0);
  return p;
}

// Owns one socket, with -1 for none. It moves but does not copy, so a descriptor is not closed
// twice.
class RawEnd {
 public:
  explicit RawEnd(int fd = -1) : fd_(fd) {}
  ~RawEnd() { Close(); }
  RawEnd(const RawEnd&) = delete;
  RawEnd& operator=(const RawEnd&) = delete;
  RawEnd(RawEnd&& o) noexcept : fd_(o.fd_), buf_(std::move(o.buf_)) { o.fd_ = -1; }
  RawEnd& operator=(RawEnd&& o) noexcept {
    if (this != &o) {
      // The old socket would leak if it were not closed before its number is overwritten.
      Close();
      fd_ = o.fd_;
      buf_ = std::move(o.buf_);
      o.fd_ = -1;
    }
    return *this;
  }

  static RawEnd ConnectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      close(fd);
      return RawEnd(-1);
    }
    return RawEnd(fd);
  }
  bool Ok() const { return fd_ >= 0; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    // Makes a second Close harmless; the system may already have given the old number to another
    // socket.
    fd_ = -1;
  }
  void SendBytes(const std::vector<uint8_t>& b) {
    size_t at = 0;
    while (at < b.size()) {
      // send may take only part of the bytes, so the loop goes on from `at`. MSG_NOSIGNAL turns a
      // broken link into an error return instead of a SIGPIPE that would end the test program.
      const ssize_t n = send(fd_, b.data() + at, b.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return;
      at += static_cast<size_t>(n);
    }
  }
  void Send(uint32_t id, const std::vector<uint8_t>& payload) { SendBytes(MakePacket(id, payload)); }
  // The next whole packet within `ms`; false on a timeout or a closed link.
  bool Read(RawPacket* out, int ms = 2000) {
    // One deadline for the whole call, so a packet arriving in pieces does not restart the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (true) {
      if (buf_.size() >= kGameHeaderSize) {
        const GameHeader h = DecodeHeader(buf_.data());
        // Tried before any waiting: packets that arrived together come out one per call without
        // touching the socket.
        if (buf_.size() >= kGameHeaderSize + h.length) {
          out->id = h.id;
          out->payload.assign(buf_.begin() + kGameHeaderSize, buf_.begin() + kGameHeaderSize + h.length);
          buf_.erase(buf_.begin(), buf_.begin() + kGameHeaderSize + h.length);
          return true;
        }
      }
      const int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
      if (left <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) return false;
      uint8_t tmp[65536];
      const ssize_t n = recv(fd_, tmp, sizeof tmp, 0);
      // Zero is an orderly close and a negative value an error. Both set closed_, a timeout does
      // not, and SeesClose relies on that difference.
      if (n <= 0) {
        closed_ = true;
        return false;
      }
      buf_.insert(buf_.end(), tmp, tmp + n);
    }
  }
  // Reads until a packet of `id` arrives (others are skipped).
  bool ReadId(uint32_t id, RawPacket* out, int ms = 2000) {
    // The limit applies to each packet, so skipped ones lengthen the total wait.
    while (Read(out, ms))
      if (out->id == id) return true;
    return false;
  }
  // Whether the other side closed the link (waits up to `ms`).
  bool SeesClose(int ms = 2000) {
    RawPacket p;
    // Packets sent before the close must be drained first, since the close shows only after them.
    while (Read(&p, ms)) {
    }
    return closed_;
  }
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
  std::vector<uint8_t> buf_;
  bool closed_ = false;
};

class RawListener {
 public:
  RawListener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The port in `a` is still 0, which asks the system for a free one; getsockname then reads
    // which it chose.
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 8);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~RawListener() { close(fd_); }
  int Port() const { return port_; }
  RawEnd Accept() { return RawEnd(accept(fd_, nullptr, nullptr)); }

 private:
  int fd_ = -1;
  int port_ = 0;
};
