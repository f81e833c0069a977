// The script engine's core: loading, the conditions, running a block group by group, the control
// gate, touches and kill counts. The commands themselves are in BattleScriptCommands.cpp.
#include "battle/BattleScript.h"

#include <algorithm>
#include <cstring>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInputs.h"
#include "battle/UnitCtrl.h"
#include "core/FrameGlobals.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"

CScriptManager g_Script;

void ToggleScriptSkip() {
  const BattleInputScope input(BIN_SCRIPT_SKIP, 0);
  g_Skip = g_Skip ? 0 : 1;
  LOG_DEBUG("SCRIPT", "skip %s", g_Skip ? "on" : "off");
}
int g_TouchBlock = 0;
int g_UIBlock = 0;
int g_SetNextProc = 0;
int g_TalkUnitIndex = -1;
int g_Skip = 0;

namespace {
enum : uint8_t { kCondAtOnce = 1, kCondWaveCleared, kCondAllyFallen, kCondKills, kCondHasItem, kCondSwitch,
                 kCondVictory, kCondDefeat, kCondTouchInside, kCondTouchOutside, kCondEvent, kCondUiGate = 13,
                 kCondWaveArrived, kCondUserTurn };
constexpr int kFallenCount = 10;  // condition 3: value 1 = 10 counts the fallen
constexpr int kSetNextProcGate = 319;
constexpr uint8_t kPendingFire = 1;

bool InBattle(bool lobby) { return !lobby && g_UnitCtrl != nullptr; }
}  // namespace

// Puts the members back to their defaults except m_Lobby, and clears the globals a script may
// leave set. g_Skip is not among them, so skipping stays as it was across a load.
void CScriptManager::Initialize() {
  const int lobby = m_Lobby;
  m_Data.reset();
  *this = CScriptManager{};
  m_Lobby = lobby;
  g_TouchBlock = 0;
  g_UIBlock = 0;
  g_SetNextProc = 0;
  g_TalkUnitIndex = -1;
}

int CScriptManager::Load(const char* path) {
  Initialize();
  if (!path || !path[0]) return 0;
  auto data = std::make_unique<_SCRIPTDATA>();
  const int read = LoadScriptFile(path, data.get());
  m_Data = std::move(data);
  LOG_DEBUG("SCRIPT", "%s: %d entries, %d commands%s", path, m_Data->entryCount, m_Data->commandCount,
            read ? "" : " (no such script)");
  return read;
}

void CScriptManager::LoadData(const _SCRIPTDATA& data) {
  Initialize();
  m_Data = std::make_unique<_SCRIPTDATA>(data);
  for (int i = 0; i < m_Data->entryCount; ++i) m_Data->entry[i].fired = 0;
}

void CScriptManager::Free() {
  m_Data.reset();
  m_Run = 0;
  m_Talk = 0;
}

bool CScriptManager::Fired(int entry) const {
  return m_Data && entry >= 0 && entry < m_Data->entryCount && m_Data->entry[entry].fired != 0;
}

int CScriptManager::KillCount(int wave, int unitId) const {
  if (wave < 0 || wave > kWaveCount) return 0;
  for (int i = 0; i < kScriptKillIds; ++i)
    if (m_KillCnt[wave][i] > 0 && m_KillId[wave][i] == unitId) return m_KillCnt[wave][i];
  return 0;
}

void CScriptManager::SetKillMonster(int wave, int unitId) {
  if (wave < 0 || wave > kWaveCount) return;
  for (int i = 0; i < kScriptKillIds; ++i) {
    if (m_KillCnt[wave][i] > 0 && m_KillId[wave][i] == unitId) {
      ++m_KillCnt[wave][i];
      return;
    }
  }
  // A count of 0 marks a free place. The whole row is searched for the id first, so an id gets no
  // second place; when the row is full, a new id is not counted.
  for (int i = 0; i < kScriptKillIds; ++i) {
    if (m_KillCnt[wave][i] == 0) {
      m_KillId[wave][i] = unitId;
      m_KillCnt[wave][i] = 1;
      return;
    }
  }
}

