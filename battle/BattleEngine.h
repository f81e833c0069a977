#pragma once
// The battle engine: the rule half of the battle screen. It owns the battle state code, the turn
// list and the 400-entry turn track, the action queue, the wave flow, the counters that gate a rule
// (banners, the result panel, waits) and the result figures. The screen calls Init once after the
// loading, Process once per frame before its own control table, forwards control presses to the
// calls below, and draws from the public fields; it never changes them itself.
//
// One frame of Process is the same whether a screen draws it or not, so a headless run (battlesim,
// tests) and a drawn run of the same cursor end with the same SnapshotBattle() hash. Presentation
// goes out through BattleView() (battle/BattleView.h).
#include <cstdint>

// Battle state codes (CBattleEngine::state).
enum BattleStateCode {
  BST_CHOOSE = 0,     // run the next queued action, or move the turn track
  BST_ATTACK = 1,     // a normal attack under way
  BST_FORMATION = 2,  // a formation move or a wave's walk-in under way
  BST_VICTORY = 3,    // victory banner
  BST_DEFEAT = 4,     // defeat banner; a touch leaves (Continue)
  BST_PICK = 5,       // manual play: waiting for the player to pick a target (PickTarget)
  BST_SKILL = 6,      // a skill under way
  BST_RESULT = 7,     // result panel with buttons 11/12/13
  BST_PVP_WAIT = 15,  // real-time match: waiting for the opponent
};

// What the screen does after a call or a frame (CBattleEngine::exitCode, and the value returned by
// ResultButton / Quit / Continue).
enum BattleExitCode {
  BEXIT_NONE = 0,        // stay in the battle
  BEXIT_LOBBY = 1,       // leave: SetProcess(1); g_PlayState is already set
  BEXIT_RESTART = 2,     // load the battle again: SetProcess(2); food already taken, party saved
  BEXIT_FOOD_POPUP = 3,  // not enough food: open the food popup (style 1, code 3, argument -1)
  BEXIT_REFUSED = 4,     // refused (tutorial: no quit / no automatic play); the screen shows its popup
};

// Action codes of the queue.
enum BattleActionCode {
  ACT_ATTACK = 1,
  ACT_FORMATION = 2,
  ACT_ACTIVE_SKILL = 8,  // skill slot 0
  ACT_SKILL_SLOT1 = 9,   // 9..13: skill slot code - 8
  ACT_DOT6 = 16,
  ACT_DOT7 = 17,
  ACT_REGENERATE = 18,
};

constexpr int kTrackSize = 400;
constexpr int kQueueSize = 100;
constexpr int kTurnListMax = 10;
// Icons at or past this position are waiting; below it the unit gets its turn.
constexpr int kTrackActionLine = 279;
// The part of the track that is drawn (and where death marks and turn-backs apply).
constexpr int kTrackShownMin = 270;
constexpr int kTrackShownMax = 530;
// Frames after which a battle with no winner ends as a defeat (a stalled or endless track).
constexpr int kBattleFrameLimit = 60 * 60 * 30;

struct TrackEntry {
  int16_t slot;
  int32_t pos;  // icon x in pixels; negative = consumed
};

struct QueueEntry {
  int32_t slot;
  int32_t code;  // BattleActionCode
};

// The figures of the result panel, computed once when the panel opens.
struct BattleResult {
  int stars = 0;                // 1..3 by generals lost; 0 = no result (defeat, quit, bad battle)
  int lost = 0;                 // player generals lost
  int expGain[5] = {};          // experience given to the general in place i (0 = absent)
  int levelBefore[5] = {};
  int levelAfter[5] = {};       // != levelBefore: the level-up mark
  int coins = 0;                // brass coins paid
  int userExp = 0;              // player experience paid (after the cap)
  int userLevelBefore = 0;
  int userLevelAfter = 0;
  int itemPaid = 0;             // item id put into the inventory, 0 none
  int capturePaid = 0;          // captured general id, 0 none
  int captureJailed = 0;        // 1: the capture refused and went to jail (the jail line shows)
  int unlocked = -1;            // g_ClearInfo index newly unlocked, -1 none
};

class CBattleEngine {
 public:
  // Empties everything (start values); ResetRulesState() calls it.
  void Reset();

  // --- calls of the screen ---

