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

// ---- the battle popup (BattlePopup.cpp)
void CreateBattlePop(CLobby& lobby);
void FreeBattlePop(CLobby& lobby);
void DrawBattlePop(CLobby& lobby);
// Button 319: the start checks in order; a refusal changes nothing.
void StartStageBattle(CLobby& lobby);
// The first two start checks: a roster or a bag over its limit refuses with its notice (true).
bool RosterOrBagOverLimit(CLobby& lobby);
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