// An entry whose condition holds while a block runs (or a second one in the same frame) waits for
// the running block to end instead of cutting it short.
void CScriptManager::Fire(int index) {
  if (!m_Data || index < 0 || index >= m_Data->entryCount) return;
  _SCRIPTENTRY& e = m_Data->entry[index];
  if (e.fired) return;
  // Set even for an entry that has to wait, so its condition is not tested again meanwhile;
  // StartPending clears it just before the real start.
  e.fired = 1;
  if (m_Run) {
    m_Pending[index] = kPendingFire;
    return;
  }
  LOG_DEBUG("SCRIPT", "entry %d (condition %d) fires, program frame %d", index, e.condType, g_FrameNumber);
  m_CurEntry = index;
  const int count = m_Data->commandCount;
  // The block runs from first up to, but not including, end, both clamped to the commands loaded.
  // An empty one leaves m_Run at 0, and the entry still counts as fired.
  m_CurCmd = std::clamp<int>(e.first, 0, count);
  m_BlockEnd = std::clamp<int>(e.end, 0, count);
  for (int c = m_CurCmd; c < m_BlockEnd; ++c) m_Data->command[c].started = m_Data->command[c].done = 0;
  m_GroupSize = m_GroupDone = 0;
  m_Run = m_CurCmd < m_BlockEnd ? 1 : 0;
  if (!m_Run) LOG_DEBUG("SCRIPT", "entry %d has no commands", index);
}

// Waiting entries start in index order, whatever the order their conditions held in. An entry
// without commands does not set m_Run, so the loop goes on to the next one.
void CScriptManager::StartPending() {
  if (!m_Data || m_Run) return;
  for (int i = 0; i < m_Data->entryCount; ++i) {
    if (!m_Pending[i]) continue;
    m_Pending[i] = 0;
    m_Data->entry[i].fired = 0;
    Fire(i);
    if (m_Run) return;
  }
}

void CScriptManager::Process() {
  ++m_Frame;
  StepOverlays();
  if (!m_Data) return;
  StartPending();
  // A block that fires starts at once, in the same frame.
  if (!m_Run) CheckCondition();
  if (m_Run) {
    ExecuteCtrl();
    // A waiting block that starts here runs its first group in the next frame.
    if (!m_Run) StartPending();
  }
}

bool CScriptManager::Holds(const _SCRIPTENTRY& e) {
  const int v1 = e.cond[0], v2 = e.cond[1], v3 = e.cond[2];
  switch (e.condType) {
    case kCondAtOnce:
      // In the lobby these entries wait for m_LobbyReady, and the fade mode is kept at FADE_NONE
      // until then.
      if (!m_Lobby) return true;
      if (m_LobbyReady) return true;
      m_FadeMode = FADE_NONE;
      return false;
    case kCondWaveCleared: return !m_Lobby && g_CurTurn == v1 && g_SetNext == 1;
    case kCondAllyFallen: {
      if (!InBattle(m_Lobby)) return false;
      auto fallen = [](int s) {
        const _BATTLEUNIT& b = g_UnitCtrl->m_Unit[s];
        // A slot counts as fallen if it started with a unit, is not marked eliminated, and now has
        // id -1 or no hp left.
        return b.startId > 0 && !b.eliminated && (b.id == -1 || b.hp <= 0);
      };
      if (v1 == kFallenCount) {
        int n = 0;
        for (int s = 0; s < kPlayerSlots; ++s) n += fallen(s) ? 1 : 0;
        return n >= v2;
      }
      return v1 >= 0 && v1 < kPlayerSlots && fallen(v1);
    }
    case kCondKills: return !m_Lobby && g_CurTurn == v1 && v3 > 0 && KillCount(v1, v2) >= v3;
    // A count of 0 in the script still asks for one item.
    case kCondHasItem: return g_Inventory && g_Inventory->GetItemCnt(v1) >= std::max(1, v2);
    case kCondSwitch:
      if (v1 < 0 || v1 > 9) return false;
      return g_GameSwitch[v1] == v2;
    case kCondDefeat: return !m_Lobby && g_SetNext == 2;
    case kCondEvent:
      // The event is used up by the first entry that matches, so a second entry waiting for the
      // same value needs a new event.
      if (v1 == 0 || m_Event != v1 || m_LastAction != v1) return false;
      m_Event = 0;
      m_LastAction = 0;
      return true;
    case kCondWaveArrived: return !m_Lobby && g_CurTurn == v1 && g_SetNext == 4;
    default: return false;  // victory, touches, the gate and turns fire from their own calls
  }
}

