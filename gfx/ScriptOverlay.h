#pragma once
// What a running script shows alike over the battle and over the town: the fade of the whole
// screen, the dialogue window with the speaker's name and the typing line, and the pointer hands
// swinging over what they point at. Each screen adds its own parts (portraits, the skip box).
#include <cstddef>

class Graphics;

void DrawScriptFade(Graphics& g);
// The dialogue window along the bottom.
void DrawScriptDialogueWindow(Graphics& g);
// The speaker's name and the characters of the line typed so far, from `textX`, wrapped at
// `textWidth`. `laid` holds the line last laid out in the font's field (so that a line is laid
// out once): each screen keeps its own.
void DrawScriptDialogueLine(int textX, int textWidth, char* laid, size_t laidSize);
// Every shown hand. `place` may move a hand's point (true) or leave it out (false); without it a
// hand stands where the script put it.
using ScriptHandPlace = bool (*)(int* x, int* y);
void DrawScriptHands(Graphics& g, ScriptHandPlace place = nullptr);
