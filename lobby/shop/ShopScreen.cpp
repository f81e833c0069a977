// The shop's entry, touches, buttons and popup answers, and its picture.
#include <cstdio>

#include "core/Presentation.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/shop/Shop.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/ShopRules.h"
#include "save/Util.h"

namespace {
constexpr int kRefresh = 336, kBuy = 337;
// Ask sends these codes out with a question, and ShopPopup acts on these two alone, so an answer
// carrying another code is left to someone else.
constexpr int kCodeBuy = 4, kCodeRefresh = 5;
constexpr int kGoldIcon = 23;      // the town sheet's gold coin
constexpr int kBrassItem = 1004;   // the brass coin's item picture
// Top left corner and cell size of the grid. Columns start at x 55, 147, 239 and 331, rows at y
// 174, 262 and 350. DrawShop and ShopSlotAt both count with them, but ShopSlotAt also has limits
// written as plain numbers, so moving the grid means changing those too.
constexpr int kGridX = 55, kGridY = 174, kCellW = 92, kCellH = 88;

ShopState g_State;

// The item behind a slot, or null without an inventory or for a slot outside 0..kShopSlots - 1.
// The lookup's own result is passed on unchecked, so callers test for null before they use it.
const _ITEMINFO* Offer(int slot) {
  if (!g_Inventory || slot < 0 || slot >= kShopSlots) return nullptr;
  return g_Inventory->GetItemInfo(g_SellList[slot]);
}

void EnterShop(CLobby& lobby) {
  // Each visit starts with the first slot selected, whatever was chosen last time.
  g_State = ShopState();
  Pictures().LoadSprite(lobby_slot::kShop, "shop/ma");
  CUICtrl* ui = lobby.Ctrl();
  ui->Create(UI_BUTTON, kRefresh, 400, 240, 0, 0);
  ui->SetImage(kRefresh, lobby_slot::kShop, 4);
  ui->Create(UI_BUTTON, kBuy, 400, 240, 0, 0);
  ui->SetImage(kBuy, lobby_slot::kShop, 7);
  ui->SetSecondImage(kBuy, lobby_slot::kShop, 8);
}

// Takes down what EnterShop built. The buttons go before the sheet, so no button is left pointing
// at an unloaded picture.
void LeaveShop(CLobby& lobby) {
  lobby.Ctrl()->Destroy(kRefresh);
  lobby.Ctrl()->Destroy(kBuy);
  Pictures().UnloadSprite(lobby_slot::kShop);
}

// The selected offer's main value line.
void ValueLine(const _ITEMINFO& info, char* out, int n) {
  // Items 515 to 520 get their bonus from the item number instead of a value field: 2% per step
  // above 514, so 517 gives 2 * 3 = 6%.
  const int num = info.num[kItemNumId];
  if (num >= 515 && num <= 520) {
    std::snprintf(out, n, "턴속도 +%d%%", 2 * (num - 514));
    return;
  }
  const char* names[3] = {"공격력", "방어력", "생명력"};
  const int at[3] = {kItemNumAtk, kItemNumDef, kItemNumHp};
  // The first value that is not zero, in the order attack, defence, health, becomes the line;
  // later ones are not shown.
  for (int k = 0; k < 3; ++k) {
    const int v = info.num[at[k]];
    if (v == 0) continue;
    // The sign picks the unit: -15 is shown as +15%, while 15 is shown as a flat +15.
    if (v < 0) std::snprintf(out, n, "%s +%d%%", names[k], -v);
    else std::snprintf(out, n, "%s +%d", names[k], v);
    return;
  }
  // With no value at all the line becomes an empty string, so the caller can draw the buffer
  // without showing an earlier text.
  out[0] = 0;
}

// Writes the extra option's line. Kinds 3 to 7 map to names 0 to 4, so kind 5 takes the third
// name; a kind outside that range gives an empty line.
void OptionLine(int kind, int value, char* out, int n) {
  static const char* const kNames[5] = {"크리티컬", "크리데미지", "회피율", "명중률", "반격률"};
  if (kind < 3 || kind > 7) {
    out[0] = 0;
    return;
  }
  std::snprintf(out, n, "%s +%d%%", kNames[kind - 3], value);
}

void GradeFrame(int grade, int x, int y, int w, int h) {
  static const int kColour[5][3] = {{170, 170, 170}, {90, 190, 90}, {80, 140, 230}, {180, 90, 220}, {240, 170, 40}};
  // The grade is clamped to the five colours: -1 uses the first and 9 the last, so an odd grade
  // cannot read past the table.
  const int* c = kColour[grade < 0 ? 0 : grade > 4 ? 4 : grade];
  g_Grp->DrawRect(x, y, w, h, c[0], c[1], c[2], 3);
}

// Type 0 is priced in gold and any other type in brass coins, the same split ShopButton uses for
// the wording of its question.
void DrawPrice(int slot, int x, int y) {
  if (g_SellType[slot] == 0) g_Grp->SpriteBlt3(lobby_slot::kTownIcons, kGoldIcon, x, y, 0.8f, 0.8f);
  else if (g_Inventory) g_Inventory->DrawItem(kBrassItem, x, y, 0.5f, 0, 0);
}

void DrawShop(CLobby& lobby) {
  if (!g_Grp) return;
  lobby.DrawBaseBackGround(-1, 0);
  g_Grp->SpriteBlt(lobby_slot::kShop, 5, 400, 240);
  for (int s = 0; s < kShopSlots; ++s) {
    // Slots run left to right, then down. Slot 6 is column 2, row 1, so its corner is x 55 + 184 =
    // 239, y 174 + 88 = 262.
    const int x = kGridX + kCellW * (s % 4), y = kGridY + kCellH * (s / 4);
    const bool sold = ShopSlotSold(s);
    g_Grp->FillRect(x + 4, y + 4, kCellW - 8, kCellH - 8, 60, 40, 24, 255);
    const _ITEMINFO* info = Offer(s);
    if (info && g_Inventory) g_Inventory->DrawItem(info->num[kItemNumId], x + kCellW / 2, y + kCellH / 2, 1.0f, 0, 0);
    if (info) GradeFrame(info->num[kItemNumGrade], x + 4, y + 4, kCellW - 8, kCellH - 8);
    // The dark veil comes after the picture and the grade frame so that it dims both; the
    // selection frame follows it and stays bright on a sold slot.
    if (sold) g_Grp->FillRect(x + 4, y + 4, kCellW - 8, kCellH - 8, 20, 20, 20, 160);
    if (s == g_State.selected) g_Grp->DrawRect(x + 1, y + 1, kCellW - 2, kCellH - 2, 255, 240, 120, 3);
  }
  lobby.Ctrl()->Draw(kRefresh);
  lobby.Ctrl()->Draw(kBuy);
  const int sel = g_State.selected;
  const _ITEMINFO* info = Offer(sel);
  if (info && g_Inventory) g_Inventory->DrawItem(info->num[kItemNumId], 535, 190, 1.0f, 0, 0);
  if (info) DrawPrice(sel, 560, 428);
  lobby.DrawTop(107);
  if (!g_Font) return;
  // A second pass over the slots puts the sold labels above all the pictures drawn so far. Without
  // a font the function has already returned, leaving the pictures without texts.
  for (int s = 0; s < kShopSlots; ++s)
    if (ShopSlotSold(s) && Offer(s))
      g_Font->DrawText("판매완료", kGridX + kCellW * (s % 4) + kCellW / 2, kGridY + kCellH * (s / 4) + 50, 1, 255,
                       90, 70, 255);
  int h = 0, m = 0, sec = 0;
  // Without g_Util the three parts keep their zeros and the countdown reads 00:00:00.
  if (g_Util) g_Util->MakeTimeFormat(g_ShopTimer, &h, &m, &sec);
  char text[96];
  g_Font->SetSize(18);
  g_Font->DrawText("다음 교체까지", 62, 124, 0, 255, 230, 150, 255);
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", h % 100, m, sec);
  g_Font->DrawText(text, 62, 148, 0, 255, 255, 255, 255);
  // The countdown above does not depend on the selection; everything below needs a valid offer.
  if (!info) return;
  g_Font->SetSize(18);
  g_Font->DrawText(info->name, 690, 154, 1, 255, 240, 200, 255);
  g_Font->SetSize(16);
  ValueLine(*info, text, sizeof text);
  g_Font->DrawText(text, 690, 186, 1, 170, 230, 140, 255);
  OptionLine(g_SellItemOption[sel], g_SellItemOptionValue[sel], text, sizeof text);
  g_Font->DrawText(text, 690, 210, 1, 140, 200, 255, 255);
  g_Font->SetSize(12);
  g_Font->CreateTextFiled(info->desc, 260, 230, 220, 200, 0);
  g_Font->DrawTextFiled(490, 242, 0);
  g_Font->SetSize(18);
  std::snprintf(text, sizeof text, "%d", g_SellPrice[sel]);
  g_Font->DrawText(text, 584, 434, 0, 255, 255, 255, 255);
}

// True only when the selection changes. A tap outside the grid or on the slot already selected
// returns false.
bool ShopTouch(CLobby&, int x, int y) {
  const int slot = ShopSlotAt(x, y);
  if (slot < 0 || slot == g_State.selected) return false;
  g_State.selected = slot;
  LOG_DEBUG("SHOP", "slot %d selected", slot);
  return true;
}

// Creates the popup controller on first use and opens a question. The code says what is being
// asked; the value is the slot for a purchase and -1 for a refresh.
void Ask(const char* text, int code, int value) {
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, 1, code, value);
}

