// stoneharbors-gameload: plays N matches of scripted actions against a game server on loopback,
// all on one asio thread, and reports lost and reordered actions and the echo latency.
//
//   stoneharbors-gameload --port P [--matches N] [--actions K] [--pace-ms T] [--time-limit S]
//
// Each client logs in, joins the channel, quick-matches, sends its team, (the creator) starts,
// stands by, then sends K attacks carrying a sequence number, each after the echo of the one
// before (and T ms), and leaves. Exit 0 only when every echo and relay arrived in order, both
// members of every room saw the same sequence, and every table value was below 2000.
#include <sys/resource.h>

#include <algorithm>
#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/GamePacket.h"

namespace {
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

struct Totals {
  int matchesDone = 0;
  long echoed = 0, relayed = 0, lost = 0, reordered = 0, roomMismatch = 0, badTable = 0, failed = 0;
  std::vector<double> latencyMs;
};

struct Options {
  int port = 20220, matches = 10, actions = 50, paceMs = 0, timeLimit = 60;
};

// One scripted player, driven by the server's answers: Handle reacts to an answer by sending the
// next request, and ReadHeader keeps one read pending until done_. A failed and a completed run
// both end in Finish, so main can wait on Done() alone.
class Client : public std::enable_shared_from_this<Client> {
 public:
  Client(asio::io_context& io, const Options& o, Totals& t, int index)
      : io_(io), opt_(o), totals_(t), socket_(io), pace_(io), index_(index) {}

  void Start() {
    tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(opt_.port));
    socket_.async_connect(ep, [self = shared_from_this()](std::error_code ec) {
      if (ec) return self->Fail("connect");
      self->socket_.set_option(tcp::no_delay(true));
      self->SendSimple(CS_LOGIN_USER);
      self->ReadHeader();
    });
  }
  bool Done() const { return done_; }
  uint64_t SequenceHash() const { return seqHash_; }
  int64_t Room() const { return room_; }
  int64_t UserId() const { return user_; }
  long SeenActions() const { return seen_; }