  // The rule half of the screen's Init, after SetUpBattle (or the battle loading): resets the
  // battle-under-way values, counts the player units present, g_CurTurn 0, g_EndTurn, builds the
  // turn list and track of the first wave. A battle without enemies does not start: the content
  // error is logged, the food is given back and exitCode becomes BEXIT_LOBBY (returns false).
  bool Init();
  // One rules frame (the screen calls it once per frame after its popups, before its controls):
  // the last-kill timer, the round banner, the victory banner growth and its auto-continue, the
  // wave outcome, the hit flash, the step of the current state, the result panel animation. Does
  // nothing while paused or after exitCode is set.
  void Process();

  // Control 16 (manual play, state BST_PICK): attack `slot` (an entry of pickList). 1 taken.
  int PickTarget(int slot);
  // Control 0: speed 1 -> 2 -> 1 (options saved).
  void ToggleSpeed();
  // Control 1: automatic play on/off; BEXIT_REFUSED in the tutorial. Switching on while waiting for
  // a target attacks at once.
  int ToggleAuto();
  // Controls 2 / 14: pause and resume (Process then does nothing; the screen keeps its controls).
  void SetPaused(bool paused);
  // Controls 8..10: formation change to saved formation k (0..2). 1 accepted.
  int RequestFormation(int saved);
  // A touch on the victory banner (state 3) or the defeat banner (state 4); the banner's own
  // auto-continue calls it too. Victory of a stage opens the result panel (state 7) and pays the
  // result; defeat leaves (BEXIT_LOBBY). Returns exitCode.
  int Continue();
  // Result buttons 11 next stage, 12 lobby, 13 retry (state 7 only). Next and retry reload the stage
  // file and check food: below the cost -> BEXIT_FOOD_POPUP (g_SkipResult cleared, nothing else);
  // else the cost is taken, the party saved and BEXIT_RESTART; next after the tenth stage of a page
  // -> BEXIT_LOBBY with g_PlayState 100. 12 -> BEXIT_LOBBY with g_PlayState 100 + kind.
  int ResultButton(int id);
  // The result panel's auto-continue box: toggles g_SkipResult (not in the tutorial).
  void ToggleSkipResult();
  // Control 15: quit (BEXIT_REFUSED in the tutorial); sets g_PlayState, BEXIT_LOBBY.
  int Quit();
  // A combo touch on the field while a player strike runs (manual play).
  void ComboTouch();

  // --- manual play and the script's calls (BattleManual.cpp)
  // Controls 3..7: the active skill of party place `place` (the acting unit only, manual play, not
  // sealed, ready). A skill that reaches the unit itself, or five targets, or any side but allies
  // and opponents, is used at once; an ally or opponent skill waits for the pick. 1 taken.
  int UseSkillButton(int place);
  // A touch on unit `slot` while the player picks (state BST_PICK): a pending ally or opponent skill
  // is used on it, otherwise the acting unit attacks it. The script hears the manual action. 1 taken.
  int PickUnit(int slot);
  // Whether the skill button of party place `place` can be pressed now (message 10022).
  bool SkillButtonEnabled(int place) const;
  // Battle messages from the script and the screen: 10001 victory, 10017 set state a (a = 1 with
  // b = 1 also starts the hit flash; a = 6 runs the active skill of slot b), 10020 the tutorial
  // reward, 10022 the skill button query. Returns the answer (10022) or 0.
  int Message(int code, int a, int b);
  // The script's attack of `attacker` on `target` (state BST_ATTACK). 1 started.
  int ScriptAttack(int attacker, int target);
  // The script's next wave: `wave` becomes the current wave and walks in, its outcome consumed.
  void ScriptNextWave(int wave);
  // The script stopped the battle at a player's turn; the turn's end counts g_UserTurn up.
  int turnHeld = 0;

  // Whether control `id` (0..15) is usable now (result panel: only its buttons).
  bool ControlEnabled(int id) const;
  // Whether a unit in the track's slot is still on the field (alive or dying).
  bool InBattle(int slot) const;

  // --- what the screen reads to draw (never written by the screen) ---
  int state = BST_CHOOSE;
  int exitCode = BEXIT_NONE;
  int paused = 0;
  int frames = 0;  // rules frames since Init

  TrackEntry track[kTrackSize] = {};
  int trackLen = 0;
  int turnList[kTurnListMax] = {};
  float turnListPos[kTurnListMax] = {};
  int turnListCnt = 0;
  QueueEntry queue[kQueueSize] = {};
  int queueLen = 0;
  int queuePos = 0;
  int turns = 0;  // turns given since Init (all waves)

  int pickList[5] = {};  // manual play: the targets the player may pick
  int pickCnt = 0;

