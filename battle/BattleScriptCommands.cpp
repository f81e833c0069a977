// The script engine's commands. Each returns true once it has finished; a command that waits keeps
// returning false. Every argument that comes from the file is checked first: an invalid one
// finishes the command at once with a log line, so a bad script never stalls or overruns a table.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleScript.h"
#include "battle/UnitCtrl.h"
#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "platform/Log.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/SaveCalls.h"

namespace {
// The values are matched against a script command's op, so a name added mid-run would shift the
// ones after it. 11, 12 and 15 have no name here; such an op reaches the default case of
// RunCommand and finishes at once, letting the block go on.
enum : uint8_t { kOpNameUnit = 1, kOpDialogue, kOpEmoticon, kOpDirection, kOpMove, kOpSound, kOpItem, kOpAction,
                 kOpDelay, kOpFade, kOpPlace = 13, kOpReload, kOpVariant = 16, kOpShow, kOpHide, kOpShow19,
                 kOpHand, kOpCool, kOpCool22, kOpClickArea, kOpEvent, kOpLife, kOpNextWave, kOpInvincible,
                 kOpMessage, kOpUiGate, kOpTouchBlock, kOpAttack, kOpAttack32, kOpAttack33, kOpVictory,
                 kOpSwitch, kOpSaveBlock };
constexpr int kFadeFrames = 10;
constexpr int kHandFrames = 60;
constexpr int kMessageFrames = 130;
constexpr int kScriptMoveSpeed = 5;
constexpr int kActionMove = 6;
constexpr int kActionAttack = 1;
constexpr int kActionSkill = 9;
// Markers, not distances: CmdMove acts on them only when both offsets hold the same one. A plain
// move by (-100, -100) therefore cannot be written, while (-100, 0) still is one.
constexpr int kRemember = -100, kGoBack = -200;
constexpr int kEmoticonFull = 10;

// Returns true, the "finished" answer, so a command can log and end itself with a single return.
bool Bad(const _SCRIPTCOMMAND& c, const char* what) {
  LOG_WARN("SCRIPT", "command %d (%d, %d, %d): %s, skipped", c.op, c.arg[0], c.arg[1], c.arg[2], what);
  return true;
}

// An empty slot counts as idle, so a wait ends when its unit disappears. A queued nextAction
// counts as busy, so a wait does not end before the unit has taken up what it was just told to do.
bool Idle(const _BATTLEUNIT& b) { return b.id == -1 || (b.action == 0 && b.nextAction == -1); }
}  // namespace

// Scans from slot 0, so the lowest slot wins if two units carry the same script id.
int CScriptManager::UnitSlot(int id) const {
  if (m_Lobby || !g_UnitCtrl || id < 0) return -1;
  for (int s = 0; s < kBattleSlots; ++s) {
    const _BATTLEUNIT& b = g_UnitCtrl->m_Unit[s];
    if (b.id != -1 && b.scriptSlot == id) return s;
  }
  return -1;
}