 private:
  // Counts a client at most once: Finish closes the socket, the pending handlers then report
  // errors and end here again, and done_ turns them away.
  void Fail(const char* what) {
    if (done_) return;
    std::fprintf(stderr, "client %d: %s\n", index_, what);
    ++totals_.failed;
    Finish();
  }
  void Finish() {
    done_ = true;
    std::error_code ec;
    socket_.close(ec);
    pace_.cancel();
  }
  // out_ holds pointers, so when it grows the bytes that async_write is reading stay where they
  // are. A size of 1 after the push means no write was in progress; otherwise the running chain of
  // Flush calls will reach the new packet.
  void Send(uint32_t id, std::vector<uint8_t> payload) {
    auto p = std::make_shared<std::vector<uint8_t>>(kGameHeaderSize + payload.size());
    EncodeHeader(p->data(), id, static_cast<uint32_t>(payload.size()));
    std::copy(payload.begin(), payload.end(), p->begin() + kGameHeaderSize);
    out_.push_back(p);
    if (out_.size() == 1) Flush();
  }
  void Flush() {
    asio::async_write(socket_, asio::buffer(*out_.front()), [self = shared_from_this()](std::error_code ec, size_t) {
      if (ec) return self->Fail("write");
      // The packet stays in out_ until its write has finished, both to keep its memory and to mark
      // the link busy. With closing_ set, an empty queue means the leave request has gone out, so
      // the client can finish.
      self->out_.erase(self->out_.begin());
      if (!self->out_.empty()) self->Flush();
      else if (self->closing_) self->Finish();
    });
  }
  void SendSimple(uint32_t id) {
    std::vector<uint8_t> p(8);
    PutLe64(p.data(), static_cast<uint64_t>(user_));
    Send(id, std::move(p));
  }
  // Bytes 24 to 27 carry the sequence number, counted from 0, that both receivers check in Handle.
  // One sentAt_ is enough because the next action waits for this one's echo.
  void SendAction() {
    std::vector<uint8_t> p(64, 0);
    PutLe64(p.data(), static_cast<uint64_t>(user_));
    PutLe32(p.data() + 8, ACTION_ATTACK);
    PutLe32(p.data() + 12, 0);
    PutLe32(p.data() + 16, 5);
    PutLe32(p.data() + 20, static_cast<uint32_t>(sent_ % 1000));
    PutLe32(p.data() + 24, static_cast<uint32_t>(sent_));  // the sequence in the list fields
    sentAt_ = Clock::now();
    ++sent_;
    Send(CS_ACTION, std::move(p));
  }
  // Called at the stand-by answer and after each own echo, so at most one action is under way.
  // With K = 50, the call after echo 49 finds sent_ at 50 and marks this side finished.
  void NextAction() {
    if (sent_ >= opt_.actions) {
      finished_ = true;
      CheckFinished();
      return;
    }
    if (opt_.paceMs <= 0) return SendAction();
    pace_.expires_after(std::chrono::milliseconds(opt_.paceMs));
    pace_.async_wait([self = shared_from_this()](std::error_code ec) {
      if (!ec && !self->done_) self->SendAction();
    });
  }
  // Called from both directions of the exchange, whichever completes last; closing_ keeps the
  // leave request from being sent twice. peerSeq_ is one past the last number received, so it
  // reaches 50 with action 49.
  void CheckFinished() {
    // Done once this side's actions are echoed and the opponent's have all arrived.
    if (!finished_ || peerSeq_ < opt_.actions || closing_) return;
    closing_ = true;
    SendSimple(CS_LEAVE_GAME);
  }
  void ReadHeader() {
    asio::async_read(socket_, asio::buffer(header_), [self = shared_from_this()](std::error_code ec, size_t) {
      if (ec) {
        if (!self->done_) self->Fail("the server closed the link");
        return;
      }
      const GameHeader h = DecodeHeader(self->header_);
      if (CheckHeader(h) != HEADER_OK) return self->Fail("bad header from the server");
      self->payload_.resize(h.length);
      asio::async_read(self->socket_, asio::buffer(self->payload_), [self, id = h.id](std::error_code ec2, size_t) {
        if (ec2) return self->Fail("short packet");
        self->Handle(id);
        if (!self->done_) self->ReadHeader();
      });
    });
  }
  void Handle(uint32_t id) {
    PayloadReader r(payload_.data(), static_cast<int>(payload_.size()));
    const int64_t sender = static_cast<int64_t>(r.U64(0));
    switch (id) {
      case SC_LOGIN_USER:
        user_ = sender;
        SendSimple(CS_JOIN_CHANNEL);
        break;
      case SC_JOIN_CHANNEL: SendSimple(CS_QUICK_MATCH); break;
      case SC_QUICK_MATCH: {
        creator_ = sender == user_;
        std::vector<uint8_t> team(kTeamPayload, 0);
        PutLe64(team.data(), static_cast<uint64_t>(user_));
        PutLe16(team.data() + 8, 100);
        Send(CS_READY_GAME, std::move(team));
        break;
      }
      case SC_READY_GAME:
        // The server ignores a start before both teams are known. The creator's own team went out
        // earlier on the same link, so once the opponent's has been relayed, both have arrived
        // when the start does.
        if (sender != user_ && creator_) SendSimple(CS_START_GAME);
        break;
      case SC_START_GAME:
        room_ = static_cast<int64_t>(r.U64(0));
        for (int i = 0; i < kStartTableCount; ++i)
          if (r.U16(kStartTableOffset + 2 * i) >= 2000) ++totals_.badTable;
        if (r.Short()) ++totals_.badTable;
        SendSimple(CS_STAND_BY);
        break;
      case SC_STAND_BY: NextAction(); break;
      case SC_ACTION: {
        const int seq = r.I32(24);
        ++seen_;
        // Xor followed by multiplication makes the result depend on order, so the same actions in
        // another order give a different hash, barring collisions. The sequence number sits in the
        // upper half to keep it apart from a small sender id.
        seqHash_ = (seqHash_ ^ static_cast<uint64_t>(sender) ^ (static_cast<uint64_t>(seq) << 32)) * 0x100000001B3ULL;
        if (sender == user_) {
          // Expecting 3 and getting 5 counts once and moves the expectation to 6, so a single gap
          // is not counted again for each later action.
          if (seq != echoSeq_) ++totals_.reordered;
          echoSeq_ = seq + 1;
          ++totals_.echoed;
          totals_.latencyMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sentAt_).count());
          NextAction();
        } else {
          if (seq != peerSeq_) ++totals_.reordered;
          peerSeq_ = seq + 1;
          ++totals_.relayed;
          CheckFinished();
        }
        break;
      }
      // The opponent leaves after receiving all of this client's actions. The server sends each
      // one to both members in the same step, so this client's echoes are already ahead of the
      // leave message on its link.
      case SC_LEAVE_GAME:
        // The opponent finished first: everything of it must have come before its leave.
        if (sender != user_ && peerSeq_ < opt_.actions) Fail("the opponent left early");
        break;
      default: break;
    }
  }

  asio::io_context& io_;
  const Options& opt_;
  Totals& totals_;
  tcp::socket socket_;
  asio::steady_timer pace_;
  int index_;
  uint8_t header_[kGameHeaderSize] = {};
  std::vector<uint8_t> payload_;
  std::vector<std::shared_ptr<std::vector<uint8_t>>> out_;
  int64_t user_ = 0, room_ = 0;
  bool creator_ = false, done_ = false, finished_ = false, closing_ = false;
  int sent_ = 0, echoSeq_ = 0, peerSeq_ = 0;
  long seen_ = 0;
  uint64_t seqHash_ = 0xCBF29CE484222325ULL;
  Clock::time_point sentAt_;
};

