#pragma once
// The jail's picture: the list on the right, the selected prisoner on the left, the effects.
class CLobby;
struct JailState;

void DrawJail(CLobby& lobby, const JailState& s);