void CScriptManager::CheckCondition() {
  for (int i = 0; i < m_Data->entryCount; ++i) {
    const _SCRIPTENTRY& e = m_Data->entry[i];
    if (!e.fired && Holds(e)) Fire(i);
  }
}

// Returns 1 when an entry fired for the current g_UserTurn. While a block runs it returns 0 at
// once and queues nothing.
int CScriptManager::CheckTurnCondition() {
  if (!m_Data || m_Run) return 0;
  for (int i = 0; i < m_Data->entryCount; ++i) {
    const _SCRIPTENTRY& e = m_Data->entry[i];
    if (!e.fired && e.condType == kCondUserTurn && e.cond[0] == g_UserTurn) {
      Fire(i);
      return 1;
    }
  }
  return 0;
}

void CScriptManager::WinCheck() {
  if (!m_Data) return;
  for (int i = 0; i < m_Data->entryCount; ++i)
    if (!m_Data->entry[i].fired && m_Data->entry[i].condType == kCondVictory) Fire(i);
}

void CScriptManager::FireFirst(int type, int v1, int v2, int v3, int compare) {
  for (int i = 0; i < m_Data->entryCount; ++i) {
    const _SCRIPTENTRY& e = m_Data->entry[i];
    // The first value has to match; compare tells how many values count in all: 1 for touches, 3
    // for the gate. Callers make sure that m_Data is set.
    if (e.fired || e.condType != type || e.cond[0] != v1) continue;
    if (compare >= 2 && e.cond[1] != v2) continue;
    if (compare >= 3 && e.cond[2] != v3) continue;
    Fire(i);
    if (compare < 3) return;  // touches fire one entry; the gate fires all of its kind
  }
}

// Returns 1 when the press may go on and 0 when the gate refuses it; without a gate or a script
// every press passes.
int CScriptManager::CheckUICtrl(int control) {
  if (m_GateCtrl == -1 || !m_Data) return 1;
  // Only a press under a gate changes the story: that one is a player's input.
  const BattleInputScope input(BIN_SCRIPT_CONTROL, control);
  bool gated = control == m_GateCtrl;
  // Controls 3..7 stand for slots 0..4, and the skill gate opens just for the acting unit: with
  // g_AttackerIdx 2 it is control 5.
  if (m_GateCtrl == kScriptUiGateSkill)
    gated = control >= 3 && control <= 7 && g_AttackerIdx >= 0 && control - 3 == g_AttackerIdx;
  const int gate = m_GateCtrl, screen = m_GateScreen;
  if (gated) {
    m_GateCtrl = -1;
    m_GateScreen = -1;
    if (gate == kSetNextProcGate) g_SetNextProc = 1;
    LOG_DEBUG("SCRIPT", "gated control %d pressed, program frame %d", control, g_FrameNumber);
    FireFirst(kCondUiGate, gate, screen, 1, 3);
    return 1;
  }
  LOG_DEBUG("SCRIPT", "control %d refused: only control %d may be pressed, program frame %d", control, gate, g_FrameNumber);
  // A refused press fires the entries whose third value is 0 and leaves the gate in place; an
  // accepted one uses 1.
  FireFirst(kCondUiGate, gate, screen, 0, 3);
  return 0;
}

void CScriptManager::TouchIn(int x, int y) {
  if (!m_Data || (!m_Talk && m_Click[4] < 0)) return;
  // A touch the story takes (a dialogue, a click area) is a player's input.
  const BattleInputScope input(BIN_SCRIPT_TOUCH, x * kScriptTouchScale + y);
  if (m_Talk) {
    if (m_TextShown < m_TextLen) {
      m_TextShown = m_TextLen;
    } else {
      m_Talk = 2;  // the dialogue command finishes on its next step
    }
    return;
  }
  if (m_Click[4] < 0) return;
  const int id = m_Click[4];
  // The edges themselves count as outside. A touch inside removes the area before the entry fires,
  // while one outside leaves it to be touched again.
  if (x > m_Click[0] && x < m_Click[2] && y > m_Click[1] && y < m_Click[3]) {
    for (int& v : m_Click) v = -1;
    FireFirst(kCondTouchInside, id, 0, 0, 1);
  } else {
    FireFirst(kCondTouchOutside, id, 0, 0, 1);
  }
}