// Called again each frame until it returns true. c.started is 0 before the first call and set to 1
// here; the waiting commands raise it to 2 or more in their first step, so started == 1 inside
// them means "first frame".
bool CScriptManager::RunCommand(_SCRIPTCOMMAND& c) {
  const bool first = !c.started;
  if (first) c.started = 1;
  const int a1 = c.arg[0], a2 = c.arg[1], a3 = c.arg[2];
  _BATTLEUNIT* unit = nullptr;
  switch (c.op) {
    // For these ops arg[0] names a unit. Resolving it here is what lets the commands below index
    // m_Unit with UnitSlot(arg[0]) without testing for -1.
    case kOpDirection: case kOpMove: case kOpAction: case kOpPlace: case kOpShow: case kOpHide: case kOpShow19:
    case kOpCool: case kOpCool22: case kOpLife: case kOpInvincible: case kOpEmoticon: {
      const int s = UnitSlot(a1);
      // The lookup is repeated each frame because a unit can vanish during a wait. Missing on the
      // first frame is a script error and is logged; missing later just ends the wait.
      if (s < 0) return first ? Bad(c, "no unit of that script id") : true;
      unit = &g_UnitCtrl->m_Unit[s];
      break;
    }
    default: break;
  }
  switch (c.op) {
    case kOpNameUnit: return CmdNameUnit(c);
    case kOpDialogue: return CmdDialogue(c);
    case kOpEmoticon: return CmdEmoticon(c);
    case kOpDirection: unit->facing = static_cast<int16_t>(a2); return true;
    case kOpMove: return CmdMove(c);
    case kOpSound: return CmdSound(c);
    case kOpItem: return CmdItem(c);
    case kOpAction: return CmdAction(c);
    case kOpDelay: return CmdDelay(c);
    case kOpFade: return CmdFade(c);
    case kOpPlace:
      // Position and home position are set together, unlike in CmdMove, which leaves the home
      // position alone.
      unit->x = unit->homeX = static_cast<int16_t>(a2);
      unit->y = unit->homeY = static_cast<int16_t>(a3);
      return true;
    case kOpReload:
      SetProcess(2);
      return true;
    case kOpVariant: return CmdScriptVariant(c);
    // The three ops behave alike: the second argument decides whether the unit is hidden, not the
    // op.
    case kOpShow: case kOpHide: case kOpShow19:
      if (a2 != 0 && a2 != 1) return Bad(c, "hidden is 0 or 1");
      unit->hidden = a2;
      return true;
    case kOpHand: return CmdHand(c);
    case kOpCool: case kOpCool22:
      // The argument is added to the counter, not stored. With a cool time of 40, a count of 30
      // plus 15 gives 45 and marks the skill ready; a negative argument lowers the count but
      // leaves skillReady as it is.
      unit->skillCoolCnt[0] = static_cast<int16_t>(std::clamp(unit->skillCoolCnt[0] + a2, 0, 100));
      if (unit->skillKind[0] != 0 && unit->skillCoolCnt[0] >= unit->skillCoolTime[0]) unit->skillReady[0] = 1;
      return true;
    case kOpClickArea: return CmdClickArea(c);
    case kOpEvent: m_Event = a1; return true;
    case kOpLife: return CmdLife(c);
    case kOpNextWave: return CmdNextWave(c);
    case kOpInvincible: unit->invincible = a2 != 0 ? 1 : 0; return true;
    case kOpMessage: return CmdMessage(c);
    case kOpUiGate:
      m_GateCtrl = a1;
      m_GateScreen = a2;
      return true;
    case kOpTouchBlock:
      // One argument drives two independent flags: 0 and 1 set g_TouchBlock, 2 and 3 clear and set
      // g_UIBlock. After 3 and then 0, field touches are open while controls stay refused.
      if (a1 == 0 || a1 == 1) g_TouchBlock = a1;
      else if (a1 == 2) g_UIBlock = 0;
      else if (a1 == 3) g_UIBlock = 1;
      else return Bad(c, "touch block is 0..3");
      return true;
    case kOpAttack: case kOpAttack32: case kOpAttack33: {
      const int s = UnitSlot(a1), t = UnitSlot(a2);
      // A fighter that disappears after the attack began ends the command here, without a log
      // line.
      if (s < 0 || t < 0) return first ? Bad(c, "attacker or target missing") : true;
      return CmdAttack(c, s, t);
    }
    case kOpVictory:
      if (!m_Lobby) g_BattleEngine.Message(10001, 0, 0);
      return true;
    case kOpSwitch: return CmdSwitch(c);
    case kOpSaveBlock: return CmdSaveBlock(c);
    default: return true;
  }
}

