#pragma once
// The option window (button 111): notifications, music, sound effects and vibration, obeyed at
// once and saved in "option" when the window closes.
struct LobbyScreen;

extern const LobbyScreen kOptionsScreen;

// A touch on the first tab's switches: sets the switch whose on or off area holds (x, y); false
// when the point is on none.
bool SetOptionSwitch(int x, int y);
