#pragma once
// The hotel's picture: the rows in their scrolling box with the costs and the free summon's
// countdown, and the result screen of a draw.
class CLobby;
struct HotelState;

// How far the rows are scrolled (0 .. 324).
int HotelScrollOffset(CLobby& lobby);
void DrawHotel(CLobby& lobby, const HotelState& s);
// The result screen of a draw over whatever was drawn before it.
void DrawGetChaResult(const HotelState& s);
