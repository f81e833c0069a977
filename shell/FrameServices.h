#pragma once
// The frame loop's steps for the host services and the account server, in the loop's order, and
// their share of the finger-down routing.

void FrameServicesStart();        // first of a frame: the banner hide re-send
void FrameServicesAccount();      // before the screen: the account client's requests and answers
void FrameServicesOverScreen();   // after the screen's draw: the open exchange popup
// After the popups, before the save queue: the banner reload.
void FrameServicesBeforeSaves();
// After the save queue: the spinner while a request waits, the pending full-screen banner (once no
// save step is pending) and the edit box.
void FrameServicesAfterSaves();
// True while the account error box is up: the save queue draws it in place of its own processing
// and waits behind it.
bool AccountErrorBoxUp();
void DrawAccountErrorBox();

// Finger down, before anything else: with a newer version on the server the touch opens the store
// page and ends the game. True when the touch was taken (no further touches are handled).
bool TouchVersionError();
// Finger down, after the network checks: while a request waits the touch is taken, and after a
// failure it sends the request again.
bool TouchAccountWaiting();

constexpr const char* kStoreUrl = "market://details?id=mossgate.warroll.stoneharbors";