// Gives an enemy the script id that UnitSlot searches for, so it must run before commands that use
// that id. Arguments (0, 2, 7) name the third enemy of the first wave 7. An empty slot can be
// named too, but UnitSlot finds it only while its id is not -1.
bool CScriptManager::CmdNameUnit(const _SCRIPTCOMMAND& c) {
  const int wave = c.arg[0], place = c.arg[1];
  if (m_Lobby || !g_UnitCtrl) return true;
  if (wave < 0 || wave >= kWaveCount || place < 0 || place >= g_TurnEnemyUnitSlotCnt[wave])
    return Bad(c, "no enemy at that wave and place");
  const int s = g_TurnEnemyUnitSlot[wave][place];
  // The table entry is used as an index next, and this also keeps party slots from being renamed.
  if (s < kEnemySlotFirst || s >= kBattleSlots) return Bad(c, "enemy slot outside the battle");
  g_UnitCtrl->m_Unit[s].scriptSlot = c.arg[2];
  return true;
}

// The first call sets the dialogue up and returns false even with g_Skip on, so a skipped dialogue
// still takes two calls. Later calls wait until m_Talk becomes 2 or g_Skip is set.
bool CScriptManager::CmdDialogue(_SCRIPTCOMMAND& c) {
  if (c.started == 1) {
    // First frame: the speaker and the text; the player's touch (or g_Skip) ends it later.
    c.started = 2;
    int id = c.arg[0];
    m_SpeakerName[0] = 0;
    if (id < 0) {
      // Party speakers count down from -1: -1 is place 0, -3 is place 2.
      const int k = -id - 1;
      if (k >= kPlayerSlots) return Bad(c, "a party speaker is -1..-5");
      id = 0;
      if (!m_Lobby && g_UnitCtrl) {
        const _BATTLEUNIT& b = g_UnitCtrl->m_Unit[k];
        // startId comes first, so a party slot whose id is already -1 can still speak.
        id = b.startId > 0 ? b.startId : (b.id > 0 ? b.id : 0);
      } else if (g_Inventory) {
        const int g = g_Inventory->m_Party[k];
        if (g >= 0 && g < g_Inventory->m_GetUnitCnt && g < kGetUnitMax) id = g_Inventory->m_GetUnit[g].unitNum;
      }
      if (id <= 0) return Bad(c, "no general in that party place");
    }
    m_SpeakerId = id;
    m_SpeakerFace = 0;
    // Id 0 is a dialogue without a speaker: the name stays empty and the face 0.
    if (id > 0) {
      const int slot = g_UnitCtrl ? g_UnitCtrl->FindUnitInfoSlot(id) : -1;
      if (slot < 0) return Bad(c, "the speaker is not in the unit table");
      const _UNITINFO* info = g_UnitCtrl->GetUnitInfo(slot);
      // Units from id 600 up borrow the face of their graphicsId if they have one: 640 with
      // graphicsId 12 shows face 12, while 305 shows 305.
      m_SpeakerFace = id >= 600 && info->graphicsId > 0 ? info->graphicsId : id;
      std::snprintf(m_SpeakerName, sizeof m_SpeakerName, "%s", info->name);
    }
    // A party speaker's place is looked up as a script id, so -2 searches for script id 1. Other
    // speakers pass -1 and get -1 back.
    g_TalkUnitIndex = UnitSlot(c.arg[0] < 0 ? -c.arg[0] - 1 : -1);
    m_SpeakerRight = c.arg[1] == 1 ? 1 : 0;
    const int t = c.text;
    // Text numbers start at 1. Zero or a number past the count gives an empty text, not an error,
    // and the dialogue still waits to be ended.
    const char* text = m_Data && t > 0 && t <= m_Data->textCount ? m_Data->text[t] : "";
    std::snprintf(m_Text, sizeof m_Text, "%s", text);
    m_TextLen = static_cast<int>(std::strlen(m_Text));
    m_TextShown = 0;
    m_Talk = 1;
    LOG_DEBUG("SCRIPT", "dialogue of %d: %s, program frame %d", m_SpeakerId, m_Text, g_FrameNumber);
    return false;
  }
  if (!g_Skip && m_Talk != 2) return false;
  m_Talk = 0;
  m_TextLen = m_TextShown = 0;
  m_Text[0] = 0;
  return true;
}

