/*
 * Plays scripted runs of the real program against one account server per suite, with a fresh
 * folder per test. Returning-player tests copy their start files from a template, which
 * PlayerTemplate makes by playing three runs and keeps on disk under a key of the build. The
 * suite's server must be running before a template is asked for, because those runs connect to it.
 * Failures while making the template are carried as text and reported by the assertion in
 * ResetFiles.
 */
#include "PlayerScenario.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

AccountServer* PlayerScenario::server_ = nullptr;
std::string PlayerScenario::noBanners_;

namespace {
// The closing dash matters: the clean-up by prefix must not match returning-player.lock, which
// lies in the same folder.
const char* const kTemplatePrefix = "returning-player-";

ProgramRun RunnerOn(const std::string& data, const std::string& host) {
  ProgramRun run;
  run.args = {"--headless", "--data", data, "--log", "debug"};
  run.env = {{"STONEHARBORS_ACCOUNT_SERVER_HOST", host}};
  return run;
}

ProgramResult RunScript(const std::string& data, const std::string& host, const std::string& path,
                        const std::string& script, const std::string& exitOn) {
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the program starts.
  std::ofstream(path) << script;
  ProgramRun run = RunnerOn(data, host);
  run.args.insert(run.args.end(), {"--input", path, "--exit-on", exitOn});
  return RunProgramWith(run);
}


// What a build is: a file's size and time, so that a rebuilt program or new assets make a new template.
std::string Stamp(const fs::path& file) {
  // The error code overload keeps a missing file from throwing; its stamp is "0-0".
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  const auto time = fs::last_write_time(file, ec).time_since_epoch().count();
  std::ostringstream s;
  s << std::hex << (ec ? 0 : size) << '-' << (ec ? 0 : time);
  return s.str();
}

// Plays the new player's way into `work`/data: the title, the first country (found through its
// logged rectangle), the tutorial then marked done; and the town's first entry on a copy,
// `work`/town-data. False, with the reason in `why`, when a run did not get there.
bool MakeReturningPlayer(const std::string& work, const std::string& host, std::string* why) {
  const std::string data = work + "/data";
  // This run only finds out where control 664 is drawn; the next one touches it.
  ProgramResult first = RunScript(data, host, work + "/to-country.txt", kTitleToTown, "LOBBY: mode 663");
  int x = 0, y = 0;
  if (first.exitCode != 0 || !LoggedCentre(first.output, 664, &x, &y)) {
    *why = "no country choice:\n" + first.output;
    return false;
  }
  // Clears what the first run saved, so that the second one starts as a new player again and the
  // same title script fits.
  fs::remove_all(data);
  const std::string xy = std::to_string(x) + " " + std::to_string(y);
  ProgramResult chosen = RunScript(data, host, work + "/choose.txt",
                                   std::string(kTitleToTown) + "+0 wait-log LOBBY: mode 663\n+2 down " + xy +
                                       "\n+2 up " + xy + "\n",
                                   "POPUP: open code 55");
  if (chosen.exitCode != 0) {
    *why = "the country was not chosen:\n" + chosen.output;
    return false;
  }
  // Written once the choosing run has ended, and before the copy, so both data and town-data hold
  // these files.
  std::ofstream(data + "/gameswitch") << "0;0;0;0;0;0;0;0;0;0;";
  std::ofstream(data + "/tuto") << "0;";
  // The town's entry writes saves: it runs on a copy, kept beside the player's first files.
  const std::string inTown = work + "/town-data";
  fs::copy(data, inTown, fs::copy_options::recursive);
  ProgramResult town = RunScript(inTown, host, work + "/town.txt", kTitleToTown, "LOBBY: mode 0 (town)");
  if (town.exitCode != 0) {
    *why = "the returning player's town did not open:\n" + town.output;
    return false;
  }
  // Kept as files because test processes that find the template made have not seen these runs'
  // output.
  std::ofstream(work + "/choice.log") << chosen.output;
  std::ofstream(work + "/town.log") << town.output;
  return true;
}

struct Template {
  std::string dir;    // its data/ and logs, or "" when it could not be made
  std::string error;
  std::string choiceLog, townLog;
};

// Made at most once per build: other test processes (CTest runs them side by side) wait on the
// lock, then find it made.
const Template& PlayerTemplate(const std::string& host) {
  // Runs once per process, with the host of the first caller. A failure is kept as well, so later
  // tests report the same error without playing the runs again.
  static const Template made = [&] {
    Template t;
    const fs::path self = fs::read_symlink("/proc/self/exe");
    // Three stamps joined by dashes: the program, this test program and the asset list. A change
    // in one of them gives another folder name, and so a new template.
    const std::string key =
        Stamp(STONEHARBORS_BINARY) + "-" + Stamp(self) + "-" + Stamp(fs::path(STONEHARBORS_ASSETS) / "stoneharbors-assets.txt");
    const fs::path home = self.parent_path();
    const fs::path final = home / (kTemplatePrefix + key);
    const int lock = open((home / "returning-player.lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0) flock(lock, LOCK_EX);
    // The ready file is written only after all three runs succeeded. Looking for it under the lock
    // lets a process that waited use the first one's work.
    if (!fs::exists(final / "ready")) {
      // Those of earlier builds go.
      std::error_code ec;
      // Collected first and removed afterwards, so the folder is not changed while it is being
      // iterated.
      std::vector<fs::path> old;
      for (const auto& e : fs::directory_iterator(home, ec))
        if (e.path().filename().string().rfind(kTemplatePrefix, 0) == 0) old.push_back(e.path());
      for (const fs::path& p : old) fs::remove_all(p, ec);
      const std::string work = MakeTempDir("returning-player");
      if (MakeReturningPlayer(work, host, &t.error)) {
        std::ofstream(work + "/ready") << key;
        fs::copy(work, final, fs::copy_options::recursive, ec);
        if (ec) t.error = "the template could not be kept in " + final.string() + ": " + ec.message();
      }
      fs::remove_all(work, ec);
    }
    // Closing the descriptor releases the lock, so it comes after the copy into the final folder.
    if (lock >= 0) close(lock);
    if (t.error.empty()) {
      t.dir = final.string();
      t.choiceLog = ReadText(t.dir + "/choice.log");
      t.townLog = ReadText(t.dir + "/town.log");
    }
    return t;
  }();
  return made;
}
}  // namespace

bool LoggedCentre(const std::string& log, int id, int* x, int* y) {
  // The space at the end keeps id 66 from matching a line about 664.
  const std::string head = "UICTRL: image id " + std::to_string(id) + " ";
  // Searches from the end, because a control may be logged again after it has moved.
  const size_t at = log.rfind(head);
  if (at == std::string::npos) return false;
  const size_t rect = log.find(" rect ", at);
  int l = 0, t = 0, w = 0, h = 0;
  // The rectangle must be on the same line as the id. On a last line without a newline, find gives
  // npos, which is larger than any position, so the test still holds.
  if (rect == std::string::npos || rect > log.find('\n', at) ||
      std::sscanf(log.c_str() + rect, " rect %d %d %d %d", &l, &t, &w, &h) != 4)
    return false;
  *x = l + w / 2;
  *y = t + h / 2;
  return true;
}

void PlayerScenario::SetUpTestSuite() {
  noBanners_ = MakeTempDir("nobanners");
  // A failed start is not noticed here; the assertion in each test's SetUp catches it.
  server_ = new AccountServer({"--banners", noBanners_});
}

void PlayerScenario::TearDownTestSuite() {
  // Deleting the object stops the server, so its banner folder is removed only afterwards.
  delete server_;
  server_ = nullptr;
  fs::remove_all(noBanners_);
}

void PlayerScenario::SetUp() {
  ASSERT_TRUE(server_ && server_->Running());
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // A parameterised suite's name ("Prefix/Suite") would name a folder under a missing one.
  std::string name = test ? test->test_suite_name() : "player-scenario";
  for (char& c : name)
    if (c == '/') c = '-';
  dir = MakeTempDir(name);
  ASSERT_FALSE(dir.empty()) << "no folder for " << name;
  fs::create_directories(dir + "/data");
}

void PlayerScenario::TearDown() {
  // A failed SetUp counts too, so an empty dir never gets this far.
  if (!HasFailure()) fs::remove_all(dir);
}

ProgramRun PlayerScenario::Runner() const { return RunnerOn(dir + "/data", server_->Host()); }

ProgramResult PlayerScenario::Run(const std::vector<std::string>& args) const {
  ProgramRun run = Runner();
  run.args.insert(run.args.end(), args.begin(), args.end());
  return RunProgramWith(run);
}

std::string PlayerScenario::Script(const std::string& name, const std::string& text) const {
  // Scripts lie beside data/, not in it, so the player's folder holds no test input.
  const std::string path = dir + "/" + name;
  std::ofstream(path) << text;
  return path;
}

void PlayerScenario::Write(const std::string& name, const std::string& text) const {
  std::ofstream(dir + "/data/" + name) << text;
}

void ReturningPlayerScenario::SetUp() {
  PlayerScenario::SetUp();
  // A failed ASSERT in the base SetUp only returns from that function, so it has to be checked
  // here before going on.
  if (HasFatalFailure()) return;
  ResetFiles();
}

void ReturningPlayerScenario::ResetFiles() {
  const Template& t = PlayerTemplate(Server().Host());
  ASSERT_FALSE(t.dir.empty()) << t.error;
  // Removed whole, so files a run has added do not survive into the next start.
  fs::remove_all(dir + "/data");
  fs::copy(t.dir + (startInTown ? "/town-data" : "/data"), dir + "/data", fs::copy_options::recursive);
}

// Makes the template if no test has needed it yet. The reference stays valid because the template
// is static.
const std::string& ReturningPlayerScenario::ChoiceLog() { return PlayerTemplate(Server().Host()).choiceLog; }
const std::string& ReturningPlayerScenario::TownLog() { return PlayerTemplate(Server().Host()).townLog; }
