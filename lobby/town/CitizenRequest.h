#pragma once
// Citizen requests over the town: the talking townsperson, the banner with his request, the
// request bar that slides in from the left with its time limit, accept and refuse, the event
// picture whose touch carries the request out. What each answer does to the profile is decided in
// save/CitizenRequestRules; this part only shows it.
class CLobby;
struct TownState;

namespace request_ids {
constexpr int kCodeArrived = 31;   // "a request came in": its OK slides the bar in
constexpr int kDialogSlot = 372;   // "lobby/peopledialog": 0 the banner's box, 1 the bar, 2 the tab
constexpr int kTalkSlot = 373;     // "lobby/peopletalk": 0 the townsperson's picture, 1 the talk bubble
constexpr int kTalkingFigure = 17;  // the townsperson frame of a talker
}  // namespace request_ids

// Where the request bar stands at its offset (-240 hidden, 0 shown): its body, and the tab on its
// right edge that opens and closes it.
constexpr int kRequestBarLeft = 0, kRequestBarTop = 250, kRequestBarW = 240, kRequestBarH = 180;
constexpr int kRequestTabTop = 298, kRequestTabW = 40, kRequestTabH = 84;
constexpr int kRequestBarSlide = 32;  // pixels a frame

// Where a slot's talker answers a tap: within 45 pixels across and from 30 above to 80 below
// its place.
void TalkerPlace(int slot, int* x, int* y);

// Message 10023: a townsperson starts talking, unless a request is already under way.
void SetPeopeleQuest(CLobby& lobby);
// One frame: the talker stands in his slot, the bar slides and its buttons follow it, a request
// whose limit ran out on another screen ends, and an accepted request shows its picture again.
void ProcessCitizenRequest(CLobby& lobby);
// A finger over the town: the banner, the event picture, the talker, the bar's tab and body.
bool CitizenRequestTouch(CLobby& lobby, int x, int y);
// The bar's accept (101) and refuse (102); the timer's refusal comes as 102 too.
bool CitizenRequestButton(CLobby& lobby, int id);
// The OK of the "request came in" notice.
bool CitizenRequestPopup(CLobby& lobby, int code, int value);
// The talker over the townspeople, the bar, the banner and the event picture.
void DrawCitizenTalker(const TownState& town);
void DrawCitizenRequest(CLobby& lobby);
// Gives back the event picture (the lobby's end).
void FreeCitizenRequest(TownState& town);