void CScriptManager::ExecuteCtrl() {
  _SCRIPTCOMMAND* cmd = m_Data->command;
  if (m_CurCmd >= m_BlockEnd) {
    m_Run = 0;
    return;
  }
  // The group: the command alone, or the marked commands up to the first one marked 2.
  int last = m_CurCmd;
  // Group marks 1, 1, 2 make one group of three; a command marked 0 or 2 at the start stands
  // alone. Without a 2 the group reaches to the end of the block.
  if (cmd[m_CurCmd].group != 0)
    while (last + 1 < m_BlockEnd && cmd[last].group != 2) ++last;
  m_GroupSize = last - m_CurCmd + 1;
  m_GroupDone = 0;
  for (int c = m_CurCmd; c <= last; ++c) {
    // Commands of a group run side by side: each is called once a frame until RunCommand returns
    // true, and the next group waits until all of them are done.
    if (!cmd[c].done && RunCommand(cmd[c])) cmd[c].done = 1;
    if (!m_Data) return;  // a command ended the script (reload)
    m_GroupDone += cmd[c].done ? 1 : 0;
  }
  if (m_GroupDone < m_GroupSize) return;
  m_CurCmd = last + 1;
  if (m_CurCmd >= m_BlockEnd) {
    m_Run = 0;
    LOG_DEBUG("SCRIPT", "entry %d done, program frame %d", m_CurEntry, g_FrameNumber);
  }
}

void CScriptManager::StepOverlays() {
  for (ScriptHand& h : m_Hand)
    if (h.shown && h.timer > 0 && --h.timer == 0) h.shown = 0;
  if (m_MsgTime > 0) ++m_MsgTime;
  if (m_Talk && m_TextShown < m_TextLen) {
    // One whole character per frame.
    int n = m_TextShown + 1;
    while (n < m_TextLen && (static_cast<unsigned char>(m_Text[n]) & 0xC0) == 0x80) ++n;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so a three-byte character moves the
    // count by 3 and the shown text does not end inside one.
    m_TextShown = n;
  }
  if (!g_UnitCtrl || m_Lobby) return;
  for (_BATTLEUNIT& b : g_UnitCtrl->m_Unit) {
    // Emoticons fade in (state 1) to 10 and out (state 0) to nothing.
    if (b.emoticon[2] == 1 && b.emoticon[1] < 10) ++b.emoticon[1];
    if (b.emoticon[2] == 0 && b.emoticon[1] > 0) --b.emoticon[1];
  }
}

// Writes the state as a flat row of numbers, whose order must stay the same for two rows to be
// comparable. Without a script the row is the single value -1.
void CScriptManager::WriteState(void (*put)(void*, int32_t), void* ctx) const {
  if (!m_Data) {
    put(ctx, -1);
    return;
  }
  put(ctx, m_Data->entryCount);
  // 0 is not fired, 1 is fired, 3 is waiting for the running block to end.
  for (int i = 0; i < m_Data->entryCount; ++i) put(ctx, m_Data->entry[i].fired + 2 * m_Pending[i]);
  for (int v : {m_Run, m_CurEntry, m_CurCmd, m_BlockEnd, m_Talk, m_TextShown, m_FadeMode, m_FadeCnt, m_Delay, m_Event,
                m_LastAction, m_GateCtrl, m_GateScreen, m_Click[4], m_MsgTime, g_TouchBlock, g_UIBlock, g_Skip})
    put(ctx, v);
  for (int w = 0; w <= kWaveCount; ++w)
    for (int i = 0; i < kScriptKillIds; ++i) {
      put(ctx, m_KillId[w][i]);
      put(ctx, m_KillCnt[w][i]);
    }
  for (int s : g_GameSwitch) put(ctx, s);
}
