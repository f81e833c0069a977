#pragma once
// The stage map (mode 100): six worlds of ten stages on three difficulties, the stage's detail
// panel, the battle popup with the party and the formation deck, the start checks, the star chests
// and the announcements of newly opened worlds and difficulties.
struct LobbyScreen;
class CLobby;
class Sprite;

constexpr int kStageWorlds = 6;
constexpr int kStagesPerWorld = 10;
constexpr int kStageDifficulties = 3;
constexpr int kCampaignSheet = 470;  // "stage/campaign": shortcut button, chests, empty star

struct StageMapState {
  Sprite* map = nullptr;          // "stage/s<world>_<difficulty>"
  Sprite* back = nullptr;         // "stage/back"
  Sprite* complete = nullptr;     // "achieve/achcomplete"
  Sprite* worldName = nullptr;    // "stagename/<world>"
  Sprite* win = nullptr;          // "battleui/ui_battle_scene_win", while an announcement waits
  int newest = -1;                // the stage marked as the newest open one, -1 none
  bool detail = false;            // the detail panel is up
  bool popup = false;             // the battle popup is up
  bool popupFromDetail = false;   // the back key then brings the detail panel back
  bool difficultyList = false;    // the difficulty list is open
  int chestState = 0;             // 0 none, 1 growing, 2 shrinking, 3 waiting for a touch
  int chestScale = 0;
  int chestK = 0;                 // 0..2: the 10-, 20- or 30-star chest
  int bannerState = 0;            // 0 none, 1 sliding in, 2 holding
  int bannerStep = 0;             // 0..30 while sliding; then the frames it has held
  int bannerAlpha = 255;
  bool bannerFades = false;       // a first visit's banner fades by itself
  int selectedRow = -1;           // the party row picked in the battle popup
};

extern const LobbyScreen kBattleReadyScreen;

// The stage index into the progress tables of the current difficulty and world.
int& StageClear(int difficulty, int world, int stage);
// Loads the battle definition of a stage of the current world and difficulty into g_BattleInfo.
void LoadStageBattleInfo(int stage);
// Redraws the map of the current world and difficulty: buttons, newest stage, star chests, banner.
void SetMapStage(CLobby& lobby);

// ---- the battle popup (BattlePopup.cpp, PopupArrange.cpp, StartChecks.cpp): shared by the stage
// map and the town office's patrol. The party list has one row per party place.
struct BattlePopState {
  bool open = false;
  int kind = 0;               // the battle it starts: BATTLE_STAGE or BATTLE_THIEF (the patrol)
  int selectedRow = -1;       // the party list's row, -1 none
  int selectedSlot = -1;      // the place on the formation picture, -1 none
  int order[5] = {0, 1, 2, 3, 4};  // the party place each row shows
  int downY = 0;              // where the finger went down in the list
  bool down = false;
  // Kept while the program runs, as the command center keeps its sort.
  int sortKey = 0;            // the chosen sort button 316..318, 0 none (place order)
  int sortAscending[3] = {1, 1, 1};  // each button's direction: every press reverses it
};
BattlePopState& BattlePop();

// The stage map's popup: the generic popup plus the map's own buttons disabled and re-enabled.
void CreateBattlePop(CLobby& lobby);
void FreeBattlePop(CLobby& lobby);
// The popup's controls for a battle kind, and their removal.
void OpenBattlePop(CLobby& lobby, int kind);
void CloseBattlePop(CLobby& lobby);
void DrawBattlePop(CLobby& lobby);
// Finger down (places on the formation picture; true when one was hit), release (the list's rows;
// the table still sees it), and the popup's buttons: sort 316..318, remove 690, the deck, start 319.
bool BattlePopTouch(CLobby& lobby, int x, int y);
void BattlePopRelease(CLobby& lobby, int x, int y);
bool BattlePopButton(CLobby& lobby, int id);
// A sort button becomes the chosen one (its direction reversed) and the rows follow it.
void SortBattlePop(CLobby& lobby, int id);
// Where party place i stands in the popup's formation picture.
void BattlePopPlace(int place, int* x, int* y);
// The checks every battle kind passes first: the roster and the item bag within their limits. A
// refusal is a notice and changes nothing.
bool BattleLimitsAllow(CLobby& lobby);
// Button 319: the start checks of the popup's kind in order; a refusal changes nothing.
void StartStageBattle(CLobby& lobby);
void StartPatrolBattle(CLobby& lobby);
// The party's combat power (the dead of a seize excluded by the caller).
int PartyCombatPower();

// ---- star chests and announcements (StarChests.cpp)
// Marks the chests of the current world and difficulty whose star sums are reached.
void MarkStarChests();
bool StarChestTouch(CLobby& lobby, int x, int y);
void StarChestProcess(CLobby& lobby);
void DrawStarChests(CLobby& lobby);
void DrawStarDialog(CLobby& lobby);
void DrawWorldBanner(CLobby& lobby);
