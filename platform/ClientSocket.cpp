/*
 * Runs one TCP connection with a worker thread that reads while the caller's thread connects,
 * sends and closes. Connect checks and stores the address, and Open makes the socket and starts
 * the worker, which cuts the stream into packets for onRecv. The threads share fd_, state_, stop_
 * and ended_ as atomics, and whoever flips ended_ first reports the disconnect. The descriptor is
 * closed after the worker has been joined, so the worker cannot read from a number the system has
 * reused.
 */
#include "platform/ClientSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/Log.h"

namespace {
// The worker looks at the socket at least this often, so a packet never waits longer in the kernel.
constexpr int kPollMs = 100;

// Assembling the value byte by byte works at unaligned addresses and on hosts of either byte
// order: 10 01 00 00 in hex gives 16 + 256 = 272.
uint32_t ReadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Writing to a socket whose peer has gone raises SIGPIPE, which ends the process by default. The
// setting is process-wide, so once is enough.
void IgnoreSigpipe() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}
}  // namespace

CClientSocket::~CClientSocket() {
  Close();
  // The worker polls this descriptor, so it may be closed only after Close has joined the thread.
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

int CClientSocket::Connect(const char* host, int port) {
  if (state_.load() != SOCK_CLOSED) return 1;
  if (!host || std::strlen(host) > sizeof host_ - 1) {
    LOG_WARN("NET", "game server address refused: longer than 63 characters");
    return -1;
  }
  // The parsed value is used just as a check; Open parses host_ again. Storing happens after the
  // last check, so a refused call leaves the earlier address in place.
  in_addr probe{};
  if (inet_pton(AF_INET, host, &probe) != 1) {
    LOG_WARN("NET", "game server address '%s' refused: not a dotted IPv4 address", host);
    return -1;
  }
  if (port < 1 || port > 65535) {
    LOG_WARN("NET", "game server port %d refused: outside 1..65535", port);
    return -1;
  }
  std::snprintf(host_, sizeof host_, "%s", host);
  port_ = port;
  return Open();
}

int CClientSocket::Open() {
  if (state_.load() == SOCK_CONNECTED) return 1;
  IgnoreSigpipe();
  // A worker that ended by itself is still joinable, and assigning a new thread over a joinable
  // one would terminate the process.
  CloseThread();
  // A link that ended by itself left its descriptor for the frame thread.
  if (const int old = fd_.exchange(-1); old >= 0) ::close(old);
  state_ = SOCK_CONNECTING;
  // Non-blocking mode lets the connect wait be bounded by poll below, and Send and Worker rely on
  // it as well.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    state_ = SOCK_CLOSED;
    return -1;
  }
  const int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &socketBufferSize_, sizeof socketBufferSize_);
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &socketBufferSize_, sizeof socketBufferSize_);
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port_));
  inet_pton(AF_INET, host_, &addr.sin_addr);
  int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  if (rc != 0 && errno == EINPROGRESS) {
    // An answer must come within the wait: silence is a failure, not a connection.
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, connectWaitMs_);
    int err = 0;
    socklen_t len = sizeof err;
    // POLLOUT also fires when a connection attempt fails, so SO_ERROR has to confirm the success.
    if (ready == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) {
      rc = 0;
    } else {
      LOG_WARN("NET", "connect to %s:%d failed: %s", host_, port_, ready == 0 ? "no answer" : std::strerror(err));
    }
  } else if (rc != 0) {
    LOG_WARN("NET", "connect to %s:%d failed: %s", host_, port_, std::strerror(errno));
  }
  if (rc != 0) {
    ::close(fd);
    state_ = SOCK_CLOSED;
    return -1;
  }
  // The descriptor and both flags must be set before the thread starts: Worker reads fd_ once at
  // its beginning and would quit at once on a stale stop_.
  fd_ = fd;
  if (wakeFd_ < 0) wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  stop_ = false;
  ended_ = false;
  if (!OpenThread()) {
    Close();
    return -1;
  }
  state_ = SOCK_CONNECTED;
  if (callbacks_.onConnect) callbacks_.onConnect(this, callbacks_.user);
  return 0;
}

// std::thread throws system_error when no thread can be created, so the attempt is repeated up to
// three times before Open gives up.
bool CClientSocket::OpenThread() {
  for (int attempt = 0; attempt < 3; ++attempt) {
    try {
      worker_ = std::thread([this] { Worker(); });
      return true;
    } catch (const std::system_error& e) {
      LOG_WARN("NET", "no worker thread (%s), attempt %d", e.what(), attempt + 1);
    }
  }
  return false;
}

// Of two threads racing here, one changes false to true and gets true back. ended_ starts out
// true, so closing a socket that was never opened reports nothing.
bool CClientSocket::EndOnce() {
  bool expected = false;
  return ended_.compare_exchange_strong(expected, true);
}

// stop_ is set before the wake-ups so the worker sees it when poll returns. This must not run on
// the worker itself, since a thread cannot join itself.
void CClientSocket::CloseThread() {
  if (!worker_.joinable()) return;
  stop_ = true;
  const int fd = fd_.load();
  if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
  if (wakeFd_ >= 0) {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t w = ::write(wakeFd_, &one, sizeof one);
  }
  worker_.join();
  if (wakeFd_ >= 0) {
    // An undrained count would keep the eventfd readable and make the next worker's poll return at
    // once, over and over.
    uint64_t drained = 0;
    [[maybe_unused]] ssize_t r = ::read(wakeFd_, &drained, sizeof drained);
  }
}

