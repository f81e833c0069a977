#pragma once
// The "option" file of the writable folder: six 32-bit little-endian numbers, in order
// notifications, music, sound effects, vibration (1 on, 0 off), the battle speed and automatic
// battle (1 on). The screens own the switches; they hand them over in this struct.
#include <string>

struct OptionValues {
  int push = 1;
  int music = 1;
  int effects = 1;
  int vibrate = 1;
  int speed = 1;
  int autoMode = 0;
};

extern int g_PushOn;     // notifications
// The battle speed (g_SpeedMode) and automatic battle (g_AutoMode) are battle state (battle/BattleGlobals.h).

// Replaces the file atomically; false (old file kept) when any step fails.
bool SaveOptionFile(const std::string& dir, const OptionValues& v);
// The four switches are turned on first; a missing or damaged file changes nothing else. Speed is
// taken only when it is 1 or 2, automatic battle is on only when it reads 1. False when the file
// was missing or damaged.
bool LoadOptionFile(const std::string& dir, OptionValues* v);
