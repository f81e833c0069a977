#pragma once
// The player's owned things (g_Inventory): the item table, the owned items, the owned generals,
// the parties, the seize state of each general, the jail, the formations and the item pictures.
// Every change marks its save section through g_SaveCalls.
#include <cstdint>

#include "data/ItemInfo.h"

class Sprite;

constexpr int kItemSlotMax = 200;
constexpr int kJewelSockets = 3;
constexpr int kGetUnitMax = 120;       // records
constexpr int kGetUnitHardLimit = 119; // generals that can be owned
constexpr int kGetUnitEquips = 4;      // places 0..2 are used
constexpr int kPartySize = 5;
constexpr int kSelect3Size = 3;
constexpr int kJailMax = 120;
constexpr int kArrangeMax = 16;
constexpr int kArrangeChosen = 3;
constexpr int kItemPictureMapSize = 1200;  // picture numbers 0..1199
constexpr int kUnitCapacityStart = 30;
constexpr int kUnitCapacityStep = 10;
constexpr int kUnitCapacityMax = 100;
constexpr int kJewelFirst = 500;       // jewel item number = 500 + 5 * kind + grade
constexpr int kJewelLast = 519;

struct _GETUNIT {
  int16_t unitNum;
  int16_t grade;
  int16_t level;
  int32_t exp;
  int16_t enhance;
  int16_t cls;
  int16_t equip[kGetUnitEquips];  // item slot worn in each place, -1 = nothing
  int64_t serial;
  int16_t reserved;
  int16_t maxLevel;
};

struct _JAILUNIT {
  int16_t unitNum;
  int16_t appointRate;
  int16_t grade;
  int16_t cls;
  int16_t mood;
  int32_t reserved;
  int64_t timeLeft;  // milliseconds
};

// By grade 0..4: chance of joining at once, recruitment chance, fine wine needed in the jail.
extern const int g_JailRate[5];
extern const int g_AppointRate[5];
extern const int g_NeedMiju[5];

// The popup text shown when no further general can be owned.
extern const char* const kTextUnitFull;

class CInventory {
 public:
  CInventory();
  // Releases the item pictures (through the picture loader, which must still exist when any were loaded).
  ~CInventory();
  CInventory(const CInventory&) = delete;
  CInventory& operator=(const CInventory&) = delete;

  void Init();
  // Reads the item table and loads each distinct item picture once.
  void Load(const char* path);

  // --- items ---
  void InsertItem(int itemNum, int count, int optKind, int optValue);
  void InsertItem_Slot(int defIdx, int count, int optKind, int optValue);
  void DeleteItem(int itemNum, int count);
  void DeleteItemSlot(int slot);
  int GetItemCnt(int itemNum);
  int GetTotalItemCnt();
  int GetItemImageSlot(int itemNum);
  void DrawItem(int itemNum, int x, int y, float scale, int flag1, int flag2);
  // Level bonus of a definition: its last non-zero stat (attack, defence, life) x the growth of its
  // equipment place (0.15, 0.2, 0.1; other places none) x level. The battle passes item level - 1.
  int GetItemLvOption(int defIdx, int level);
  // Definition index of an item number, or -1.
  int FindItemInfo(int itemNum) const;
  // The definition at a table index, or nullptr.
  const _ITEMINFO* GetItemInfo(int defIdx) const;
  int GetUsedItemSlots() const;  // occupied slots (worn or not)
  bool HasFreeItemSlot() const { return GetUsedItemSlots() < kItemSlotMax; }
  // Item changes by slot; each refuses (0) a slot that is empty or out of range.
  int SetItemLevel(int slot, int level);
  int SetItemOption(int slot, int optKind, int optValue);
  int SetJewel(int slot, int socket, int jewelNum);  // jewelNum -1 or 0 empties the socket
  // Puts an owned item on a general's equipment place (taking it off whoever wore it) or, with
  // slot -1, empties the place. 1 done, 0 refused.
  int EquipItem(int general, int place, int slot);

  // Jewel item numbers: kind 0 attack, 1 defence, 2 life, 3 turn speed; grade g gives (g + 1) * 2 %.
  static int GetJewelKind(int jewelNum);     // -1 when not a jewel
  static int GetJewelPercent(int jewelNum);  // 0 when not a jewel
  // Sum of the jewel percentages of one kind in an item slot.
  int GetItemJewelPercent(int slot, int kind) const;

