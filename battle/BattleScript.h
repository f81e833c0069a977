#pragma once
// The script engine (g_Script): the scripted events of a battle or of the town's tutorial. A
// script is a list of entries (data/ScriptFile.h); each fires once when its condition holds and
// then runs its command block, group by group, one step per frame. While a block runs the battle
// holds its turn track and waits with its round banner, wave outcome and victory banner.
//
// This is rule state: everything here is stepped by Process (the battle engine calls it once per
// rules frame, the town once per frame), and what changes the battle is in the snapshot hash.
// Screens draw from the public read-outs and pass touches and control presses in; they never
// change a field themselves.
#include <cstdint>
#include <memory>

#include "data/ScriptFile.h"

constexpr int kScriptHands = 10;
constexpr int kScriptKillIds = 5;
constexpr int kScriptSaveBlocks = 7;  // 0 party, 1 inventory, 2 arrangement, 3 data, 4 jail, 5 switches, 6 variants
constexpr int kScriptSoundFirst = 60, kScriptSoundLast = 79;
constexpr int kScriptMessageMax = 20;  // message pictures effect/message_1..20
constexpr int kScriptHandPictureMax = 4;  // frames of the pointer sheet
constexpr int kScriptUiGateSkill = -100;  // the gate on the acting unit's skill button

// Fade modes.
enum ScriptFade {
  FADE_IN_BLACK = 0,
  FADE_TO_BLACK = 1,
  FADE_BLACK = 2,
  FADE_IN_WHITE = 3,
  FADE_TO_WHITE = 4,
  FADE_WHITE = 5,
  FADE_NONE = 6,
};

struct ScriptHand {
  int shown = 0;
  int x = 0, y = 0;
  int picture = 0;  // 1-based frame of the pointer sheet
  int timer = 0;    // frames left for a hand that goes by itself, -1 stays
};

// Battle-wide switches the script sets.
extern int g_TouchBlock;   // battle touches on the field are refused
extern int g_UIBlock;      // battle and town controls are refused
extern int g_SetNextProc;  // the town's gated step asks for its next screen
extern int g_TalkUnitIndex;
extern int g_Skip;         // dialogues finish at once

// The dialogue's skip box: g_Skip on or off.
void ToggleScriptSkip();
// A recorded script touch keeps x and y in one number: x * kScriptTouchScale + y.
constexpr int kScriptTouchScale = 1024;

class CScriptManager {
 public:
  // Clears every state (fade mode black, no hands, no gate, no click area, blocks off) and empties
  // the script.
  void Initialize();
  // Replaces the script with the file at `path` (a missing file gives a script that never fires).
  // 1 read, 0 missing.
  int Load(const char* path);
  // Drops the script: nothing fires any more.
  void Free();
  // Puts a script in place directly (tests and benchmarks); the engine is initialised first.
  void LoadData(const _SCRIPTDATA& data);

  bool isRun() const { return m_Run != 0; }
  // One frame: the running block's group, else the conditions.
  void Process();
  // At a player's turn (battle state 5): fires the first unfired turn entry whose value is
  // g_UserTurn. 1 when one fired.
  int CheckTurnCondition();
  // At victory: every unfired victory entry.
  void WinCheck();
  // A control was pressed: 1 lets the press through. With a gate set only the gated control
  // passes; both outcomes fire their gate entries.
  int CheckUICtrl(int control);
  // A touch while the script runs or a click area waits: shows a typing text whole, finishes a shown
  // one, then the click area.
  void TouchIn(int x, int y);
  // A unit of `unitId` fell in wave `wave`.
  void SetKillMonster(int wave, int unitId);
  // The battle's last manual action: 1 an attack target picked by touch, 2 a skill target.
  void SetLastAction(int action) { m_LastAction = action; }

  // The town: whether it is the host (then condition 1 waits for the town's ready report), the
  // report itself (no popup open and the screen settled) and its screen value for the gate.
  void SetLobby(bool lobby) { m_Lobby = lobby ? 1 : 0; }
  void SetLobbyReady(bool ready, int screen) {
    m_LobbyReady = ready ? 1 : 0;
    m_LobbyScreen = screen;
  }

