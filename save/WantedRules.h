#pragma once
// The wanted hunt without a screen: which regions and targets are open (from the stage progress),
// the search that spends a ticket and draws its event, what each event gives, and recruiting a
// target after five catches. Every step decides and saves at once.

constexpr int kWantedRegions = 6;
constexpr int kWantedTargets = 2;
constexpr int kWantedDailyTickets = 5;
constexpr int kWantedCatchesToRecruit = 5;

// The two wanted generals of each region (unit numbers).
extern const int g_WantedList[kWantedRegions * kWantedTargets];

// Search events; 0 is none.
enum WantedEvent {
  kWantedNone = 0,
  kWantedFound = 1,     // the target himself: a battle
  kWantedFood = 2,      // +10 food
  kWantedTreasure = 3,  // +1 gold coin
  kWantedRumour = 6,    // -10 popularity
  kWantedFunds = 8,     // +1000 brass
};

// A region r may be chosen once world r's first easy stage is open; its second target needs the
// first normal stage of that world open too.
bool WantedRegionOpen(int region);
bool WantedTargetOpen(int region, int target);
// The target's unit number, or -1 for a region or target out of range.
int WantedUnit(int region, int target);
// The catches of a target (0 out of range), and whether they are enough to recruit it.
int WantedCatches(int region, int target);
bool WantedCanRecruit(int region, int target);

// Spends a ticket (saving the tickets) and draws the event, each of the five with chance 1/5.
// kWantedNone when no ticket is left.
int SearchWanted();
// The picture "event/N" shown for an event, -1 for none.
int WantedEventPicture(int event);
// The notice that announces an event and the one that tells what it gave (nullptr for none).
const char* WantedEventNotice(int event);
const char* WantedEventResult(int event);
// Gives a reward event's effect and saves what it changed; false for the battle or a bad event.
bool ApplyWantedEvent(int event);

// Counts a catch of a won wanted battle and saves it; false (nothing changes) out of range.
bool CountWantedCatch(int region, int target);
// Recruits a target with five catches or more: five catches are spent and the general joins at
// its default grade; the party and the catches are saved. The unit number, or -1 when refused
// (too few catches, out of range, no room in the roster).
int RecruitWanted(int region, int target);
