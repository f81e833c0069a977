// stoneharbors-gamed: the reference game server. One asio thread on 127.0.0.1; it prints
// "PORT n" once it listens and a STATS line when SIGTERM or SIGINT stops it.
#include <sys/resource.h>

#include <asio.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "net/GamePacket.h"
#include "server/GameRooms.h"

namespace {
using asio::ip::tcp;
// A reader that lets this much pile up unsent is dropped rather than kept.
constexpr size_t kWriteCap = 1 << 20;
constexpr int kLoginDeadlineSec = 10;
bool g_verbose = false;

class Server;

// One client connection. Each pending asio handler holds a shared_ptr to the session, so the
// object outlives its removal from the server's map until the last handler has run. All of it runs
// on the io thread, so no member needs a lock.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Server& s, tcp::socket sock, int id) : server_(s), socket_(std::move(sock)), id_(id), deadline_(socket_.get_executor()) {}
  void Start();
  void Write(const std::vector<uint8_t>& packet);
  void Stop();
  int Id() const { return id_; }

 private:
  void ReadHeader();
  void ReadPayload(uint32_t id, uint32_t length);
  void Flush();

  Server& server_;
  tcp::socket socket_;
  int id_;
  asio::steady_timer deadline_;
  uint8_t header_[kGameHeaderSize] = {};
  std::vector<uint8_t> payload_;
  // The front element is the packet being written. A deque keeps it in place while push_back adds
  // more, which async_write needs for its buffer.
  std::deque<std::vector<uint8_t>> out_;
  size_t queued_ = 0;
  bool writing_ = false;
  bool stopped_ = false;
  bool loggedIn_ = false;
  bool slow_ = false;
};

class Server {
 public:
  Server(asio::io_context& io, const std::string& listen, int port, uint64_t seed)
      : io_(io), acceptor_(io, tcp::endpoint(asio::ip::make_address(listen), static_cast<uint16_t>(port))),
        rooms_([this](int conn, const std::vector<uint8_t>& p) { SendTo(conn, p); }, seed) {}

  int Port() const { return acceptor_.local_endpoint().port(); }
  // Keeps one accept pending and renews it after each connection. The session enters sessions_ and
  // rooms_ before Start, since handling a packet and answering it need both entries. An aborted
  // accept means the acceptor was closed, so it is not renewed.
  void Accept() {
    acceptor_.async_accept([this](std::error_code ec, tcp::socket sock) {
      if (ec) {
        if (ec != asio::error::operation_aborted) Accept();
        return;
      }
      sock.set_option(tcp::no_delay(true));
      const int id = nextId_++;
      auto s = std::make_shared<Session>(*this, std::move(sock), id);
      sessions_[id] = s;
      rooms_.Connected(id);
      s->Start();
      Accept();
    });
  }
  void SendTo(int conn, const std::vector<uint8_t>& p) {
    auto it = sessions_.find(conn);
    if (it != sessions_.end()) it->second->Write(p);
  }
  void Closed(int conn) {
    // The erase count makes a second call do nothing. The session leaves the map before
    // Disconnected runs, so the message to the room's other member goes out while this one can no
    // longer be reached.
    if (sessions_.erase(conn)) rooms_.Disconnected(conn);
  }
  void Stop() {
    acceptor_.close();
    // Session::Stop removes its entry through Closed, which would invalidate an iterator over
    // sessions_; the copy also keeps the sessions alive during the loop.
    auto copy = sessions_;
    for (auto& [id, s] : copy) s->Stop();
  }
  GameRooms& Rooms() { return rooms_; }

 private:
  asio::io_context& io_;
  tcp::acceptor acceptor_;
  GameRooms rooms_;
  std::map<int, std::shared_ptr<Session>> sessions_;
  int nextId_ = 1;
};

void Session::Start() {
  // The timer is not cancelled at login: on expiry a logged-in session simply passes the check.
  // Session::Stop cancels it, which lets go of the handler's reference early.
  deadline_.expires_after(std::chrono::seconds(kLoginDeadlineSec));
  deadline_.async_wait([self = shared_from_this()](std::error_code ec) {
    if (!ec && !self->loggedIn_) {
      if (g_verbose) std::fprintf(stderr, "connection %d: no login in time\n", self->id_);
      self->Stop();
    }
  });
  ReadHeader();
}

void Session::Stop() {
  if (stopped_) return;
  // Set first, because closing the socket completes pending reads and writes with an error and
  // their handlers call Stop again.
  stopped_ = true;
  std::error_code ec;
  deadline_.cancel();
  socket_.shutdown(tcp::socket::shutdown_both, ec);
  socket_.close(ec);
  server_.Closed(id_);
}

void Session::ReadHeader() {
  asio::async_read(socket_, asio::buffer(header_), [self = shared_from_this()](std::error_code ec, size_t) {
    if (ec || self->stopped_) return self->Stop();
    const GameHeader h = DecodeHeader(self->header_);
    if (CheckHeader(h) != HEADER_OK) {
      if (g_verbose)
        std::fprintf(stderr, "connection %d: bad header (length %u magic %08x): closed\n", self->id_, h.length, h.magic);
      ++self->server_.Rooms().stats.protocolErrors;
      return self->Stop();
    }
    self->ReadPayload(h.id, h.length);
  });
}

