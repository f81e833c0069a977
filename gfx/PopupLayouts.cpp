// Popup text and the popup layouts that read profile, item and lobby data: the reward pictures,
// the building upgrade, the friend and item information.
#include <climits>

#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "save/Inventory.h"
#include "save/Profile.h"

namespace {
constexpr int kRewardNumberFont = 4;
constexpr int kLevelNumberFont = 17;

void DrawItemPicture(int itemNum, int x, int y, float scale) {
  if (g_Inventory) g_Inventory->DrawItem(itemNum, x, y, scale, 0, 0);
}

// The amount of a reward: the number, then the coin mark before it. A signed amount (honour
// points, fine wine) shows a negative value as its size with a minus sign before the mark.
void DrawAmount(int argument, int oy, bool signedAmount) {
  const bool negative = signedAmount && argument < 0;
  const int value = !negative ? argument : argument == INT_MIN ? INT_MAX : -argument;
  g_Grp->DrawImageNumber(kRewardNumberFont, value, 410, oy + 240, 1);
  const int front = g_Grp->GetFrontNumberPos();
  if (negative) {
    g_Grp->SpriteBlt(kRewardBoxSlot, 2, static_cast<float>(front - 20), static_cast<float>(oy + 240));
    if (g_Font) g_Font->DrawText("-", front - 12, oy + 251, 0, 255, 255, 255, 255);
  } else {
    g_Grp->SpriteBlt(kRewardBoxSlot, 2, static_cast<float>(front - 10), static_cast<float>(oy + 240));
  }
}

// Building pictures by upgrade level: levels 0..3 and 4..6 and 7 on use different sheets.
void DrawBuildingPicture(int building, int level, int x, int y) {
  int slot = 53, frame = building;
  if (level >= 7) {
    slot = 54;
    frame = building + 6;
  } else if (level >= 4) {
    slot = 54;
  }
  g_Grp->SpriteBlt3(slot, frame, x, y, 0.6f, 0.6f);
}

void DrawLevelNumber(int level, int x, int y) {
  g_Grp->DrawImageNumber2(kLevelNumberFont, level, x, y, 255, 0, 0, 0.8f, 0.8f, 0);
  g_Grp->SpriteBlt3(53, 61, g_Grp->GetFrontNumberPos() - 8, 191, 0.8f, 0.8f);
}
}  // namespace

void PopupLayoutText(int level, const char* text, int width, int r, int g, int b, int size) {
  if (g_Font) g_Font->CreateTextFiledList(level, text, width, r, g, b, size, 255);
}

void PopupDrawText(int level, int x, int y, int align) {
  if (g_Font) g_Font->DrawTextFiledList(level, x, y, align);
}

const char* PopupRewardText() {
  // Only the first conquest page is ever shown; its tenth city is the last of the map.
  if (g_CurSeizeIdx == 9 && g_SeizeInfo[0][9] == 3)
    return "하북 지역 점령을 완료하였습니다.<R>추가 보상을 받을 수 있습니다!";
  return "보상으로 엽전 1000을 획득하셨습니다";
}

void PopupDrawRewardItem(int code, int argument, int oy) {
  if (!g_Grp) return;
  switch (code) {
    case 62: {
      const int hx = g_Grp->GetSpriteCenterX(19, 23), hy = g_Grp->GetSpriteCenterY(19, 23);
      g_Grp->SpriteBlt3(19, 23, hx + 385, hy + oy + 160, 1.4f, 1.4f);
      DrawAmount(argument, oy, false);
      break;
    }
    case 63:
      DrawItemPicture(1000, 404, oy + 165, 1.0f);
      DrawAmount(argument, oy, true);
      break;
    case 64:
      DrawItemPicture(1004, 404, oy + 165, 1.0f);
      DrawAmount(argument, oy, false);
      break;
    case 65: {
      DrawItemPicture(argument, 404, oy + 167, 1.0f);
      const _ITEMINFO* info = g_Inventory ? g_Inventory->GetItemInfo(g_Inventory->FindItemInfo(argument)) : nullptr;
      if (info && g_Font) g_Font->DrawText(info->name, 400, oy + 249, 1, 52, 33, 28, 255);
      break;
    }
    case 66:
      DrawItemPicture(1009, 400, oy + 160, 1.0f);
      DrawAmount(argument, oy, false);
      break;
    case 67:
      DrawItemPicture(1001, 404, oy + 165, 1.0f);
      DrawAmount(argument, oy, true);
      break;
    case 68:
      DrawItemPicture(1005, 404, oy + 165, 1.0f);
      DrawAmount(argument, oy, false);
      break;
    default: break;
  }
}

void PopupDrawBuilding(int, int argument) {
  if (!g_Grp || argument < 0 || argument >= 6) return;
  const int level = g_IncomeLevel[argument];
  DrawBuildingPicture(argument, level, 510, 305);
  DrawBuildingPicture(argument, level + 1, 730, 305);
  DrawLevelNumber(level, 310, 190);
  DrawLevelNumber(level + 1, 532, 190);
  g_Grp->SpriteBlt3(kRewardBoxSlot, 5, 374, 230, 0.5f, 0.5f);
}

void PopupDrawFriend(int, int) {
  // The friend list and the unit records of its leaders are not part of the game yet: only the
  // popup text is shown.
}

void PopupDrawItemInfo(int, int argument) {
  if (!g_Grp) return;
  g_Grp->SpriteBlt3(20, 71, 679, 245, 0.8f, 0.8f);
  if (g_Inventory && argument >= 0 && argument < kItemSlotMax) {
    const _ITEMINFO* info = g_Inventory->GetItemInfo(g_Inventory->m_ItemIdx[argument]);
    if (info) DrawItemPicture(info->num[kItemNumId], 375, 224, 0.8f);
  }
  g_Grp->SpriteBlt3(20, 88, 375, 221, 0.8f, 0.8f);
}