  // --- generals ---
  int InsertGetUnit(int unitNum, int grade);
  void DeleteGetUnit(int slot);
  int IsGetUnit(int unitNum);
  // The owned general at a slot, or nullptr.
  _GETUNIT* GetUnit(int slot);
  // Marks the general table as changed after a caller edited a record from GetUnit.
  void GetUnitChanged();
  // Capacity purchase: price in gold pieces of the next 10 places (counter x 5).
  int GetCapacityPrice() const { return m_BuyCapacityCnt * 5; }
  // Buys 10 places with gold pieces. 1 bought; 0 at the maximum or without enough gold pieces.
  int BuyCapacity();

  // --- parties ---
  // Each refuses (0) a place out of range or a general that is not owned (-1 empties the place).
  int SetParty(int place, int general);
  int SetSelect3(int place, int general);
  int SetSeizeParty(int place, int general);
  int SetSeizeFlag(int general, int flag);
  int SetSeizeLife(int general, int life);
  // The day's seize reset: seize party = main party, flags 0, lives full. The caller saves.
  void ResetSeizeDay();

  // --- jail ---
  // A captured general joins at once or goes to jail (0 joined, 1 jailed, -1 refused); switch 0,
  // which steers one capture, is cleared afterwards in every case.
  int InsertJailUnit(int unitNum, int grade);
  int DeleteJail(int idx);

  // --- formations ---
  int InsertArrange(int formationNum);
  // Chooses an owned formation (index into the owned list, -1 = none) for a chosen place.
  int SetArrangeChoice(int place, int ownedIdx);

  // --- after a save section was read: counts beyond capacity are cut, indices that point outside
  // their tables are reset to "none", and each repair is logged. Returns the number of repairs.
  int CheckLoadedParty();      // general count, parties, selection, equipment range, grades, levels
  // Item definitions (bad ones removed, the bag re-packed), wearers, equipment naming empty
  // slots. Reads the general count: call it after the party section.
  int CheckLoadedInventory();
  int CheckLoadedArrange();    // owned formations and the chosen places
  int CheckLoadedJail();       // jail count and grades

  // Data, in save order.
  _ITEMINFO m_ItemInfo[kItemInfoMax];
  int m_ItemInfoCnt;

  int m_ItemIdx[kItemSlotMax];    // definition index, -1 empty
  int m_ItemEquip[kItemSlotMax];  // general slot wearing it, -1 none
  int m_ItemJewel[kItemSlotMax][kJewelSockets];
  int m_ItemOption[kItemSlotMax];
  int m_ItemOptionValue[kItemSlotMax];
  int m_ItemLv[kItemSlotMax];

  int m_GetUnitCnt;
  int m_GetUnitMax;  // capacity
  int m_Party[kPartySize];
  int m_Select3[kSelect3Size];
  int m_SeizeParty[kPartySize];
  uint8_t m_SeizeFlag[kGetUnitMax];
  int m_SeizeLife[kGetUnitMax];
  int m_BuyCapacityCnt;
  _GETUNIT m_GetUnit[kGetUnitMax];

  _JAILUNIT m_JailUnit[kJailMax];
  int m_JailCnt;

  int m_Arrange[kArrangeMax];
  int m_ArrangeCnt;
  int m_ArrangeChoice[kArrangeChosen];
  int m_ArrangeReserved;

  Sprite* m_ItemImage[kItemInfoMax];
  int m_ItemImageCnt;
  int16_t m_ItemImageMap[kItemPictureMapSize];  // picture number -> picture slot, -1 unseen

 private:
  int CaptureUnit(int unitNum, int grade);
  void ClearItemSlot(int slot);
  void RemoveItemSlot(int slot);
  void ShiftItemsDown(int slot);
  void AddItemCopies(int defIdx, int count, int optKind, int optValue);
  void ClearUnitRecord(int slot);
  void LoadItemPictures();
  void ReleaseItemPictures();
  bool ValidGeneralOrNone(int general) const { return general == -1 || (general >= 0 && general < m_GetUnitCnt); }
};

extern CInventory* g_Inventory;
