#pragma once
// The town view (mode 0): the town picture with its buildings, the townspeople, the top bar and
// the user card, the popularity and its reward sheet.
struct LobbyScreen;
class Sprite;
class CLobby;

constexpr int kTownPeopleSlots = 8;

struct TownState {
  int people[kTownPeopleSlots] = {};   // 0 none, 6..16 a figure, 17 a talking figure
  int counter[kTownPeopleSlots] = {};  // per-slot frame counters
  int peopleBarOffset = -240;          // the citizen-request bar, -240 hidden
  bool rewardSheet = false;            // the popularity reward sheet is shown until a touch
  bool waiting = false;                // the waiting veil: the next touch only clears it
  bool eventImage = false;             // the event picture: the next touch only clears it
  int topBarDy = 0;                    // where the top bar's "+" buttons stand now
  bool requestBanner = false;          // a citizen's request is told until the next touch
  Sprite* requestPicture = nullptr;    // the accepted request's picture until its touch
  int requestButtonsAt = 1;            // the bar offset its buttons were last placed at
};

extern const LobbyScreen kTownScreen;

// Creates the town's buttons in the lobby's control table.
void CreateTownButtons(CLobby& lobby);
// The townspeople: one step a frame, and their draw.
void ObjectProcess(TownState& town);
void ObjectDraw(const TownState& town);
// A new random figure (or none) for a slot, or a new walk for slot 6.
void MakeRandom(TownState& town, int slot);
// The popularity reward sheet; the row of the tier just paid flashes (0: none).
void DrawPeopleReward(int tier);
// The videos' buttons with their cool-downs.
void DrawVideoButtons(CLobby& lobby);
