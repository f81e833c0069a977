#pragma once
// One row of the lobby's screen tables: what a mode (a full screen) or an overlay window (over the
// town) does when it opens, closes, runs a frame, draws, takes a finger, a button or a popup
// answer. A null entry does nothing (for the three answers: "not mine"). Adding a screen is a
// folder under lobby/ with its row and its state, and one line in LobbyModes.cpp.
class CLobby;

struct LobbyScreen {
  int number;         // mode number, or for an overlay the button that opens it
  const char* name;   // for the log
  const char* title;  // as the player reads it
  const char* music;  // played while it is open; nullptr keeps what plays
  int parent;         // a window inside an overlay: that overlay's number; otherwise 0
  void (*enter)(CLobby&);
  void (*leave)(CLobby&);
  void (*process)(CLobby&);
  void (*draw)(CLobby&);
  bool (*touch)(CLobby&, int x, int y);          // finger down; true when taken
  bool (*button)(CLobby&, int id);               // a click; true when handled
  bool (*popup)(CLobby&, int code, int value);   // a confirmed popup; true when handled
  // A mode's finger moves and releases (lists that tell a tap from a drag); true when taken.
  bool (*move)(CLobby&, int x, int y) = nullptr;
  bool (*release)(CLobby&, int x, int y) = nullptr;
  // The back key inside a mode: true when it closed one of the mode's own popups instead.
  bool (*back)(CLobby&) = nullptr;
};

// The row of a mode, or nullptr for a number that is no mode.
const LobbyScreen* FindLobbyMode(int mode);
// The row of an overlay or of a window inside one, or nullptr.
const LobbyScreen* FindLobbyOverlay(int number);
// Every row, for tests and the log: modes first, then overlays; count receives their number.
const LobbyScreen* const* LobbyScreens(int* count);
