#pragma once
// The small loads that every loading step is made of, through the picture loader (nothing is loaded
// in runs without a screen).
class Sprite;

// A sprite sheet and its frame list of the same name into a slot.
void LoadSheet(int slot, const char* name);
// Replaces a loose picture: unloads what `slot` held, then loads `name` into it.
void ReplaceImage(Sprite** slot, const char* name);
// `pattern` with n from first to last into images[0 ..].
void ReplaceImageRun(Sprite** images, const char* pattern, int first, int last);
// Unloads a loose picture and empties its place.
void DropImage(Sprite** slot);
