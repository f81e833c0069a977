#pragma once
// Where the battle screen puts its controls and panels (screen pixels) and which sheets they use.

// Sheets the battle loading fills.
constexpr int kUiSheet = 6;           // "battleui/ui"
constexpr int kResultSheet = 7;       // "result/result"
constexpr int kPauseSheet = 8;        // "pause/pause"
constexpr int kSkillIconSheet = 10;   // 10 + place: the party's skill icons
constexpr int kFormationSheet = 15;   // 15 + saved formation: its picture
constexpr int kBuffIconSheet = 210;
constexpr int kRingPlayerReady = 215; // acting player unit, skill usable
constexpr int kRingEnemy = 216;       // a unit the player may pick
constexpr int kRingPlayer = 217;      // acting player unit
constexpr int kReadySprite = 219;
constexpr int kTargetMarkSprite = 214;
// Square faces the title loading puts in slots 220 + unit table index.
constexpr int kFaceSheetFirst = 220;

// Frames of "battleui/ui".
enum {
  UI_SPEED_1 = 1,
  UI_SPEED_2 = 2,
  UI_AUTO_ON = 3,
  UI_AUTO_OFF = 4,
  UI_PAUSE = 5,
  UI_NEXT = 11,
  UI_LOBBY = 12,
  UI_RETRY = 13,
};
// Frames of "result/result".
enum {
  RES_PANEL = 0,
  RES_WIN = 1,
  RES_LOSE = 2,
  RES_STAR = 4,
  RES_BAR_EMPTY = 5,
  RES_BAR_FULL = 6,
  RES_SLOT = 7,
  RES_LEVEL_UP = 8,
  RES_SKIP_OFF = 9,
  RES_SKIP_ON = 10,
  RES_COIN = 11,
};
constexpr int kResultFrames = 12;
constexpr int kResultBarWidth = 84;

// Controls.
constexpr int kTopButtonY = 30;
constexpr int kSpeedX = 640, kAutoX = 704, kPauseX = 768;
constexpr int kSkillX0 = 50, kSkillStep = 80, kSkillY = 431;
constexpr int kFaceX0 = 24, kFaceY = 414;
constexpr int kFormationX0 = 500, kFormationStep = 110, kFormationY = 434;
constexpr int kResumeX = 400, kResumeY = 225, kQuitY = 290;
// The result panel at rest, and its buttons below it (they slide in with it).
constexpr int kPanelX = 400, kPanelY = 215;
constexpr int kResultButtonY = 428;
constexpr int kLobbyX = 260, kRetryX = 410, kNextX = 560;
constexpr int kSkipBoxX = 708;

// HUD.
constexpr int kHudFrameX = 268, kHudFrameY = 33;
constexpr int kActingFaceX = 272, kActingFaceY = 35;
constexpr int kTrackClipX = 230, kTrackClipY = 10, kTrackClipW = 386, kTrackClipH = 50;
constexpr int kTrackIconY = 35;
constexpr int kRoundMarkX0 = 170, kRoundMarkStep = 23, kRoundMarkY = 28, kRoundMarksMax = 10;
constexpr int kTitleX = 18, kTitleY = 36, kTitleSize = 16;
