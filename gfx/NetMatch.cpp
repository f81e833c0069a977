/*
 * Connects the network client with the battle in both directions. Outgoing battle actions pass
 * through a PvpLink that forwards them to the client, and incoming events reach the battle and the
 * screen through hooks given to the client. InstallNetMatch must run first, since it creates the
 * client both directions depend on. The two sides' teams are copied field by field between the
 * battle's records and the network's.
 */
#include "gfx/NetMatch.h"

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/BattlePvp.h"
#include "core/FrameGlobals.h"
#include "net/NetWorkCtrl.h"
#include "platform/Log.h"

namespace {
class NetPvpLink : public PvpLink {
 public:
  bool Creator() const override { return g_RoomCreator != 0; }
  void StandBy() override { Net().SendStandBy(); }
  void SetTurn(int turn) override { Net().SendSetTurn(turn); }
  void AttackReady() override { Net().SendAttackReady(); }
  void Attack(int attacker, int target, int cursor) override { Net().SendAttack(attacker, target, cursor); }
  void Skill(int slot, int cursor) override { Net().SendSkill(slot, cursor); }
  void Formation(int formation) override { Net().SendTransFormation(formation); }
  void Leave() override { Net().SendLeaveGame(); }
  void RequestInfo() override { Net().SendRequestInfo(); }
  void StateHash(int sequence, uint64_t hash) override { Net().SendStateHash(sequence, hash); }
  int ActionCount() const override { return g_ActionCnt; }
  int RecallTimer() const override { return g_RecallTimer; }

 private:
  // There is no null check, so the link may be installed only while the client exists.
  // InstallNetMatch and RemoveNetMatch keep to that order.
  static CNetWorkCtrl& Net() { return *g_NetWorkCtrl; }
};
NetPvpLink g_Link;

// Match messages go to the battle's queue even while the battle is still loading.
int Message(int code, int a, int b, int c) {
  // In a player match the battle gets the message first, and only what it does not take goes on to
  // the current screen. Without a screen the result is 0.
  if (g_Pvp && PvpMessageIn(code, a, b, c)) return 1;
  return g_Proc ? g_Proc->SendMess(code, a, b, c) : 0;
}

void StartBattle() {
  // Old match state is cleared before the new flags are set, and the switch to the game screen
  // comes last so that it finds them ready.
  ResetPvpBattle();
  g_BattleInfo = BATTLEINFO{};
  g_Pvp = 1;
  g_BattleType = BATTLE_PVP;
  SetProcess(PROC_GAME);
}
}  // namespace

void InstallNetMatch(const char* host, int port) {
  // A repeated call keeps the existing client but sets its server and hooks again.
  if (!g_NetWorkCtrl) g_NetWorkCtrl = new CNetWorkCtrl();
  g_NetWorkCtrl->SetServer(host, port);
  NetMatchHooks h;
  h.turnList = g_BattleEngine.turnListPos;
  // An address, not a value, so the client works with the battle's own variable.
  h.attacker = &g_AttackerIdx;
  h.startBattle = &StartBattle;
  h.message = &Message;
  g_NetWorkCtrl->SetHooks(h);
  SetPvpLink(&g_Link);
}

void RemoveNetMatch() {
  // The link goes before the client, because its methods dereference the client pointer.
  SetPvpLink(nullptr);
  delete g_NetWorkCtrl;
  g_NetWorkCtrl = nullptr;
}

void NetMatchFrame() {
  if (g_NetWorkCtrl) g_NetWorkCtrl->Process();
}

void NetMatchBegin() {
  if (!g_NetWorkCtrl) return;
  PvpUnitRecord mine[5];
  BuildPvpTeam(mine);
  TeamMember team[5];
  for (int i = 0; i < 5; ++i) {
    const PvpUnitRecord& r = mine[i];
    TeamMember& m = team[i];
    // These three fields are narrowed to 16 bits, so they must not exceed 32767.
    m.unitNum = static_cast<int16_t>(r.unitNum);
    m.level = static_cast<int16_t>(r.level);
    m.grade = static_cast<int16_t>(r.grade);
    m.enhance = r.enhance;
    m.atk = r.atk;
    m.def = r.def;
    m.hp = r.hp;
    m.tp = r.tp;
    m.cri = r.cri;
    m.criDmg = r.criDmg;
    m.avoid = r.avoid;
    m.hit = r.hit;
    m.counter = r.counter;
  }
  // The team must be set before the match is requested, as it goes along with the request.
  g_NetWorkCtrl->SetTeam(team, g_PositionType);
  g_NetWorkCtrl->StartMatch();
  LOG_INFO("PVP", "matching requested");
}

void NetMatchCancel() {
  if (g_NetWorkCtrl && g_NetWorkCtrl->Connected()) g_NetWorkCtrl->SendLeaveGame();
}

int NetMatchState() {
  if (!g_NetWorkCtrl) return 0;
  // A running matching state takes precedence; the network flag is asked only when that state is 0
  // or less.
  if (g_NetWorkCtrl->MatchingState() > 0) return g_NetWorkCtrl->MatchingState();
  return g_NetWorkCtrl->isNetWork();
}

void NetMatchPlaceOpponent() {
  PvpUnitRecord team[5];
  for (int i = 0; i < 5; ++i) {
    const OppRecord& o = g_OppsiteInfo[i];
    PvpUnitRecord& r = team[i];
    r.unitNum = o.unitNum;
    r.level = o.level;
    r.grade = o.grade;
    r.enhance = o.enhance;
    r.atk = o.atk;
    r.def = o.def;
    r.hp = o.hp;
    r.tp = o.tp;
    r.cri = o.cri;
    r.criDmg = o.criDmg;
    r.avoid = o.avoid;
    r.hit = o.hit;
    r.counter = o.counter;
  }
  PlaceOpponentTeam(team, g_OppArrange);
}
