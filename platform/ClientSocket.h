#pragma once
// A small TCP client for the game server. Connecting waits at most five seconds; a worker thread
// reads the stream and cuts it into packets by the length in the first four bytes of their 16-byte
// header (little-endian payload length; the total of header and payload is at most
// kMaxPacketTotal, anything else is a protocol error that ends the link). Sending happens on the
// caller's thread and loops until every byte is out or a bounded wait for the peer runs out.
//
// Ownership: only the thread that calls Connect/Close (the frame thread) closes the descriptor.
// The worker ends on its own when the link drops (state -1, error callback kind 1 or 2, then the
// disconnect callback); Close wakes it through an eventfd, joins it and then closes. Exactly one
// disconnect callback is made per connection, by whichever side ended it first.
#include <atomic>
#include <cstdint>
#include <thread>

constexpr int kPacketHeaderSize = 16;
constexpr int kMaxPacketTotal = 32766;

class CClientSocket;

struct ClientSocketCallbacks {
  void (*onConnect)(CClientSocket*, void* user) = nullptr;
  void (*onSend)(CClientSocket*, int bytes, int code, void* user) = nullptr;
  // Runs on the worker thread; the bytes are valid only during the call.
  void (*onRecv)(CClientSocket*, const uint8_t* packet, int length, void* user) = nullptr;
  void (*onDisconnect)(CClientSocket*, void* user) = nullptr;
  // kind 1: the link ended (error number, 0 for an orderly close); kind 2: a packet length outside
  // 0..kMaxPacketTotal; kind 3: a send that could not complete.
  void (*onError)(CClientSocket*, int kind, int error, void* user) = nullptr;
  void* user = nullptr;
};

enum ClientSocketState { SOCK_CLOSED = -1, SOCK_CONNECTING = 0, SOCK_CONNECTED = 1 };
enum ClientSocketError { SOCK_ERR_LINK = 1, SOCK_ERR_LENGTH = 2, SOCK_ERR_SEND = 3 };

class CClientSocket {
 public:
  CClientSocket() = default;
  virtual ~CClientSocket();
  CClientSocket(const CClientSocket&) = delete;
  CClientSocket& operator=(const CClientSocket&) = delete;

  void SetCallbacks(const ClientSocketCallbacks& c) { callbacks_ = c; }
  // 1 when already open or opening; -1 for a host that is not a dotted IPv4 address of at most 63
  // characters or a port outside 1..65535; otherwise the result of Open.
  int Connect(const char* host, int port);
  // 0 connected, -1 failed (refused, an error or no answer within the connect wait).
  int Open();
  // Sends `length` bytes (a whole packet). Returns the bytes sent; 0 when not connected; -1 when
  // the send failed (the link is then closed and reported).
  virtual int Send(const void* data, int length);
  void Close();

  int GetState() const { return state_.load(); }
  int GetSocketBufferSize() const { return socketBufferSize_; }
  int GetUserBufferSize() const { return userBufferSize_; }
  void SetSocketBufferSize(int n) { socketBufferSize_ = n; }
  void SetUserBufferSize(int n) { userBufferSize_ = n; }
  // How long a send waits for the peer to take more bytes, in milliseconds.
  void SetSendWait(int ms) { sendWaitMs_ = ms; }
  void SetConnectWait(int ms) { connectWaitMs_ = ms; }

 protected:
  virtual void Worker();

 private:
  bool OpenThread();
  void CloseThread();
  // The one place that reports the end of a connection; true for the caller that ended it.
  bool EndOnce();

  ClientSocketCallbacks callbacks_;
  std::thread worker_;
  std::atomic<int> fd_{-1};
  int wakeFd_ = -1;
  std::atomic<int> state_{SOCK_CLOSED};
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{true};
  int socketBufferSize_ = 32768;
  int userBufferSize_ = 32768;
  int sendWaitMs_ = 2000;
  int connectWaitMs_ = 5000;
  char host_[64] = {};
  int port_ = 0;
};
