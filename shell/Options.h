#pragma once
// The option switches and the "option" file: start-up reads it, the option popup and the battle
// write it when a switch changes.

// Reads the file into the switches (music, effects, vibration, notifications, battle speed,
// automatic battle).
void LoadOption();
// Writes the switches; false when the file could not be replaced (the old one stays).
bool SaveOption();
