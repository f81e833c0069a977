// Two real game processes meet through a real game server and fight a match: the result, the
// state check, a perturbed device, and an opponent killed mid-match.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "GameServer.h"
#include "RunProgram.h"

namespace {
// Each side turns automatic play on once the battle has begun (a match starts it switched off).
constexpr const char* kAutoScript =
    "1 wait-log PVP: both devices stood by\n"
    "+1 down 704 30\n"
    "+1 up 704 30\n";

// Move-only because of the unique_ptr, so a Side is moved into the fixture's list, never copied.
struct Side {
  std::string dir;
  std::unique_ptr<ChildProcess> run;
};

// Each test gets its own temporary folder and game server. Start adds a game process that is
// pointed at that server's port, and the tests compare what the processes print.
class PvpMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("pvp");
    server_ = std::make_unique<GameServer>(dir_);
    // A fatal failure here skips the test body, but TearDown still runs, so it has to cope with an
    // empty list of sides.
    ASSERT_TRUE(server_->Running());
  }
  void TearDown() override {
    // The games go before the server they talk to. After a failed test the folder stays, with each
    // side's script and output.
    for (Side& s : sides_)
      if (s.run) s.run->Kill();
    server_.reset();
    if (!HasFailure()) std::filesystem::remove_all(dir_);
  }

  // The returned reference points into sides_, so a later Start that makes the vector grow would
  // leave it dangling. Tests that hold two sides reserve room for both first.
  Side& Start(const std::string& name, const std::string& script, std::vector<std::string> exitOn,
              std::map<std::string, std::string> env = {}) {
    Side s;
    s.dir = dir_ + "/" + name;
    std::filesystem::create_directories(s.dir);
    std::ofstream(s.dir + "/input.txt") << script;
    std::vector<std::string> args = {STONEHARBORS_BINARY, "--headless", "--data", s.dir + "/data", "--battle", "pvp",
                                     "--party", "100", "--input", s.dir + "/input.txt"};
    for (const auto& t : exitOn) {
      args.push_back("--exit-on");
      args.push_back(t);
    }
    // Own state and data homes keep the two processes from sharing files. These three entries
    // replace any of the same name passed in by the caller.
    env["XDG_STATE_HOME"] = s.dir + "/state";
    env["XDG_DATA_HOME"] = s.dir + "/xdg";
    env["STONEHARBORS_GAME_SERVER_PORT"] = std::to_string(server_->Port());
    s.run = std::make_unique<ChildProcess>(args, env, s.dir + "/out.txt");
    sides_.push_back(std::move(s));
    return sides_.back();
  }

  // "RESULT HASH" of the match's result line, or "".
  static std::string ResultLine(const std::string& out) {
    const size_t at = out.find("BATTLE END kind=5 result=");
    if (at == std::string::npos) return {};
    const size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Reads up to the next space. For the last field find gives npos, and the oversized count
    // makes substr stop at the line's end. With "result=win hash=1a2b" the function returns "win
    // 1a2b".
    auto field = [&line](const std::string& key) {
      const size_t k = line.find(key);
      if (k == std::string::npos) return std::string();
      const size_t from = k + key.size();
      return line.substr(from, line.find(' ', from) - from);
    };
    return field("result=") + " " + field("hash=");
  }

  std::string dir_;
  std::unique_ptr<GameServer> server_;
  std::vector<Side> sides_;
};

