// The town's buttons: where each stands, and what a click on it opens.
#include "core/Presentation.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/town/CitizenRequest.h"
#include "lobby/town/Town.h"
#include "lobby/town/Videos.h"
#include "save/CloudTransfer.h"

namespace {
struct TownButton {
  int id;
  int x, y;
  int slot, frame;
};

// Buildings share the centre (400, 240): each frame holds its building at its place in the town.
constexpr TownButton kButtons[] = {
    {100, 647, 240, 19, 0},  {103, 272, 240, 19, 1},  {104, 272, 240, 19, 2},  {105, 400, 240, 19, 3},
    {106, 400, 240, 19, 4},  {107, 400, 240, 19, 5},  {108, 400, 240, 19, 6},  {109, 400, 240, 19, 53},
    {110, 340, 240, 19, 29}, {111, -155, 266, 19, 22}, {112, 176, 104, 56, 29}, {113, 340, 240, 19, 31},
    {114, 340, 240, 19, 26}, {115, 340, 240, 19, 27}, {116, 340, 240, 19, 28}, {117, 340, 240, 19, 30},
    {118, 400, 240, 20, 2},  {101, 160, 400, 204, 1}, {102, 160, 400, 204, 2}, {699, 760, 50, 423, 1},
    {698, 760, 125, 423, 0}, {700, 760, 200, 423, 3}, {90, 400, 240, 19, 12},  {91, 400, 240, 19, 13},
    {92, 400, 240, 19, 14},
};

// Modes behind a building, and overlays over the town.
bool OpensMode(int id) {
  switch (id) {
    case 100: case 105: case 106: case 107: case 108: case 109: case 113: case 115: return true;
    default: return false;
  }
}
bool OpensOverlay(int id) {
  switch (id) {
    case 103: case 104: case 110: case 111: case 114: case 116: case 117: return true;
    default: return false;
  }
}
}  // namespace

void CreateTownButtons(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (const TownButton& b : kButtons) {
    ui->Create(UI_BUTTON, b.id, static_cast<float>(b.x), static_cast<float>(b.y), 0, 0);
    ui->SetImage(b.id, b.slot, b.frame);
  }
  // The request bar's buttons wait for a citizen request.
  for (int id : {lobby_ctrl::kPeopleAccept, lobby_ctrl::kPeopleRefuse}) {
    ui->SetShow(id, 0);
    ui->SetEnable(id, 0);
  }
}

bool TownButtonClicked(CLobby& lobby, int id) {
  // The request bar's answers (the timer's refusal comes over any window).
  if (CitizenRequestButton(lobby, id)) return true;
  // A press that began over the bare town and ends over a screen opened meanwhile opens nothing.
  if (lobby.isPop()) return false;
  if (OpensMode(id)) {
    lobby.EnterMode(id);
    return true;
  }
  if (OpensOverlay(id)) {
    lobby.OpenOverlay(id);
    return true;
  }
  switch (id) {
    case lobby_ctrl::kPeopleReward:
      Pictures().LoadSprite(lobby_slot::kPeopleRewardSheet, "lobby/peoplereward");
      lobby.town.rewardSheet = true;
      return true;
    case lobby_ctrl::kVideoUnity:
    case lobby_ctrl::kVideoOther: SetVideo(id); return true;
    case lobby_ctrl::kCloud: g_UploadDataState = 1; return true;
    default: return false;
  }
}
