#pragma once
// The calls the battle screen makes into the engine, seen as inputs: a recording of them (and the
// rule-state hash after each) replays the battle exactly, through the same calls. Each engine call
// that a player causes opens a BattleInputScope on its first line; calls the engine makes to itself
// while a frame runs (the banner's auto-continue, the result panel's) are not inputs.
//
// A new call joins by adding a code below and one line at its top:
//     const BattleInputScope input(BIN_MY_CALL, argument);
#include <cstdint>

enum BattleInputCode {
  BIN_PICK_TARGET = 1,   // PickTarget(slot)
  BIN_SPEED = 2,         // ToggleSpeed()
  BIN_AUTO = 3,          // ToggleAuto()
  BIN_PAUSE = 4,         // SetPaused(1 pause, 0 resume)
  BIN_FORMATION = 5,     // RequestFormation(saved formation)
  BIN_CONTINUE = 6,      // Continue()
  BIN_RESULT_BUTTON = 7, // ResultButton(id)
  BIN_SKIP_RESULT = 8,   // ToggleSkipResult()
  BIN_QUIT = 9,          // Quit()
  BIN_COMBO = 10,        // ComboTouch()
  BIN_SKILL_BUTTON = 11, // UseSkillButton(place)
  BIN_PICK_UNIT = 12,    // PickUnit(slot): a target, or the ally or enemy of a skill
  BIN_SCRIPT_TOUCH = 13, // g_Script.TouchIn(x, y), argument x * 1024 + y
  BIN_SCRIPT_CONTROL = 14, // g_Script.CheckUICtrl(control): a press under the script's gate
  BIN_SCRIPT_SKIP = 15,  // ToggleScriptSkip(): the dialogue's skip box
  BIN_CODE_COUNT
};

// The call's name in records and messages ("?" for an unknown code).
const char* BattleInputName(int code);
// The code of a name, -1 when unknown.
int BattleInputCodeOf(const char* name);

struct BattleInput {
  int frame = 0;   // engine frames run before the call
  int turns = 0;   // turns given before the call
  int state = 0;   // battle state code before the call
  int attackTime = 0;  // g_AttackTime before the call (where a combo touch fell in the strike)
  int code = 0;
  int arg = 0;
  uint64_t hash = 0;  // SnapshotBattle().Hash() after the call
  int64_t script = -1;  // g_Script.Position() before the call
};

class IBattleInputSink {
 public:
  virtual ~IBattleInputSink() = default;
  // A player's call has returned.
  virtual void Input(const BattleInput& input) = 0;
  // A rules frame is about to run (`frame` frames ran before it): a replay makes its calls here.
  virtual void FrameStarts(int frame) = 0;
};

// nullptr: nothing is recorded (the normal game).
void SetBattleInputSink(IBattleInputSink* sink);
IBattleInputSink* BattleInputSink();

class BattleInputScope {
 public:
  BattleInputScope(int code, int arg);
  ~BattleInputScope();
  BattleInputScope(const BattleInputScope&) = delete;
  BattleInputScope& operator=(const BattleInputScope&) = delete;

 private:
  BattleInput input_;
  bool counted_ = false;  // this call counts in the nesting
  bool active_ = false;   // the outermost player call: it is recorded
};

// Opened by the engine's frame: gives the sink its frame start, then marks the calls made while
// the frame runs as the engine's own.
class BattleFrameScope {
 public:
  explicit BattleFrameScope(int frame);
  ~BattleFrameScope();
  BattleFrameScope(const BattleFrameScope&) = delete;
  BattleFrameScope& operator=(const BattleFrameScope&) = delete;
};