// emoticon[0] is the picture, emoticon[2] whether it should show, and emoticon[1] a level that is
// moved elsewhere. This command sets the first and third and then waits on the second, up to 10
// when showing, down to 0 when hiding.
bool CScriptManager::CmdEmoticon(_SCRIPTCOMMAND& c) {
  _BATTLEUNIT& b = g_UnitCtrl->m_Unit[UnitSlot(c.arg[0])];
  if (c.started == 1) {
    c.started = 2;
    if (c.arg[2] == 1) {
      if (c.arg[1] < 0 || c.arg[1] >= 10) return Bad(c, "emoticons are 0..9");
      b.emoticon[0] = c.arg[1];
      b.emoticon[2] = 1;
    } else {
      b.emoticon[2] = 0;
    }
  }
  return c.arg[2] == 1 ? b.emoticon[1] >= kEmoticonFull : b.emoticon[1] <= 0;
}

bool CScriptManager::CmdMove(_SCRIPTCOMMAND& c) {
  const int s = UnitSlot(c.arg[0]);
  _BATTLEUNIT& b = g_UnitCtrl->m_Unit[s];
  if (c.started == 1) {
    c.started = 2;
    const int dx = c.arg[1], dy = c.arg[2];
    // Stores the present position for a later go-back move and moves nothing.
    if (dx == kRemember && dy == kRemember) {
      b.scriptMove[0] = b.x;
      b.scriptMove[1] = b.y;
      return true;
    }
    int tx = b.x + dx, ty = b.y + dy;
    if (dx == kGoBack && dy == kGoBack) {
      tx = b.scriptMove[0];
      ty = b.scriptMove[1];
    }
    // Bounds the target before it is narrowed to int16_t: x 1100 with an offset of 300 gives 1400
    // and ends at 1200.
    tx = std::clamp(tx, -400, 1200);
    ty = std::clamp(ty, -400, 880);
    // Under a fully black screen a walk would not be seen, so the unit jumps and the command ends
    // in the same frame. During FADE_TO_BLACK it still walks.
    if (m_FadeMode == FADE_BLACK) {
      b.x = static_cast<int16_t>(tx);
      b.y = static_cast<int16_t>(ty);
      return true;
    }
    // Speed follows the battle's speed mode: mode 2 gives 10. The later calls wait for the unit to
    // be idle again.
    g_UnitCtrl->StartUnitMove(s, tx, ty, static_cast<float>(kScriptMoveSpeed * g_SpeedMode), kActionMove);
    return false;
  }
  return Idle(b);
}

bool CScriptManager::CmdSound(const _SCRIPTCOMMAND& c) {
  const int slot = c.arg[0], mode = c.arg[1];
  char name[24];
  std::snprintf(name, sizeof name, "snd_%d", c.arg[2]);
  // Handled before the range check because this mode uses slot 0 and ignores the slot argument.
  if (mode == 1) {
    Sounds().Load(0, name);
    Sounds().Play(0, true);
    return true;
  }
  if (slot < kScriptSoundFirst || slot > kScriptSoundLast) return Bad(c, "script sounds use slots 60..79");
  if (mode == 0) {
    Sounds().Load(slot, name);
    Sounds().Play(slot, false);
  }
  return true;
}

bool CScriptManager::CmdItem(const _SCRIPTCOMMAND& c) {
  if (!g_Inventory) return true;
  if (g_Inventory->FindItemInfo(c.arg[0]) < 0) return Bad(c, "no such item");
  // The sign of the count picks the direction: 3 adds three, -3 removes three.
  if (c.arg[1] >= 1) g_Inventory->InsertItem(c.arg[0], c.arg[1], 0, 0);
  else g_Inventory->DeleteItem(c.arg[0], -c.arg[1]);
  if (g_SaveCalls) g_SaveCalls->SaveInventory();
  return true;
}

