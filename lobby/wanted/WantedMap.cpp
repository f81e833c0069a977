// The wanted hunt's region map: the ten cities of the region (as on the seize map), the tickets,
// the search of a city (a question, a ticket, 120 frames of searching, the event's notice and
// picture) and the event's effect: the wanted battle or a small gain or loss.
#include <cstdio>

#include "battle/BattleGlobals.h"
#include "battle/BattleState.h"
#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/seize/SeizeWindow.h"
#include "lobby/special/SpecialDraw.h"
#include "lobby/wanted/WantedHunt.h"
#include "platform/Log.h"
#include "save/Profile.h"
#include "save/WantedRules.h"

using namespace wanted_ids;

namespace {
constexpr const char* kNoTickets = "<R>  <R>        오늘은 더이상 현상범을 이용하실수 없습니다. ";

// A tab outside 0..kWantedRegions - 1, such as -1, counts as region 0, so the picture name, the
// battle path and the bar text agree on one valid region.
int Region() { return g_WantedTab >= 0 && g_WantedTab < kWantedRegions ? g_WantedTab : 0; }
int Target() { return g_SelectThief == 1 ? 1 : 0; }

// The pointer is cleared after the unload, so the calls from EnterMap, LeaveMap and ApplyEvent
// cannot unload one picture twice. pictureShown falls with it, which gives touches and buttons
// back to the map.
void DropPicture(WantedHuntState& s) {
  if (s.picture) Pictures().UnloadImage(s.picture);
  s.picture = nullptr;
  s.pictureShown = false;
}

// Starts with no search, city or event picture. The window's buttons are disabled, not destroyed;
// SetWantedTab, called from LeaveMap, enables again those that may answer.
void EnterMap(CLobby& lobby) {
  WantedHuntState& s = WantedHunt();
  s.search = 0;
  s.city = -1;
  DropPicture(s);
  Pictures().LoadSprite(kMapSlot, "stage/seize", "stage/seize1");
  char name[32];
  // Picture names count regions from 1: region 0 loads "stage/s1_1".
  std::snprintf(name, sizeof name, "stage/s%d_1", Region() + 1);
  s.regionMap = Pictures().LoadImage(name);
  CUICtrl* ui = lobby.Ctrl();
  // The window's own controls rest under the map.
  for (int id = kTabFirst; id <= kRecruit1; ++id) ui->SetEnable(id, 0);
  // City k has id 300 + k and image 4 + k, so city 9 is button 309 with image 13. MapButton turns
  // the id back into the city.
  for (int k = 0; k < kSeizeCities; ++k) {
    ui->Create(UI_BUTTON, kCityFirst + k, 400, 240, 0, 0);
    ui->SetImage(kCityFirst + k, kMapSlot, 4 + k);
  }
  LOG_DEBUG("WANTED", "map of region %d open for target %d", Region(), Target());
}

// Undoes EnterMap. recruit1Used is cleared before SetWantedTab reads it, so a visit to the map
// ends the rest of the second recruit button.
void LeaveMap(CLobby& lobby) {
  WantedHuntState& s = WantedHunt();
  CUICtrl* ui = lobby.Ctrl();
  for (int k = 0; k < kSeizeCities; ++k) ui->Destroy(kCityFirst + k);
  DropPicture(s);
  if (s.regionMap) Pictures().UnloadImage(s.regionMap);
  s.regionMap = nullptr;
  Pictures().UnloadSprite(kMapSlot);
  s.search = 0;
  s.recruit1Used = false;
  SetWantedTab(lobby, Region());
}

// MapPopup sets search to 1, so 119 calls bring it to 120 and the next one ends the search. The
// event was chosen before the wait; g_WantedState carries it from there to ApplyEvent.
void ProcessMap(CLobby& lobby) {
  WantedHuntState& s = WantedHunt();
  if (s.search <= 0) return;
  if (s.search < kSearchFrames) {
    ++s.search;
    return;
  }
  s.search = 0;
  const int picture = WantedEventPicture(g_WantedState);
  char name[16];
  std::snprintf(name, sizeof name, "event/%d", picture);
  // A negative number means an event without a picture. The pointer then stays null, and MapPopup
  // applies the event as soon as the notice is confirmed.
  s.picture = picture >= 0 ? Pictures().LoadImage(name) : nullptr;
  LOG_INFO("WANTED", "city %d searched: event %d frame %d", s.city + 1, g_WantedState, g_FrameNumber);
  const char* notice = WantedEventNotice(g_WantedState);
  if (notice) lobby.Notice(notice, kCodeEvent);
}

// The picture closes and the event takes effect: the battle, or the gain and its notice.
void ApplyEvent(CLobby& lobby) {
  WantedHuntState& s = WantedHunt();
  DropPicture(s);
  const int event = g_WantedState;
  if (event == kWantedFound) {
    char path[48];
    WantedBattlePath(Region(), Target(), path, sizeof path);
    // Once the battle starts, g_WantedState keeps kWantedFound and only the pictures are given
    // back. If it does not start, the event is dropped and the map can be searched again.
    if (StartSpecialBattle(BATTLE_WANTED, path)) {
      ReleaseWantedPictures();
      return;
    }
    g_WantedState = kWantedNone;
    return;
  }
  // This notice goes out without kCodeEvent, because that code would lead its confirmation into
  // the event branch of MapPopup again.
  if (ApplyWantedEvent(event)) lobby.Notice(WantedEventResult(event));
  g_WantedState = kWantedNone;
}

bool MapTouch(CLobby& lobby, int, int) {
  WantedHuntState& s = WantedHunt();
  if (s.search > 0) return true;  // a touch while searching does nothing
  if (s.pictureShown) {
    ApplyEvent(lobby);
    return true;
  }
  return false;
}

bool MapButton(CLobby& lobby, int id) {
  WantedHuntState& s = WantedHunt();
  // Back is swallowed here too, so the map cannot be closed by it during a search or under a
  // picture, before the event has taken effect.
  if (s.search > 0 || s.pictureShown) return true;
  if (id >= kCityFirst && id < kCityFirst + kSeizeCities) {
    if (g_WantedCnt <= 0) {
      lobby.Notice(kNoTickets);
      return true;
    }
    // The city is kept before the question is asked: the search starts later, in MapPopup, and
    // DrawMap places its marker by this value.
    s.city = id - kCityFirst;
    if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
    g_PopupCtrl->Create("<R>  <R>                     이 도시를 탐색하시겠습니까?<R>                     추적 횟수가 1 소모됩니다.",
                        255, 255, 255, 20, 1, kCodeSearch, s.city);
    return true;
  }
  if (id == lobby_ctrl::kBack) {
    g_WantedState = kWantedNone;
    return false;  // the map closes
  }
  return false;
}

bool MapPopup(CLobby& lobby, int code, int) {
  WantedHuntState& s = WantedHunt();
  if (code == kCodeSearch) {
    if (g_PopupCtrl) g_PopupCtrl->Destroy();
    // The event is drawn now and merely revealed after the wait. kWantedNone means no search took
    // place, so search stays 0 and the map remains idle.
    const int event = SearchWanted();
    if (event == kWantedNone) {
      lobby.Notice(kNoTickets);
      return true;
    }
    g_WantedState = event;
    s.search = 1;
    LOG_INFO("WANTED", "search of city %d started frame %d", s.city + 1, g_FrameNumber);
    return true;
  }
  if (code == kCodeEvent) {
    if (g_PopupCtrl) g_PopupCtrl->Destroy();
    s.pictureShown = true;
    // Without its picture the event takes effect at once.
    if (!s.picture) ApplyEvent(lobby);
    return true;
  }
  return false;
}

void DrawMap(CLobby& lobby) {
  if (!g_Grp) return;
  WantedHuntState& s = WantedHunt();
  lobby.DrawBaseBackGround(-1, 0);
  if (s.regionMap) g_Grp->DrawImage(s.regionMap, 400, 270, 0, 4);
  g_Grp->FillRectAlpha(0, 0, 800, 480, 20, 10, 0, 60);
  // Under the top bar: the region and its target, and the tickets (or the picture that says none
  // is left).
  g_Grp->FillRectAlpha(0, 50, 800, 40, 30, 15, 5, 190);
  char text[96];
  std::snprintf(text, sizeof text, "%s  ·  표적 %s", WantedRegionName(Region()), SpecialUnitName(WantedUnit(Region(), Target())));
  SpecialText(text, 20, 57, 18, 0, 255, 240, 200);
  if (g_WantedCnt > 0) {
    g_Grp->SpriteBlt(kSheetSlot, 21, 700, 70);
    std::snprintf(text, sizeof text, "추적 %02d/%d", g_WantedCnt, kWantedDailyTickets);
    SpecialText(text, 700, 58, 18, 1, 255, 240, 200);
  } else {
    g_Grp->SpriteBlt(kSheetSlot, 20, 670, 70);
  }
  CUICtrl* ui = lobby.Ctrl();
  for (int k = 0; k < kSeizeCities; ++k) ui->Draw(kCityFirst + k);
  if (s.search > 0 && s.city >= 0) {
    int x = 0, y = 0;
    SeizeCityCentre(s.city, &x, &y);
    // The marker changes every twelve frames: search 30 gives frame 2, image 15 at y - 52, and
    // search 40 gives frame 3, image 16 at y - 48.
    const int frame = s.search / 12;
    g_Grp->SpriteBlt(kSheetSlot, 15 + frame % 2, x, y - 52 + (frame % 2) * 4);
    SpecialText("탐색 중...", x, y + 34, 16, 1, 255, 240, 200);
  }
  // Drawn last, so that the dark layer covers the map, the bar and the cities beneath the picture.
  if (s.pictureShown && s.picture) {
    g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
    g_Grp->DrawImage(s.picture, 400, 240, 0, 4);
  }
}
}  // namespace

const LobbyScreen kWantedMapWindow = {kMapWindow, "wantedmap", "현상범 수색", nullptr, 382, EnterMap, LeaveMap,
                                      ProcessMap, DrawMap,     MapTouch,      MapButton, MapPopup};
