// The title loading: one step per frame.
#include <cstdio>

#include "battle/UnitCtrl.h"
#include "data/UnitList.h"
#include "gfx/Graphics.h"
#include "gfx/Sound.h"
#include "save/Profile.h"
#include "shell/LoadManager.h"
#include "shell/Title.h"

Sprite* g_ImgSmallFace[kUnitInfoMax] = {};

namespace {
constexpr int kFaceSlotBase = 220;  // sprite slots of the square faces, by unit table index
constexpr int kFacesPerStep = 20;

void LoadFaceSheet(int index, int picture) {
  char name[48];
  snprintf(name, sizeof name, "face/rect/%d", picture);
  g_Grp->LoadSprite(kFaceSlotBase + index, name);
}

// Small faces are held by pointer rather than by sprite slot, so the old picture is unloaded
// before its pointer is overwritten.
void LoadSmallFace(int index, int picture) {
  char name[48];
  snprintf(name, sizeof name, "face/circle/%d", picture);
  if (g_ImgSmallFace[index]) g_Grp->UnloadImage(g_ImgSmallFace[index]);
  g_ImgSmallFace[index] = g_Grp->LoadImage(name);
}

// Capped at the table size so that the face loops cannot index past g_ImgSmallFace.
int CatalogueCount() { return g_OrgLoadUnit < kUnitInfoMax ? g_OrgLoadUnit : kUnitInfoMax; }
}  // namespace

bool CLoadManager::LoadTitle(int s) {
  // Without graphics the steps are still counted, so the loading ends as usual.
  if (!g_Grp) return s >= kTitleLastStep;
  if (s == 0) {
    static const char* kTitleImages[3] = {"title/title", "title/title2", "title/touch"};
    for (int i = 0; i < 3; ++i) {
      if (g_Imgtitle[i]) g_Grp->UnloadImage(g_Imgtitle[i]);
      g_Imgtitle[i] = g_Grp->LoadImage(kTitleImages[i]);
    }
  } else if (s >= 1 && s <= 6) {
    // Each step takes the next 20 units: step 2 covers indices 20 to 39, and the six steps
    // together reach 0 to 119. The count check ends a short catalogue early.
    for (int i = (s - 1) * kFacesPerStep; i < s * kFacesPerStep && i < CatalogueCount(); ++i)
      LoadFaceSheet(i, g_LoadUnitInfo[i]);
  } else if (s >= 7 && s <= 12) {
    // The same split for the small faces, with step 7 starting again at index 0.
    for (int i = (s - 7) * kFacesPerStep; i < (s - 6) * kFacesPerStep && i < CatalogueCount(); ++i)
      LoadSmallFace(i, g_LoadUnitInfo[i]);
  } else if (s == 13) {
    g_Grp->LoadSprite(45, "formation/formation");
    g_Grp->LoadSprite(42, "option/op");
  } else if (s == 14) {
    if (g_Sound) g_Sound->Load(2, "eff_click");
  } else if (s == 15) {
    // Player-created generals follow the catalogue in the unit table; their faces use the picture
    // number stored in their record.
    for (int i = 0; i < g_NewUnitCount; ++i) {
      int index = g_OrgLoadUnit + i;
      // The index only grows, so the first one past the table ends the loop.
      if (index < 0 || index >= kUnitInfoMax || !g_UnitCtrl) break;
      int picture = g_UnitCtrl->m_UnitInfo[index].graphicsId;
      LoadFaceSheet(index, picture);
      LoadSmallFace(index, picture);
    }
  } else if (s == 16) {
    g_Grp->LoadSprite(416, "login/login");
  }
  // Steps 17 to 30 load nothing and only keep the loading screen up.
  return s >= kTitleLastStep;
}
