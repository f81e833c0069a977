#pragma once
// Battle preparation: the team by battle kind, the unit controller, the map, the battle script path,
// and placing both sides into the battle slots. Rules only: the battle loading loads the pictures
// and sounds around these steps, and SetUpBattle runs them all at once for runs without a screen.

// Sound slot of the unit in battle slot s: kVoiceSlotFirst + s.
constexpr int kVoiceSlotFirst = 10;

// The general indices of the team this battle kind fights with (-1 = empty place): the seize party
// for seize battles, the three-general selection for 1 vs 1 (places 3 and 4 empty), else the party.
void GetBattleTeam(int team[5]);
// Map number of this battle: a real-time match draws 1..3; otherwise the definition's map, or 1..5
// when it is 0 (or outside 1..6). The number is written back into g_BattleInfo.
int ChooseBattleMap();
// The battle script of this battle kind ("" for kinds without a script). Computing it for the
// tutorial also sets g_PassStar and switches automatic battle off.
const char* MakeBattleScriptPath();
// The path computed by the last battle preparation.
const char* GetBattleScriptPath();
// Step 0 of the battle loading: clears the group skills, the round and the tutorial flag, fills the
// team, creates and clears the unit controller, picks the map and computes the script path.
void PrepareBattle(int team[5]);

// The player's team into slots 0..4 with abilities and sound slots.
void PlacePlayerTeam(const int team[5]);
// The enemies of every wave into slots 5 and up (g_TurnEnemyUnitSlot), with their sound slots.
void PlaceEnemyWaves();
// Seize battles: the lives carried from the last seize battle (-1 full, 0 removed, else current life).
void ApplySeizeLives(const int team[5]);
// The skill effects of this battle into the effect store (each read once for the program's life):
// the two every battle plays, the fixed battle pictures, each placed unit's active effect and the
// picture of every skill kind it carries. Pictures too when a screen draws.
void LoadBattleSkillEffects();
// Every unit of the player's places and the first wave returns to where it was placed.
void SetHomePositions();
// The whole preparation in the battle loading's order: PrepareBattle, the player's team, the carried
// seize lives, the waves (not in a real-time match), the group skills, home positions, the skill
// effects, the seize lives once more; then the rewards the battle offers, which the battle screen
// chooses as it starts.
void SetUpBattle(int team[5]);

// The campaign stage of a battle file's path "battledata/world<W>/<easy|normal|hard>/<S>.btl": fills
// the values still negative (difficulty 0..2, page W - 1, stage S); false when the path is not one.
bool StageOfPath(const char* path, int* difficulty, int* page, int* stage);
// Makes a stage the one being played, as the stage map does before a battle: difficulty, page and
// stage (clamped to 0..2, 0..5, 1..10 with a log line), the current stage index, and the stage opened.
void SelectStage(int difficulty, int page, int stage);