bool CScriptManager::CmdAction(_SCRIPTCOMMAND& c) {
  const int s = UnitSlot(c.arg[0]);
  if (c.arg[1] == kActionAttack) {
    const int t = UnitSlot(c.arg[2]);
    // RunCommand has checked only the acting unit, so the target needs its own test. CmdAttack
    // still sees started == 1 on the first frame and starts the attack itself.
    if (t < 0) return c.started == 1 ? Bad(c, "no target of that script id") : true;
    return CmdAttack(c, s, t);
  }
  _BATTLEUNIT& b = g_UnitCtrl->m_Unit[s];
  if (c.started == 1) {
    c.started = 2;
    if (c.arg[1] == kActionSkill) {
      const int t = UnitSlot(c.arg[2]);
      if (b.skillKind[0] == 0) return Bad(c, "the unit has no active skill");
      // A missing target leaves -1 here and does not refuse the skill, unlike the attack above.
      g_SkillTargetIdx = t;
      g_BattleEngine.Message(10017, 6, s);
      return false;
    }
    if (c.arg[1] < 0 || c.arg[1] > 10) return Bad(c, "actions are 0..10");
    // Setting nextAction makes Idle false at once, so the wait below cannot end before the action
    // is taken up.
    b.nextAction = c.arg[1];
    return false;
  }
  // The unit alone is not enough: it can be idle while BST_SKILL is still fading out, so the
  // battle state must have moved on too.
  return Idle(b) && g_BattleEngine.state != BST_SKILL && g_BattleEngine.state != BST_ATTACK;
}

bool CScriptManager::CmdAttack(_SCRIPTCOMMAND& c, int attacker, int target) {
  if (c.started == 1) {
    c.started = 2;
    if (!g_BattleEngine.ScriptAttack(attacker, target)) return Bad(c, "the attack cannot start");
    return false;
  }
  // Waits for the whole field to settle, not just for the attacker, so the next command does not
  // start amid the blow's aftermath.
  return !g_BattleEngine.AnyBusy() && g_BattleEngine.state != BST_ATTACK;
}

bool CScriptManager::CmdDelay(_SCRIPTCOMMAND& c) {
  if (c.started == 1) {
    c.started = 2;
    if (c.arg[0] <= 0 || g_Skip) return true;
    // The argument counts units of 60 frames, capped at 600 of them. 2 gives 120, and as this
    // first call already counts down, the command ends on the 120th. g_Skip is read only here, so
    // switching it on mid-wait does not shorten the delay.
    m_Delay = std::min<int>(c.arg[0], 600) * 60;
  }
  return --m_Delay <= 0;
}

bool CScriptManager::CmdFade(_SCRIPTCOMMAND& c) {
  const int mode = c.arg[0];
  if (c.started == 1) {
    c.started = 2;
    // Modes 7 to 9 are not fades and must be taken before the range check, which would refuse
    // them. They leave m_FadeMode untouched.
    if (mode == 8) {
      g_RoundPass = 1;
      return true;
    }
    if (mode == 9) {
      g_RoundPass = 0;
      g_RoundShowTime = 0;
      return true;
    }
    if (mode == 7) {
      m_SpecialOverlay = 1;
      return true;
    }
    if (mode < FADE_IN_BLACK || mode > FADE_NONE) return Bad(c, "fade modes are 0..9");
    m_FadeMode = mode;
    if (mode == FADE_NONE) m_FadeCnt = 0;
    // The steady modes take effect at once, with the counter where a finished out-fade would leave
    // it.
    if (mode == FADE_BLACK || mode == FADE_WHITE) m_FadeCnt = kFadeFrames;
    if (mode == FADE_BLACK || mode == FADE_WHITE || mode == FADE_NONE) return true;
    m_FadeCnt = mode == FADE_IN_BLACK || mode == FADE_IN_WHITE ? kFadeFrames : 0;
    return false;
  }
  // The counter carries the fade's progress: in-fades count down to 0, out-fades up to 10.
  const bool in = m_FadeMode == FADE_IN_BLACK || m_FadeMode == FADE_IN_WHITE;
  // Either way takes ten calls after the starting one: 10 down to 0, or 0 up to 10.
  if (in ? --m_FadeCnt > 0 : ++m_FadeCnt < kFadeFrames) return false;
  // A finished fade becomes its steady mode. CmdMove depends on this, as it tests for FADE_BLACK.
  if (m_FadeMode == FADE_TO_BLACK) m_FadeMode = FADE_BLACK;
  else if (m_FadeMode == FADE_TO_WHITE) m_FadeMode = FADE_WHITE;
  else m_FadeMode = FADE_NONE;
  if (m_FadeMode == FADE_NONE) m_FadeCnt = 0;
  return true;
}