TEST_F(PvpMatch, TwoGamesPlayToOneResultWithTheSameHash) {
  sides_.reserve(2);
  Side& a = Start("a", kAutoScript, {"BATTLE END"});
  Side& b = Start("b", kAutoScript, {"BATTLE END"});
  // Both games are already running before the first Wait, since neither can finish a match without
  // the other.
  const int codeA = a.run->Wait(), codeB = b.run->Wait();
  const std::string outA = a.run->Output(), outB = b.run->Output();
  // Shows only the last 3000 characters; the size test keeps the unsigned subtraction from
  // wrapping on short output.
  ASSERT_EQ(codeA, 0) << outA.substr(outA.size() > 3000 ? outA.size() - 3000 : 0);
  ASSERT_EQ(codeB, 0) << outB.substr(outB.size() > 3000 ? outB.size() - 3000 : 0);
  const std::string ra = ResultLine(outA), rb = ResultLine(outB);
  ASSERT_FALSE(ra.empty()) << outA;
  ASSERT_FALSE(rb.empty()) << outB;
  // One side wins, the other loses, and both agree on the battle they fought.
  EXPECT_NE(ra.substr(0, ra.find(' ')), rb.substr(0, rb.find(' ')));
  // Exactly one side may start with "win"; two different results that are both not wins would pass
  // the check above but fail here.
  EXPECT_TRUE((ra.rfind("win", 0) == 0) != (rb.rfind("win", 0) == 0)) << ra << " / " << rb;
  // From the space on, only the hash is left to compare.
  EXPECT_EQ(ra.substr(ra.find(' ')), rb.substr(rb.find(' ')));
  EXPECT_EQ(outA.find("DESYNC"), std::string::npos);
  EXPECT_EQ(outB.find("DESYNC"), std::string::npos);
  const std::string stats = server_->Stop();
  EXPECT_NE(stats.find("matches 1 finished 1"), std::string::npos) << stats;
}

TEST_F(PvpMatch, APerturbedDeviceIsCaughtOnBothSides) {
  sides_.reserve(2);
  Side& a = Start("a", kAutoScript, {"DESYNC", "BATTLE END"});
  // Only b is perturbed. "BATTLE END" is a second way out, so a match in which no mismatch is
  // noticed still ends and then fails the checks below.
  Side& b = Start("b", kAutoScript, {"DESYNC", "BATTLE END"}, {{"STONEHARBORS_PVP_DESYNC_TEST", "1"}});
  EXPECT_EQ(a.run->Wait(), 0);
  EXPECT_EQ(b.run->Wait(), 0);
  // The first relayed action already differs, and each device names it.
  EXPECT_NE(a.run->Output().find("DESYNC after action 1 "), std::string::npos) << a.run->Output();
  EXPECT_NE(b.run->Output().find("DESYNC after action 1 "), std::string::npos) << b.run->Output();
  // Also holds when a printed no result line, as ResultLine is then empty.
  EXPECT_EQ(ResultLine(a.run->Output()).rfind("win", 0), std::string::npos);
}

TEST_F(PvpMatch, AKilledOpponentGivesTheNoticeAndTheWayBackToTheTown) {
  sides_.reserve(2);
  // The survivor confirms the notice, then leaves the result panel by its town button.
  const std::string survivor = std::string(kAutoScript) +
                               "+0 wait-log POPUP: open code 41\n"
                               "+5 down 410 300\n"
                               "+2 up 410 300\n"
                               "+0 wait-log BATTLE END\n"
                               "+100 down 260 428\n"
                               "+2 up 260 428\n";
  Side& a = Start("a", survivor, {"SCREEN: show lobby"});
  // With an empty script b never switches on automatic play. It is killed below, so its exit code
  // is not checked.
  Side& b = Start("b", "", {"BATTLE END"});
  // Both sides must have reached the battle before the kill, or it would not test a loss in
  // mid-match.
  ASSERT_TRUE(a.run->WaitFor("both devices stood by", 120)) << a.run->Output();
  ASSERT_TRUE(b.run->WaitFor("both devices stood by", 60)) << b.run->Output();
  b.run->Kill();
  EXPECT_EQ(a.run->Wait(), 0) << a.run->Output();
  const std::string out = a.run->Output();
  EXPECT_NE(out.find("the opponent left the match: victory"), std::string::npos) << out;
  // rfind with position 0 matches only at the start, so the survivor's result must begin with
  // "win".
  EXPECT_EQ(ResultLine(out).rfind("win", 0), 0u) << out;
}
}  // namespace
