#pragma once
// One item definition of the item table, as held in memory.
#include <cstdint>

constexpr int kItemInfoMax = 200;
constexpr int kItemNameSize = 40;
constexpr int kItemDescSize = 200;
constexpr int kItemNumCount = 20;

// Positions in the twenty item numbers.
constexpr int kItemNumId = 0;
constexpr int kItemNumGrade = 1;
constexpr int kItemNumImage = 2;
constexpr int kItemNumKind = 3;
constexpr int kItemNumEquip = 4;  // 0..2 equipment place; 3 never worn
constexpr int kItemNumAtk = 7;
constexpr int kItemNumDef = 8;
constexpr int kItemNumHp = 9;

struct _ITEMINFO {
  char name[kItemNameSize];
  char desc[kItemDescSize];
  int32_t price;                 // sale price in brass coins
  int16_t num[kItemNumCount];
  int16_t imgSlot;               // picture slot filled in at load; -1 = no picture
};
