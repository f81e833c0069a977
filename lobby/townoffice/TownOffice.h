#pragma once
// The town office (button 103): six building tiles in two rows of three, each with its job's
// start button, its upgrade button and a tap on the finished tile to collect. A running patrol can
// be sent into its battle from its tile: the battle popup opens over the office.
struct LobbyScreen;

namespace townoffice_ids {
constexpr int kUpgradeFirst = 434;   // 434 + building
constexpr int kStartFirst = 440;     // 440 + building
constexpr int kPatrolBattle = 701;   // on the patrol's tile while it runs: its battle popup
constexpr int kCodeUpgradeFirst = 34;  // the upgrade question: 34 + building
constexpr int kSheetSlot = 53;       // "inwork/inwork"
constexpr int kUpgradedSlot = 54;    // "inwork/mg_1": the pictures from level 4
// Frames of the office's sheet.
constexpr int kFrameBackdrop = 78;
constexpr int kFrameUpgrade = 13;  // 13 + 2 * building; the start button is the next frame
constexpr int kFrameWorking = 62, kFrameFinished = 63;
constexpr int kFrameGeneralIcon = 85;  // the floating icon of a found general
}  // namespace townoffice_ids

// Tile j's left and top (row-major: three columns 252 apart from x 32, two rows 196 apart from
// y 90), its size, and the tile under a point (-1 none).
constexpr int kTileW = 235, kTileH = 146;
inline int TileLeft(int j) { return 32 + 252 * (j % 3); }
inline int TileTop(int j) { return 90 + 196 * (j / 3); }
int TownTileAt(int x, int y);

extern const LobbyScreen kTownOfficeScreen;