  int playerStart = 0;    // player units present at the start
  int waveStartWait = 0;  // the 60-frame wait after a wave-start skill
  int roundBannerPending = 0;
  int hitFlash = 0;       // 0..10
  int victoryWidth = 0;   // victory banner growth
  float victoryScale = 0.f;
  int victoryFullTime = 0;  // frames since the banner is full (auto-continue at 60)
  int panelX = -480;        // result panel slide
  int rewardAlpha = 0;      // 0..255
  int barShown[5] = {};     // experience shown on each bar (reaches result.expGain)
  int barsFullTime = 0;     // frames since the bars are full (auto-continue at 60 with g_SkipResult)
  int defeatSoundDone = 0;
  int roundBannerLeft = 0;  // frames the round banner still holds the track
  BattleResult result;

  // The skill under way (state BST_SKILL); g_SkillState holds the active's step 1..4.
  int skillUser = -1;      // slot using it, -1 none
  int skillSlot = 0;       // its skill slot (0 active)
  int skillFade = 0;       // darkening of the field, 0..255
  int skillBannerStep = 0; // the skill banner's slide, 0..5
  int skillBannerX = 0;    // the banner's panel offset: +-10 per frame up to +-50 (+ player side)
  int skillEffect = 0;     // the active's effect id
  int skillFrame = 0;      // its frame, and the ticks that frame has shown
  int skillTick = 0;

  // Group skills: the entry of g_GroupSkill that is checked next and its announcement.
  int groupBlock = 0;
  int groupEntry = 0;
  int groupNoMore = 0;     // nothing more to announce until the next wave
  int groupActive = 0;     // an announcement is under way (holds the turn track)
  int groupStep = 0;       // 1..119
  int groupFlash = 0;      // 120 down to 0
  int groupDark = 0;       // 0..120
  int groupBarX[4] = {};   // the banner pieces' x
  int groupMembers[kTurnListMax] = {};  // units that received the group skill
  int groupMemberCnt = 0;

  // --- rule steps (public for tests and the simulator; the screen does not call them) ---
  // The turn list and a fresh track for the current wave.
  void TurnInit();
  // The next wave: a fresh track, its enemies walk in, state 2.
  void SetNextTurn();
  // One frame of the track (state 0 with an empty queue).
  void TurnCtrl();
  // Runs the queue's next entry: 0 when the queue is empty (it is then reset), 1 otherwise.
  int UnitQueControl();
  // Appends an action; a full queue is compacted first, and refuses (0, logged) when still full.
  int PushAction(int slot, int code);
  // Victory (3) pays the rewards; defeat (4) ends the battle; other codes only set the state.
  void SetResult(int newState);
  // One frame of every unit's animation, strikes and deaths.
  void UpdateUnits();
  // A unit is busy while it acts or has an action requested; 1 when any unit is.
  bool AnyBusy() const;
  // Starts skill slot `skill` of `slot` (state BST_SKILL).
  void SetSkill(int slot, int skill);
  // One frame of the skill under way: the active's fade, strike, effect and resolution, then the
  // wait for every unit to settle. Returns 1 while it runs.
  int SkillProcess();
  // Wave-start passives of one unit (the first listed that has any): 1 when queued.
  int WaveStartSkills();
  // The passives (queued beside the turn's action) and the active (in place of it) a turn fires;
  // true when the active was queued.
  bool TurnSkills(int slot);
  // Group skills: the check of the next entry and one frame of its announcement. 1 while one holds
  // the turn track.
  int CheckShowGroupSkill();
  void ProcessGroupSkill();

  // --- internal state (in the snapshot where it decides the battle) ---
  int gauge[kTurnListMax] = {};  // turn gauges, kept so a used-up track continues the same sequence
  int team[5] = {};              // the owned generals of the places (for the experience)
  int pendingFormation = -1;     // saved formation (0..2) waiting to be taken, -1 none
  int queueStep = 0;             // progress of the entry under way (ticks and waits)
  int resultOpened = 0;

 private:
  void SetState(int newState);
  void TakeTurn(int slot);
  void BuildTrack();
  bool TrackHasTurns() const;
  void WaveOutcome();
  void CheckSides();
  void DeliverHit(int slot);
  void HitEnded(int slot);
  void DeathEnded(int slot);
  void BeginSkillEffect();
  void SkillEffectFrameStarts();
  void StartFormationMove();
  void OpenResult();
  void PayRewards();
  void PayResult();
  void UnlockNext();
  void ResultPanelStep();
  int ExitTo(int code);
};

extern CBattleEngine g_BattleEngine;

// The stage battle file of a difficulty (0..2), page (0..5) and stage (1..10).
void MakeStageFilePath(char* out, int size, int difficulty, int page, int stage);