void CClientSocket::Close() {
  // Claiming the end before stopping the worker keeps the worker from reporting the shutdown as a
  // lost link.
  const bool ours = EndOnce();
  state_ = SOCK_CLOSED;
  CloseThread();
  const int fd = fd_.exchange(-1);
  if (fd >= 0) ::close(fd);
  if (ours && callbacks_.onDisconnect) callbacks_.onDisconnect(this, callbacks_.user);
}

int CClientSocket::Send(const void* data, int length) {
  if (state_.load() != SOCK_CONNECTED || length <= 0) return 0;
  const int fd = fd_.load();
  if (fd < 0) return 0;
  const auto* p = static_cast<const uint8_t*>(data);
  int sent = 0;
  int waited = 0;
  while (sent < length) {
    const ssize_t n = ::send(fd, p + sent, static_cast<size_t>(length - sent), MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<int>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waited < sendWaitMs_) {
      pollfd pw{fd, POLLOUT, 0};
      // The wait budget covers the whole call and is not renewed by progress. With sendWaitMs_ at
      // 250 the steps are 100, 100 and 50 ms, and a step counts in full even if poll returns
      // early.
      const int step = std::min(kPollMs, sendWaitMs_ - waited);
      ::poll(&pw, 1, step);
      waited += step;
      continue;
    }
    const int err = n < 0 ? errno : 0;
    LOG_WARN("NET", "send of %d bytes stopped after %d: %s", length, sent,
             err == EAGAIN ? "the server takes nothing" : std::strerror(err));
    if (callbacks_.onError) callbacks_.onError(this, SOCK_ERR_SEND, err, callbacks_.user);
    // Part of the packet may already be out, and the peer would take whatever followed for the
    // rest of it, so the link cannot be kept. The error callback comes before the disconnect.
    Close();
    return -1;
  }
  if (callbacks_.onSend) callbacks_.onSend(this, sent, 0, callbacks_.user);
  return sent;
}

void CClientSocket::Worker() {
  // The buffer must hold more than a header plus the spare byte that recv leaves free; a smaller
  // setting gives 32766 + 2 = 32768 bytes.
  const int size = userBufferSize_ > kPacketHeaderSize + 1 ? userBufferSize_ : kMaxPacketTotal + 2;
  std::vector<uint8_t> buffer(static_cast<size_t>(size), 0);
  const int fd = fd_.load();
  int held = 0;
  int kind = SOCK_ERR_LINK, error = 0;
  bool running = true;
  while (running && !stop_.load()) {
    // If the eventfd could not be made, poll ignores its -1 entry and the timeout still lets the
    // loop notice stop_.
    pollfd p[2] = {{fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const int ready = ::poll(p, 2, kPollMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      error = errno;
      break;
    }
    if (stop_.load()) break;
    if (ready == 0 || !(p[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    // The length check below keeps an unfinished packet under size - 1 bytes, so there is room for
    // at least one more. A request for zero bytes would return 0 and look like an orderly close.
    const ssize_t n = ::recv(fd, buffer.data() + held, static_cast<size_t>(size - held - 1), 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
    if (n <= 0) {
      error = n < 0 ? errno : 0;
      break;
    }
    held += static_cast<int>(n);
    int start = 0;
    // One read may bring several packets or a fraction of one. With 250 bytes held and packets of
    // 100, two are delivered and the last 50 bytes move to the front to await the rest.
    while (held - start >= kPacketHeaderSize) {
      const uint32_t payload = ReadLe32(buffer.data() + start);
      // Comparing as unsigned comes before the cast to int, so a huge length cannot turn negative
      // and slip through.
      if (payload > static_cast<uint32_t>(kMaxPacketTotal - kPacketHeaderSize) ||
          static_cast<int>(payload) + kPacketHeaderSize > size - 1) {
        LOG_WARN("NET", "packet length %u refused: the link is closed", payload);
        kind = SOCK_ERR_LENGTH;
        running = false;
        break;
      }
      const int total = static_cast<int>(payload) + kPacketHeaderSize;
      if (held - start < total) break;
      if (callbacks_.onRecv) callbacks_.onRecv(this, buffer.data() + start, total, callbacks_.user);
      start += total;
      // Close may have begun during the callback; packets still in the buffer are then dropped.
      if (stop_.load()) {
        running = false;
        break;
      }
    }
    if (start > 0) {
      std::memmove(buffer.data(), buffer.data() + start, static_cast<size_t>(held - start));
      held -= start;
    }
  }
  // Ended by the link (not by Close): report it once. The descriptor stays for Close.
  if (!stop_.load() && EndOnce()) {
    state_ = SOCK_CLOSED;
    if (callbacks_.onError) callbacks_.onError(this, kind, error, callbacks_.user);
    if (callbacks_.onDisconnect) callbacks_.onDisconnect(this, callbacks_.user);
  }
}
