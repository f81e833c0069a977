#pragma once
// The emperor board's picture: the 24 squares with what each pays, the token, the die in its
// throw, the charge gauge, the dice held and the buttons; or the won general's result screen.
class CLobby;

void DrawEmperor(CLobby& lobby);
