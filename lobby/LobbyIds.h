#pragma once
// The one list of the lobby's numbers: control ids, popup codes and sprite slots, each range with
// the screen that owns it. A new screen takes its numbers from a free range and adds its rows to
// kLobbyIds (LobbyIds.cpp); a test refuses two owners of the same number.

enum LobbyIdKind { kLobbyControl = 0, kLobbyPopupCode = 1, kLobbySpriteSlot = 2 };

struct LobbyIdRange {
  int kind;  // LobbyIdKind
  int first;
  int last;  // inclusive
  const char* owner;
};

extern const LobbyIdRange kLobbyIds[];
extern const int kLobbyIdCount;

// The owner of a number of a kind, or nullptr when no screen has it.
const char* LobbyIdOwner(int kind, int value);

// ---- controls of the lobby frame and the town
namespace lobby_ctrl {
constexpr int kPlusFood = 90;  // the top bar's three "+" buttons
constexpr int kPlusGold = 91;
constexpr int kPlusBrass = 92;
constexpr int kBattleMap = 100;
constexpr int kPeopleAccept = 101;
constexpr int kPeopleRefuse = 102;
constexpr int kTownOffice = 103;
constexpr int kSpecialBattles = 104;
constexpr int kHotel = 105;
constexpr int kCommandCenter = 106;
constexpr int kShop = 107;
constexpr int kTraining = 108;
constexpr int kJail = 109;
constexpr int kMail = 110;
constexpr int kOptions = 111;
constexpr int kPeopleReward = 112;
constexpr int kNewGeneral = 113;
constexpr int kAchievements = 114;
constexpr int kFormation = 115;
constexpr int kCollection = 116;
constexpr int kFriends = 117;
constexpr int kBack = 118;
constexpr int kGoCommandCenter = 314;  // in every battle popup
constexpr int kCountryFirst = 664;     // 664..666: the three countries
constexpr int kLocalPopupYes = 673;
constexpr int kLocalPopupNo = 674;
constexpr int kVideoUnity = 699;
constexpr int kVideoOther = 698;
constexpr int kCloud = 700;
}  // namespace lobby_ctrl

// ---- popup codes the frame answers (the screens' own are in the table)
namespace lobby_code {
constexpr int kNoGold = 1;   // not enough gold coins; yes only closes
constexpr int kNoBrass = 2;  // not enough brass; yes opens the brass exchange
constexpr int kNoFood = 3;   // not enough food; yes opens the food exchange
constexpr int kClearStart = 30;
constexpr int kStartNotice = 49;
constexpr int kTutorialBattle = 55;
constexpr int kRewardFirst = 62;  // 62..68: reward notices, OK only closes
constexpr int kRewardLast = 68;
constexpr int kRewardGold = 62;
constexpr int kRewardBrass = 64;
}  // namespace lobby_code

// ---- sprite slots of the lobby frame
namespace lobby_slot {
constexpr int kTown = 18;
constexpr int kTownIcons = 19;
constexpr int kCommon = 20;
constexpr int kCommandCommon = 21;
constexpr int kTownGlow = 47;
constexpr int kTownSmoke = 48;   // 48..52: the town's small animations
constexpr int kTownWalk = 51;
constexpr int kTownWorker = 52;
constexpr int kTownUi = 56;
constexpr int kPartyStand = 63;  // 63..67: the party's standing sheets
constexpr int kCountryPanel = 82;
constexpr int kCountryLeader = 74;  // 74..76
constexpr int kGenerals = 471;      // the generals' screens' labelled controls
constexpr int kAttendBoard = 83;
constexpr int kAttendStamp = 84;
constexpr int kPeopleRewardSheet = 86;
constexpr int kShop = 35;
constexpr int kHotel = 37;
constexpr int kJail = 38;
constexpr int kJailStand = 68;
constexpr int kHotelStand = 69;
constexpr int kPeople = 204;
constexpr int kAddUi = 423;
}  // namespace lobby_slot