void Session::ReadPayload(uint32_t id, uint32_t length) {
  payload_.resize(length);
  asio::async_read(socket_, asio::buffer(payload_), [self = shared_from_this(), id](std::error_code ec, size_t) {
    if (ec || self->stopped_) return self->Stop();
    if (id == CS_LOGIN_USER) self->loggedIn_ = true;
    if (!self->server_.Rooms().Handle(self->id_, id, self->payload_.data(), static_cast<int>(self->payload_.size()))) {
      if (g_verbose) std::fprintf(stderr, "connection %d: packet %u refused: closed\n", self->id_, id);
      return self->Stop();
    }
    // The next read starts after Handle returns, so a connection's packets are handled one at a
    // time and in order.
    if (!self->stopped_) self->ReadHeader();
  });
}

void Session::Write(const std::vector<uint8_t>& packet) {
  if (stopped_) return;
  if (slow_) return;
  // With 1048000 bytes queued, a 600-byte packet makes 1048600, over the cap of 1048576, and the
  // session is given up. slow_ then drops further packets until the posted Stop runs.
  if (queued_ + packet.size() > kWriteCap) {
    ++server_.Rooms().stats.slowReaders;
    if (g_verbose) std::fprintf(stderr, "connection %d: reads too slowly: closed\n", id_);
    // Closed after the packet being handled, never inside the room's own step.
    slow_ = true;
    // Stop leads to GameRooms::Disconnected, which erases the user and room that Handle may still
    // hold references to, so it has to wait for the current handler to finish.
    asio::post(socket_.get_executor(), [self = shared_from_this()] { self->Stop(); });
    return;
  }
  queued_ += packet.size();
  out_.push_back(packet);
  if (!writing_) Flush();
}

// Writes one packet at a time, since overlapping async_write calls on a socket could mix their
// bytes. writing_ stays true from the first packet until out_ runs empty, and Write starts a new
// chain only when it is false.
void Session::Flush() {
  if (out_.empty() || stopped_) {
    writing_ = false;
    return;
  }
  writing_ = true;
  asio::async_write(socket_, asio::buffer(out_.front()), [self = shared_from_this()](std::error_code ec, size_t n) {
    if (ec) return self->Stop();
    self->queued_ -= n;
    self->out_.pop_front();
    self->Flush();
  });
}

long MaxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}
long CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000L + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000L;
}

void RaiseFileLimit() {
  rlimit l{};
  if (getrlimit(RLIMIT_NOFILE, &l) == 0 && l.rlim_cur < l.rlim_max) {
    l.rlim_cur = l.rlim_max;
    setrlimit(RLIMIT_NOFILE, &l);
  }
}

int Usage() {
  std::fputs("usage: stoneharbors-gamed [--listen 127.0.0.1] [--port N|0] [--seed N] [--log debug|info]\n", stderr);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::string listen = "127.0.0.1";
  int port = 20220;
  uint64_t seed = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help") {
      Usage();
      return 0;
    }
    if (i + 1 >= argc) return Usage();
    const std::string v = argv[++i];
    char* end = nullptr;
    if (a == "--listen") {
      listen = v;
    } else if (a == "--port") {
      const long p = std::strtol(v.c_str(), &end, 10);
      if (*end || p < 0 || p > 65535) return Usage();
      port = static_cast<int>(p);
    } else if (a == "--seed") {
      seed = std::strtoull(v.c_str(), &end, 10);
      if (*end) return Usage();
    } else if (a == "--log") {
      g_verbose = v == "debug";
    } else {
      return Usage();
    }
  }
  if (listen != "127.0.0.1" && listen != "localhost") {
    std::fprintf(stderr, "gamed listens on 127.0.0.1 only\n");
    return 2;
  }
  if (listen == "localhost") listen = "127.0.0.1";
  // A nonzero seed makes the start tables repeatable; 0 takes the clock instead.
  if (seed == 0) seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  RaiseFileLimit();
  try {
    asio::io_context io(1);
    Server server(io, listen, port, seed);
    server.Accept();
    asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](std::error_code, int) {
      // Runs on the io thread, so it can touch the sessions directly. Stopping them closes their
      // rooms, so matches under way count as finished in the STATS line; io.stop() then makes
      // run() return even with work pending.
      server.Stop();
      io.stop();
    });
    std::printf("PORT %d\n", server.Port());
    std::fflush(stdout);
    io.run();
    const GameServerStats& s = server.Rooms().stats;
    std::printf(
        "STATS accepted %llu matches %llu finished %llu actions %llu protocol_errors %llu slow_readers %llu "
        "max_rss_kb %ld cpu_ms %ld\n",
        static_cast<unsigned long long>(s.accepted), static_cast<unsigned long long>(s.matchesFormed),
        static_cast<unsigned long long>(s.matchesFinished), static_cast<unsigned long long>(s.actionsRelayed),
        static_cast<unsigned long long>(s.protocolErrors), static_cast<unsigned long long>(s.slowReaders), MaxRssKb(),
        CpuMs());
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gamed: %s\n", e.what());
    return 1;
  }
  return 0;
}
