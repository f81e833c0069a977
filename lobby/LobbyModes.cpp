// The lobby's screen tables: every mode and every overlay window, one row each.
#include "lobby/LobbyScreen.h"
#include "lobby/attend/Attend.h"
#include "lobby/bossraid/BossRaidWindow.h"
#include "lobby/collection/Collection.h"
#include "lobby/command/CommandCenter.h"
#include "lobby/country/SelectCountry.h"
#include "lobby/emperor/EmperorBoard.h"
#include "lobby/formation/FormationScreen.h"
#include "lobby/friends/Friends.h"
#include "lobby/hotel/Hotel.h"
#include "lobby/jail/Jail.h"
#include "lobby/mail/Mail.h"
#include "lobby/missions/Missions.h"
#include "lobby/newgeneral/NewGeneral.h"
#include "lobby/onevsone/OneVsOneWindow.h"
#include "lobby/options/Options.h"
#include "lobby/pvp/PvpWindow.h"
#include "lobby/seize/SeizeWindow.h"
#include "lobby/shop/Shop.h"
#include "lobby/special/SpecialBattles.h"
#include "lobby/stagemap/StageMap.h"
#include "lobby/town/Town.h"
#include "lobby/townoffice/TownOffice.h"
#include "lobby/training/Training.h"
#include "lobby/wanted/WantedHunt.h"

namespace {
// Each entry points to a row defined in that screen's own folder, so this table decides only which
// rows can be found, and a mode left out here cannot be looked up by number.
const LobbyScreen* const kModes[] = {
    &kTownScreen,     &kBattleReadyScreen, &kHotelScreen,      &kCommandCenterScreen, &kShopScreen,
    &kTrainingScreen, &kJailScreen,        &kNewGeneralScreen, &kFormationScreen,     &kCountryScreen,
    &kAttendScreen,
};
// Windows that live inside another overlay are listed here too, such as kBossRaidWindow with
// parent 104, because FindLobbyOverlay searches this one flat table.
const LobbyScreen* const kOverlays[] = {
    &kTownOfficeScreen, &kSpecialBattlesScreen, &kMailScreen,   &kOptionsScreen, &kAchievementsScreen,
    &kCollectionScreen, &kFriendsScreen,        &kPvpWindow,    &kSeizeWindow,   &kEmperorWindow,
    &kOneVsOneWindow,   &kBossRaidWindow,       &kWantedWindow, &kWantedMapWindow,
};
constexpr int kModeCount = sizeof kModes / sizeof kModes[0];
constexpr int kOverlayCount = sizeof kOverlays / sizeof kOverlays[0];
// Joins both tables into one array. The array is static so that the returned pointer outlives the
// call. The eleven modes fill indices 0 to 10, and the first overlay lands at 11.
const LobbyScreen* const* AllRows() {
  static const LobbyScreen* rows[kModeCount + kOverlayCount];
  for (int i = 0; i < kModeCount; ++i) rows[i] = kModes[i];
  for (int i = 0; i < kOverlayCount; ++i) rows[kModeCount + i] = kOverlays[i];
  return rows;
}
}  // namespace

// A linear search in which the first match wins, so numbers must be unique within the mode table.
// Overlays are searched separately and do not clash with them.
const LobbyScreen* FindLobbyMode(int mode) {
  for (const LobbyScreen* row : kModes)
    if (row->number == mode) return row;
  return nullptr;
}

const LobbyScreen* FindLobbyOverlay(int number) {
  for (const LobbyScreen* row : kOverlays)
    if (row->number == number) return row;
  return nullptr;
}

const LobbyScreen* const* LobbyScreens(int* count) {
  // The array is filled on the first call only, and later calls return the same pointer. A caller
  // that does not need the size may pass null for count.
  static const LobbyScreen* const* rows = AllRows();
  if (count) *count = kModeCount + kOverlayCount;
  return rows;
}