bool CScriptManager::CmdHand(_SCRIPTCOMMAND& c) {
  const int pic = c.arg[2];
  if (c.started == 1) {
    // Picture 3 draws nothing and removes the hands instead. Commands still waiting on one of them
    // then finish, since they watch its shown flag.
    if (pic == 3) {
      for (ScriptHand& h : m_Hand) h = ScriptHand{};
      return true;
    }
    if (pic < 1 || pic > kScriptHandPictureMax) return Bad(c, "hand pictures are 1, 2 and 4");
    int k = 0;
    while (k < kScriptHands && m_Hand[k].shown) ++k;
    if (k == kScriptHands) return Bad(c, "ten hands are shown already");
    // Picture 2 stays, so its command ends at once; the others get 60 frames and the command waits
    // for them to go.
    m_Hand[k] = ScriptHand{1, c.arg[0], c.arg[1], pic, pic == 2 ? -1 : kHandFrames};
    // Hand 4 stores 6, and the wait below takes 2 off again. Starting at 2 keeps hand 0 apart from
    // the first-frame value 1.
    c.started = static_cast<uint8_t>(2 + k);  // which hand this command waits for
    return pic == 2;
  }
  return !m_Hand[c.started - 2].shown;
}

bool CScriptManager::CmdClickArea(const _SCRIPTCOMMAND& c) {
  const char* text = m_Data && c.text > 0 && c.text <= m_Data->textCount ? m_Data->text[c.text] : "";
  int l = 0, t = 0, r = 0, b = 0;
  // Parsed into locals first, so a malformed text leaves the previous click area in place. Four
  // numbers are enough for a match; a missing last semicolon is not noticed.
  if (std::sscanf(text, "%d;%d;%d;%d;", &l, &t, &r, &b) != 4) return Bad(c, "the click area's text is not l;t;r;b;");
  m_Click[0] = l;
  m_Click[1] = t;
  m_Click[2] = r;
  m_Click[3] = b;
  m_Click[4] = c.arg[0];
  return true;
}

bool CScriptManager::CmdLife(const _SCRIPTCOMMAND& c) {
  const int s = UnitSlot(c.arg[0]);
  _BATTLEUNIT& b = g_UnitCtrl->m_Unit[s];
  if (b.action == 10) return true;  // already falling
  // With 80 of 100 life, +50 gives 100 and -200 gives 0. The inner max keeps the upper bound from
  // going below 0, which std::clamp does not allow.
  b.hp = CUnitCtrl::ClampLife(std::clamp(b.hp + c.arg[1], 0, std::max<int>(0, b.maxHp)));
  // Life brought to nothing falls as after a hit.
  if (b.hp <= 0) g_UnitCtrl->MarkDying(s);
  return true;
}

