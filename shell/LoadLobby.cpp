// The lobby loading: one step per frame.
#include <cstdio>

#include "core/Presentation.h"
#include "data/UnitTable.h"
#include "gfx/EffectGlobals.h"
#include "gfx/Graphics.h"
#include "save/Inventory.h"
#include "shell/LoadManager.h"
#include "shell/LoadHelpers.h"
#include "shell/LobbyImages.h"

CLobbyImages g_LobbyImages;

// The loops take each entry by reference so that DropImage can empty the holder itself; a second
// call then finds only null entries and unloads nothing.
void CLobbyImages::Release() {
  for (Sprite*& s : m_GetChaBack) DropImage(&s);
  for (Sprite*& s : m_GetChaBase) DropImage(&s);
  for (Sprite*& s : m_GetRank) DropImage(&s);
  for (Sprite*& s : m_GetStar) DropImage(&s);
  DropImage(&m_GetMark);
  DropImage(&m_GetTitle);
}

namespace {
void Sheet(int slot, const char* name) { LoadSheet(slot, name); }

// ReplaceImageRun includes its last number, hence count - 1: a count of 7 loads numbers 0 to 6
// into set[0] to set[6]. The set must have room for count entries, as nothing checks it.
void ImageSet(Sprite** set, int count, const char* pattern) { ReplaceImageRun(set, pattern, 0, count - 1); }

// The standing sheet of each general of a party into slots first + place.
void PartyStands(const int* party, int first) {
  if (!g_Inventory) return;
  char name[64];
  for (int i = 0; i < kPartySize; ++i) {
    const _GETUNIT* u = g_Inventory->GetUnit(party[i]);
    // A place without a unit is skipped and its slot left alone, so the other generals keep their
    // fixed slots of first + place.
    if (!u) continue;
    int picture = u->unitNum;
    // Below 600 the unit number is also the picture number: unit 12 loads "unit/12/12_stand". From
    // 600 up the picture number comes from the unit table's graphicsId, and without a table entry
    // the place is skipped.
    if (picture >= 600) {
      const _UNITINFO* info = g_UnitTable ? g_UnitTable->GetUnitInfo(g_UnitTable->FindUnitInfoSlot(u->unitNum)) : nullptr;
      if (!info) continue;
      picture = info->graphicsId;
    }
    snprintf(name, sizeof name, "unit/%d/%d_stand", picture, picture);
    Sheet(first + i, name);
  }
}
}  // namespace

// Process calls this with 0, 1, 2 and so on, one step per frame. Steps without a case, 7 to 12 and
// 30, load nothing but still use up a frame, and step 30 is the one that returns true. A new load
// can take a free number without changing kLobbyLastStep.
bool CLoadManager::LoadLobby(int s) {
  switch (s) {
    case 0: Sheet(18, "lobby/lobbybg"); Sheet(19, "lobby/lobbyicon"); Sheet(47, "lobby/lw"); break;
    case 1:
      // This sheet takes a second name, which LoadSheet has no parameter for, so the loader is
      // called directly.
      Pictures().LoadSprite(20, "uicommon/common", "commandcenter/cp_common");
      Sheet(21, "commandcenter/cp");
      break;
    case 2: if (g_Inventory) PartyStands(g_Inventory->m_Party, 63); break;
    case 3:
      Sheet(23, "heroinfo/heroinfo"); Sheet(24, "heroinfo/heroinfo_pop");
      Sheet(25, "inventory/inven"); Sheet(26, "iteminfo/iteminfo");
      break;
    case 4:
      Sheet(27, "stage/stageinfo"); Sheet(28, "stage/battleready");
      Sheet(29, "stage/battleui2"); Sheet(30, "stage/ss2");
      break;
    case 5:
      if (g_Grp) {
        for (int f = 6; f <= 8; ++f) g_Grp->CreateNumber(f, 20, 37, -1, -1);
        g_Grp->CreateNumber(9, 20, 73, -1, -1);
      }
      break;
    case 6: Sheet(32, "stage/ui_friend2"); Sheet(33, "dogam/do"); break;
    case 13: Sheet(34, "training/tr"); Sheet(35, "shop/ma"); break;
    case 14: Sheet(36, "achieve/achieve"); Sheet(37, "hotel/hotel"); break;
    case 15: Sheet(39, "jewelequip/jewelequip"); Sheet(40, "vs/vs"); break;
    case 16: Sheet(41, "friend/friend"); Sheet(42, "option/op"); break;
    case 17: Sheet(55, "newgeneral/newh"); Sheet(56, "lobby/ui"); break;
    case 18: ImageSet(g_LobbyImages.m_GetChaBack, 7, "getcha/background0%d"); break;
    case 19: ImageSet(g_LobbyImages.m_GetChaBase, 2, "getcha/base0%d"); break;
    case 20:
      ImageSet(g_LobbyImages.m_GetRank, 9, "getcha/rank%d");
      ImageSet(g_LobbyImages.m_GetStar, 8, "getcha/star0%d");
      break;
    case 21:
      ReplaceImage(&g_LobbyImages.m_GetMark, "getcha/starmark");
      ReplaceImage(&g_LobbyImages.m_GetTitle, "getcha/title");
      break;
    case 22: Sheet(43, "upgrade/up"); Sheet(46, "stage/point"); break;
    case 23:
      // Start-up put the title music into sound slot 0, so the lobby track replaces it here and
      // already plays during the remaining steps.
      Sounds().Load(0, "bg_lobby");
      Sounds().Play(0, true);
      Sheet(204, "lobby/people");
      break;
    case 24:
      Sounds().Load(3, "eff_buy");
      Sounds().Load(4, "eff_equip");
      Sounds().Load(5, "eff_getcha");
      Sounds().Load(6, "eff_sell");
      break;
    case 25:
      Sheet(48, "lobby/smoke"); Sheet(49, "lobby/fish"); Sheet(50, "lobby/sword");
      Sheet(51, "lobby/walk"); Sheet(52, "lobby/worker");
      break;
    // Replacing unloads each non-null entry first, so g_ImgBox must hold nulls or live pictures;
    // MainFrame::Initialize nulls it before any loading runs.
    case 26: ImageSet(g_ImgBox, 9, "box/box0%d"); break;
    case 27: Sheet(372, "lobby/peopledialog"); Sheet(373, "lobby/peopletalk"); Sheet(206, "reward/su"); break;
    case 28: Sheet(62, "lobby/open"); Sheet(423, "lobby/addui"); break;
    // The second party goes to slots from 418 up, apart from the main party's sheets from 63 up,
    // so a general in both is loaded twice.
    case 29: if (g_Inventory) PartyStands(g_Inventory->m_SeizeParty, 418); break;
    default: break;
  }
  return s >= kLobbyLastStep;
}
