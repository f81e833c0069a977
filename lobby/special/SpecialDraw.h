#pragma once
// Drawing pieces the special-battle windows share: their framed panel, texts, the ticket line and
// the start checks of a special battle.

// A window panel with its title bar; the title centred on top.
void DrawSpecialPanel(int x, int y, int w, int h, const char* title);
// A text (align 0 left, 1 centre, 2 right) in the given size and colour.
void SpecialText(const char* text, int x, int y, int size, int align, int r, int g, int b);
// "입장권 N/MAX" at (x, y), right-aligned.
void DrawTickets(int tickets, int max, int x, int y);
// The name of unit `id` from the unit table ("?" when unknown).
const char* SpecialUnitName(int id);
// A row box for a general or an opponent.
void DrawSpecialRow(int x, int y, int w, int h, bool lit);

// Loads the battle file into the battle definition and starts the battle of `kind` (the loading
// screen follows). False (logged) when the file holds no enemies.
bool StartSpecialBattle(int kind, const char* path);