// Works in two steps: the first call fells what is left of the current wave, later calls wait for
// those slots to empty and then start the wanted wave. g_CurTurn is read anew each time, so it
// must not change in between.
bool CScriptManager::CmdNextWave(_SCRIPTCOMMAND& c) {
  if (m_Lobby || !g_UnitCtrl) return true;
  const int wave = c.arg[0];
  if (c.started == 1) {
    c.started = 2;
    // Only a strictly later wave passes: at wave 1 of 4 (g_EndTurn 4) that is 2 or 3.
    if (wave < 0 || wave >= g_EndTurn || wave <= g_CurTurn) return Bad(c, "the next wave is not a later wave");
    const int w = std::clamp(g_CurTurn, 0, kWaveCount - 1);
    for (int i = 0; i < g_TurnEnemyUnitSlotCnt[w]; ++i) {
      const int s = g_TurnEnemyUnitSlot[w][i];
      _BATTLEUNIT& b = g_UnitCtrl->m_Unit[s];
      // Empty slots have nothing to fell, and units already falling must not be marked a second
      // time.
      if (b.id == -1 || b.action == 10) continue;
      b.hp = 0;
      g_UnitCtrl->MarkDying(s);
    }
    return false;
  }
  const int w = std::clamp(g_CurTurn, 0, kWaveCount - 1);
  for (int i = 0; i < g_TurnEnemyUnitSlotCnt[w]; ++i)
    if (g_UnitCtrl->m_Unit[g_TurnEnemyUnitSlot[w][i]].id != -1) return false;
  g_BattleEngine.ScriptNextWave(wave);
  return true;
}

bool CScriptManager::CmdMessage(_SCRIPTCOMMAND& c) {
  if (c.started == 1) {
    c.started = 2;
    if (c.arg[0] < 1 || c.arg[0] > kScriptMessageMax) return Bad(c, "message pictures are 1..20");
    m_MsgPic = c.arg[0];
    m_MsgTime = 1;
    // Skipping is looked at only when the message starts; one already showing runs its full time.
    if (g_Skip) {
      m_MsgTime = 0;
      return true;
    }
  }
  // The time is advanced outside this method; here it is only compared with the 130 frames a
  // message lasts.
  if (m_MsgTime < kMessageFrames) return false;
  m_MsgTime = 0;
  m_MsgPic = 0;
  return true;
}

// Any value is stored as given; two pairs do more. Switch 0 set to 3 sends the battle a message,
// and switch 1 set to 1 ends the tutorial and saves that before the switches themselves are saved.
bool CScriptManager::CmdSwitch(const _SCRIPTCOMMAND& c) {
  const int i = c.arg[0], v = c.arg[1];
  if (i < 0 || i > 9) return Bad(c, "switches are 0..9");
  g_GameSwitch[i] = v;
  LOG_DEBUG("SCRIPT", "switch %d = %d, program frame %d", i, v, g_FrameNumber);
  if (i == 0 && v == 3 && !m_Lobby) g_BattleEngine.Message(10020, 0, 0);
  if (i == 1 && v == 1) {
    g_Tutorial = 0;
    if (g_SaveCalls) g_SaveCalls->SaveTuto();
  }
  if (g_SaveCalls) g_SaveCalls->SaveGameSwitch();
  return true;
}

bool CScriptManager::CmdSaveBlock(const _SCRIPTCOMMAND& c) {
  const int i = c.arg[0];
  if (i < 0 || i >= kScriptSaveBlocks) return Bad(c, "save blocks are 0..6");
  // Setting a block writes its flag directly, while clearing goes through g_FileManager when there
  // is one. The bare flag is cleared here only without it.
  if (c.arg[1] != 0) {
    g_SaveBlock[i] = 1;
  } else if (g_FileManager) {
    g_FileManager->ClearSaveBlock(i);
  } else {
    g_SaveBlock[i] = 0;
  }
  return true;
}

bool CScriptManager::CmdScriptVariant(const _SCRIPTCOMMAND& c) {
  const int d = g_SelectLevel, page = g_CurPlayPage, stage = g_StageNum;
  // These limits are the table's index ranges: three levels, ten pages and stages 1 to 10. Stages
  // count from 1, so stage 4 is written at index 3.
  if (d < 0 || d > 2 || page < 0 || page > 9 || stage < 1 || stage > 10) return Bad(c, "no stage to mark");
  if (c.arg[0] < 0) return Bad(c, "script variants are 0 and up");
  g_ScriptIdxSlot[d][page][stage - 1] = c.arg[0];
  if (g_SaveCalls) g_SaveCalls->SaveScriptInfo();
  return true;
}
