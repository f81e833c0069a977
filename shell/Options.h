#pragma once
// The option switches and the "option" file: start-up reads it, the option popup and the battle
// write it when a switch changes.

// Reads the file into the switches (music, effects, vibration, notifications, battle speed,
// automatic battle).
void LoadOption();
// Writes the switches (the one writer of the file, also behind core/ShellServices.h); false when the
// file could not be replaced (the old one stays). A run that keeps no saves writes nothing.
bool SaveOption();
