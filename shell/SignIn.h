#pragma once
// The platform sign-in's answer: the account id and nickname the host reports once it is signed in.
#include <string_view>

extern char g_GoogleId[100];
extern char g_GoogleNick[100];

// Native callback: copies both (at most 99 bytes each, cut at a character boundary), makes the
// nickname the player's, creates the account-server client when start-up has not yet, and queues
// the game list and the account registration. The id works as a credential: logs show it masked.
void Native_SendGooglInfo(std::string_view id, std::string_view nickname);