  // --- read-outs for drawing and tests
  int EntryCount() const { return m_Data ? m_Data->entryCount : 0; }
  bool Fired(int entry) const;
  int CurrentCommand() const { return m_CurCmd; }
  int BlockEnd() const { return m_BlockEnd; }
  const char* Text() const { return m_Text; }
  int TextLength() const { return m_TextLen; }  // bytes
  int TextShown() const { return m_TextShown; }  // bytes shown so far (whole characters)
  bool Talking() const { return m_Talk != 0; }
  int SpeakerId() const { return m_SpeakerId; }
  int SpeakerFace() const { return m_SpeakerFace; }
  int SpeakerRight() const { return m_SpeakerRight; }
  const char* SpeakerName() const { return m_SpeakerName; }
  int FadeMode() const { return m_FadeMode; }
  int FadeCount() const { return m_FadeCnt; }
  const ScriptHand& Hand(int i) const { return m_Hand[i]; }
  int MessagePicture() const { return m_MsgPic; }
  int MessageTime() const { return m_MsgTime; }
  int ClickArea(int i) const { return m_Click[i]; }  // left, top, right, bottom, id
  int EventValue() const { return m_Event; }
  int GateControl() const { return m_GateCtrl; }
  int GateScreen() const { return m_GateScreen; }
  int KillCount(int wave, int unitId) const;
  int ScriptedVictory() const { return m_Data ? m_Data->hasVictory : 0; }
  int SpecialOverlay() const { return m_SpecialOverlay; }
  int Frame() const { return m_Frame; }
  // Where a running block stands (entry, command, text shown, dialogue step) in one number, -1
  // when none runs: a recorded touch is replayed at the same point of the story at any speed.
  int64_t Position() const {
    if (!m_Run) return -1;
    return ((static_cast<int64_t>(m_CurEntry + 1) * 1000 + m_CurCmd) * 100000 + m_TextShown) * 4 + m_Talk;
  }

  // The rule state for the battle's snapshot.
  void WriteState(void (*put)(void* ctx, int32_t v), void* ctx) const;

 private:
  void Fire(int entry);
  void StartPending();
  void CheckCondition();
  bool Holds(const _SCRIPTENTRY& e);
  void FireFirst(int type, int v1, int v2, int v3, int compare);
  void ExecuteCtrl();
  bool RunCommand(_SCRIPTCOMMAND& c);  // true when the command finished
  void StepOverlays();

  // commands (BattleScriptCommands.cpp)
  bool CmdNameUnit(const _SCRIPTCOMMAND& c);
  bool CmdDialogue(_SCRIPTCOMMAND& c);
  bool CmdEmoticon(_SCRIPTCOMMAND& c);
  bool CmdMove(_SCRIPTCOMMAND& c);
  bool CmdSound(const _SCRIPTCOMMAND& c);
  bool CmdItem(const _SCRIPTCOMMAND& c);
  bool CmdAction(_SCRIPTCOMMAND& c);
  bool CmdDelay(_SCRIPTCOMMAND& c);
  bool CmdFade(_SCRIPTCOMMAND& c);
  bool CmdHand(_SCRIPTCOMMAND& c);
  bool CmdClickArea(const _SCRIPTCOMMAND& c);
  bool CmdLife(const _SCRIPTCOMMAND& c);
  bool CmdNextWave(_SCRIPTCOMMAND& c);
  bool CmdMessage(_SCRIPTCOMMAND& c);
  bool CmdAttack(_SCRIPTCOMMAND& c, int attacker, int target);
  bool CmdSwitch(const _SCRIPTCOMMAND& c);
  bool CmdSaveBlock(const _SCRIPTCOMMAND& c);
  bool CmdScriptVariant(const _SCRIPTCOMMAND& c);
  // The battle slot of script id `id`, -1 none (also outside a battle).
  int UnitSlot(int id) const;

  std::unique_ptr<_SCRIPTDATA> m_Data;
  uint8_t m_Pending[kScriptEntryMax] = {};  // fired while a block ran: starts when it ends
  int m_Run = 0;
  int m_CurEntry = -1;
  int m_CurCmd = 0;
  int m_BlockEnd = 0;
  int m_GroupSize = 0;
  int m_GroupDone = 0;
  char m_Text[kScriptTextSize] = {};
  int m_TextLen = 0;
  int m_TextShown = 0;
  int m_Talk = 0;
  int m_SpeakerId = 0;
  int m_SpeakerFace = 0;
  int m_SpeakerRight = 0;
  char m_SpeakerName[100] = {};
  int m_FadeMode = FADE_BLACK;
  int m_FadeCnt = 0;
  int m_Delay = 0;
  ScriptHand m_Hand[kScriptHands];
  int m_MsgPic = 0;
  int m_MsgTime = 0;
  int m_Click[5] = {-1, -1, -1, -1, -1};
  int m_Event = 0;
  int m_LastAction = 0;
  int m_GateCtrl = -1;
  int m_GateScreen = -1;
  int m_KillId[6][kScriptKillIds] = {};
  int m_KillCnt[6][kScriptKillIds] = {};
  int m_SpecialOverlay = 0;
  int m_Lobby = 0;
  int m_LobbyReady = 0;
  int m_LobbyScreen = -1;
  int m_Frame = 0;
};

extern CScriptManager g_Script;
