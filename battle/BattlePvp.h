#pragma once
// The battle's side of a real-time match. Each device keeps its own team in slots 0..4 and the
// opponent's in 5..9; both build the same turn list (the room creator's units first) and the same
// track, so turns come in the same order on both. A normal attack's turn waits in BST_PVP_WAIT:
// the owner of the acting unit picks the target (automatically after a short wait, or by the
// player's pick) and sends it with the table cursor; the other device applies the received cursor
// and the same target. After every relayed action both hash the rule state in the creator's frame
// and exchange the hashes; a mismatch ends the match on both devices with a notice.
//
// The match client implements PvpLink (the battle never includes the network layer).
#include <cstdint>

class CBattleEngine;

class PvpLink {
 public:
  virtual ~PvpLink() = default;
  virtual bool Creator() const = 0;
  virtual void StandBy() = 0;
  virtual void SetTurn(int turn) = 0;
  virtual void AttackReady() = 0;
  virtual void Attack(int attacker, int target, int cursor) = 0;
  virtual void Skill(int slot, int cursor) = 0;
  virtual void Formation(int formation) = 0;
  virtual void Leave() = 0;
  virtual void RequestInfo() = 0;
  virtual void StateHash(int sequence, uint64_t hash) = 0;
  // Start messages of the current turn that both devices have sent (the client's counter).
  virtual int ActionCount() const = 0;
  virtual int RecallTimer() const = 0;
};
void SetPvpLink(PvpLink* link);
PvpLink* GetPvpLink();

// One of the opponent's generals as received (battle values already computed by its device).
struct PvpUnitRecord {
  int unitNum = -1;  // <= 0 or not in the unit table: an empty place
  int level = 1, grade = 0, enhance = 0;
  int atk = 0, def = 0, hp = 0, tp = 0, cri = 0;
  int criDmg = 0, avoid = 0, hit = 0, counter = 0;
};

// The player's five places in the form the opponent receives them (unit -1 for an empty place).
void BuildPvpTeam(PvpUnitRecord out[5]);
// The opponent's team into slots 5..9 as wave 0, in its formation (clamped to 0..15).
void PlaceOpponentTeam(const PvpUnitRecord team[5], int formation);

enum PvpEnd { PVP_GOING = 0, PVP_OPPONENT_LEFT = 1, PVP_DESYNC = 2, PVP_LINK_LOST = 3 };

constexpr int kPvpMessageMax = 101;
constexpr int kPvpAutoWait = 60;      // frames before an automatic attack is sent
constexpr int kPvpRecallFrames = 600; // frames between information requests while the recall runs
constexpr int kPvpHashKeep = 64;

struct PvpMessage {
  int code, a, b, c;
};

struct PvpBattle {
  int started = 0;        // both devices stood by
  int myTurns = 0;        // turns this device entered the wait for
  int waitFrames = 0;
  int recallFrames = 0;
  int actions = 0;        // relayed actions completed (the hash sequence)
  int actionUnderWay = 0; // an attack or skill started from the wait is still running
  int lastActor = -1, lastKind = 0;
  uint64_t lastHash = 0;  // after the last relayed action: the match's final hash on both devices
  int end = PVP_GOING;
  int endHandled = 0;
  int left = 0;           // this device told the server it leaves
  int notice = 0;         // an end the screen has not shown yet (PvpEnd)
  int perturb = 0;        // test aid: shift this device's cursor after the first action
  PvpMessage queue[kPvpMessageMax] = {};
  int queueLen = 0;
  uint64_t localHash[kPvpHashKeep] = {};
  uint64_t remoteHash[kPvpHashKeep] = {};
  uint8_t haveLocal[kPvpHashKeep] = {};
  uint8_t haveRemote[kPvpHashKeep] = {};
  int remoteSeq[kPvpHashKeep] = {};
  int localSeq[kPvpHashKeep] = {};
};
extern PvpBattle g_PvpBattle;
// Set once per run (a settings switch): the first relayed action leaves this device's cursor one
// entry further, so the desync check can be seen to work.
extern int g_PvpPerturb;

// Forgets the match's battle state (a new battle).
void ResetPvpBattle();
// Messages of the match client (codes 10002..10011). Returns 1 when taken.
int PvpMessageIn(int code, int a, int b, int c);
// The rule state in the creator's frame: both devices hash the same numbers for the same battle.
uint64_t PvpStateHash();
// The end of the match the screen must show once (PvpEnd), then 0.
int PvpTakeNotice();
// Whether the player may pick a target now (its own unit acts and both devices are ready).
bool PvpPlayerMayPick();

// Engine steps (battle/BattlePvp.cpp).
void PvpInit(CBattleEngine& e);
// Tells the server this device leaves the match (once).
void PvpLeave();
// Leaving the battle: automatic play and speed as they were before it; the match is over.
void PvpFree();
// Whether Process may go on (the start message has arrived).
bool PvpStarted();
// The turn of `slot` begins: the wait state.
void PvpBeginTurn(CBattleEngine& e, int slot);
// One frame of the wait state.
void PvpWaitStep(CBattleEngine& e);
// One frame of the other states: a relayed action that has finished is hashed.
void PvpAfterStep(CBattleEngine& e);
// The player picked `target` in the wait state: attack it and tell the opponent. 1 taken.
int PvpPick(CBattleEngine& e, int target);
// Builds the canonical turn list order on the device that did not create the room.
void PvpOrderTurnList(int* list, int count);