bool ShopButton(CLobby& lobby, int id) {
  const int sel = g_State.selected;
  if (id == kBuy) {
    if (ShopSlotSold(sel)) {
      lobby.Notice("<R>  <R>                            이미 구매하셨습니다!");
      return true;
    }
    char text[160];
    std::snprintf(text, sizeof text,
                  g_SellType[sel] == 0 ? "<R>  <R>      이 아이템을 금화[%d]로 구매 하시겠습니까?"
                                       : "<R>  <R>      이 아이템을 엽전[%d]로 구매 하시겠습니까?",
                  g_SellPrice[sel]);
    // The slot travels with the question, so the answer buys the offer that was asked about
    // without reading the selection again.
    Ask(text, kCodeBuy, sel);
    return true;
  }
  if (id == kRefresh) {
    Ask("<R>  <R> 금화 10개를 사용하여 아이템리스트를 바꾸시겠습니까?", kCodeRefresh, -1);
    return true;
  }
  return false;
}

// Carries out a confirmed question. The popup is closed first whatever the outcome, and false is
// returned only for a code that is not the shop's.
bool ShopPopup(CLobby& lobby, int code, int value) {
  if (code != kCodeBuy && code != kCodeRefresh) return false;
  if (g_PopupCtrl) g_PopupCtrl->Destroy();
  if (code == kCodeRefresh) {
    // A paid refresh moves the selection back to the first slot; a refused one keeps it and
    // reports missing gold.
    if (RefreshShopPaid()) g_State.selected = 0;
    else lobby.Shortage(lobby_code::kNoGold);
    return true;
  }
  // This screen does not compare price and purse itself: BuyShopItem decides, and its result picks
  // the sound, shortage or notice. A result without a case closes the popup silently.
  switch (BuyShopItem(value)) {
    case kShopBought: Sounds().Play(3, false); break;
    case kShopNoGold: lobby.Shortage(lobby_code::kNoGold); break;
    case kShopNoBrass: lobby.Shortage(lobby_code::kNoBrass); break;
    case kShopSold: lobby.Notice("<R>  <R>                            이미 구매하셨습니다!"); break;
    case kShopBagFull: lobby.Notice("<R>  <R>                  가방이 가득 찼습니다!"); break;
    default: break;
  }
  return true;
}
}  // namespace

const LobbyScreen kShopScreen = {107,         "shop",     "상점",     "bg_market", 0,         EnterShop, LeaveShop,
                                 nullptr,     DrawShop, ShopTouch, ShopButton,  ShopPopup};

ShopState& ShopScreenState() { return g_State; }

int ShopSlotAt(int x, int y) {
  // The formula's fifth column (x 422..429) belongs to no cell: nothing is selected there.
  if (y < 174 || y > 443 || x < 55 || x > 429) return -1;
  // The tap (250, 300) gives column 196 / 92 = 2 and row 127 / 88 = 1, so slot 2 + 4 = 6. The
  // limits above keep both differences positive, since integer division would round a small
  // negative one to 0.
  const int col = (x - 54) / kCellW, row = (y - 173) / kCellH;
  // Rows need the same cut as columns: y 437 to 443 passes the limits but gives row 3, which does
  // not exist.
  if (col > 3 || row > 2) return -1;
  return col + 4 * row;
}