// Picks the element at floor(p * n) of the sorted order, held to the last index: five values at
// 0.50 give index 2, the middle one. nth_element places just that element, so v is left reordered.
double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

int Usage() {
  std::fputs("usage: stoneharbors-gameload --port P [--matches N] [--actions K] [--pace-ms T] [--time-limit S]\n",
             stderr);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    char* end = nullptr;
    const long v = std::strtol(argv[++i], &end, 10);
    if (*end || v < 0) return Usage();
    if (a == "--port") o.port = static_cast<int>(v);
    else if (a == "--matches") o.matches = static_cast<int>(v);
    else if (a == "--actions") o.actions = static_cast<int>(v);
    else if (a == "--pace-ms") o.paceMs = static_cast<int>(v);
    else if (a == "--time-limit") o.timeLimit = static_cast<int>(v);
    else return Usage();
  }
  rlimit l{};
  if (getrlimit(RLIMIT_NOFILE, &l) == 0 && l.rlim_cur < l.rlim_max) {
    l.rlim_cur = l.rlim_max;
    setrlimit(RLIMIT_NOFILE, &l);
  }
  asio::io_context io(1);
  Totals t;
  std::vector<std::shared_ptr<Client>> clients;
  // The server pairs clients in the order they reach its queue, so clients 0 and 1 need not meet;
  // members are brought together afterwards by room number.
  for (int i = 0; i < 2 * o.matches; ++i) clients.push_back(std::make_shared<Client>(io, o, t, i));
  for (auto& c : clients) c->Start();
  asio::steady_timer limit(io);
  bool timedOut = false;
  limit.expires_after(std::chrono::seconds(o.timeLimit));
  limit.async_wait([&](std::error_code ec) {
    if (!ec) {
      timedOut = true;
      io.stop();
    }
  });
  const auto start = Clock::now();
  // Ends when every client is done (the timer is the only work left) or the limit is reached.
  asio::steady_timer poll(io);
  // Looks every 20 ms whether all clients are done, completed or failed. Cancelling limit then
  // leaves io without work, so run() returns; the limit's handler gets an error and timedOut stays
  // false.
  std::function<void()> check = [&] {
    if (std::all_of(clients.begin(), clients.end(), [](auto& c) { return c->Done(); })) {
      limit.cancel();
      return;
    }
    poll.expires_after(std::chrono::milliseconds(20));
    poll.async_wait([&](std::error_code ec) {
      if (!ec) check();
    });
  };
  check();
  io.run();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Both members of a room saw the same actions in the same order.
  std::map<int64_t, std::vector<uint64_t>> rooms;
  for (auto& c : clients) rooms[c->Room()].push_back(c->SequenceHash());
  // Clients that never got a start table share room 0, which counts as one mismatch however many
  // they are.
  for (auto& [room, hashes] : rooms)
    if (room == 0 || hashes.size() != 2 || hashes[0] != hashes[1]) ++t.roomMismatch;
  // Each action should be echoed once and relayed once. Ten matches of 50 give 2 * 10 * 50 = 1000
  // of each; 998 echoes and 999 relays make 2 + 1 = 3 lost.
  const long expected = 2L * o.matches * o.actions;
  t.lost = (expected - t.echoed) + (expected - t.relayed);
  for (auto& c : clients) t.matchesDone += c->Done() ? 1 : 0;
  std::vector<double> lat = t.latencyMs;
  const double p50 = Percentile(lat, 0.50), p99 = Percentile(lat, 0.99);
  const double mx = lat.empty() ? 0 : *std::max_element(lat.begin(), lat.end());
  std::printf(
      "GAMELOAD matches %d actions %ld echoed %ld relayed %ld lost %ld reordered %ld room_mismatch %ld bad_table %ld "
      "failed %ld seconds %.2f actions_per_s %.0f echo_p50_ms %.3f echo_p99_ms %.3f echo_max_ms %.3f%s\n",
      o.matches, expected, t.echoed, t.relayed, t.lost, t.reordered, t.roomMismatch, t.badTable, t.failed, seconds,
      seconds > 0 ? static_cast<double>(t.echoed) / seconds : 0.0, p50, p99, mx, timedOut ? " TIMED_OUT" : "");
  const bool ok = !timedOut && t.lost == 0 && t.reordered == 0 && t.roomMismatch == 0 && t.badTable == 0 && t.failed == 0;
  return ok ? 0 : 1;
}
