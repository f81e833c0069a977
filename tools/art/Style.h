#pragma once
// The palettes of STYLE.md and the look of each general, worked out from its id, faction and
// role so that every picture of one general (figure, portraits) agrees.
#include "tools/art/Paint.h"

namespace art {

enum class UnitClass { Infantry, Cavalry, Archer, Strategist, Townsfolk };

// The catalogue's roles: 1 맹장 rides, 2 수비 holds a shield, 3 책사 plans, 4 궁기 shoots.
inline UnitClass ClassOfRole(int role) {
  switch (role) {
    case 1: return UnitClass::Cavalry;
    case 3: return UnitClass::Strategist;
    case 4: return UnitClass::Archer;
    default: return UnitClass::Infantry;
  }
}

struct FactionPalette {
  Rgb main[4];  // shades of the faction's colour, one per general
  Rgb trim[3];
  Rgb backdrop;
};

inline const FactionPalette& PaletteOf(int faction) {
  static const FactionPalette p[4] = {
      // 위: steel blue, silver and black lacquer
      {{{0.22, 0.36, 0.70}, {0.16, 0.27, 0.55}, {0.30, 0.46, 0.78}, {0.20, 0.30, 0.45}},
       {{0.80, 0.82, 0.86}, {0.18, 0.18, 0.22}, {0.93, 0.74, 0.27}},
       {0.16, 0.26, 0.52}},
      // 촉: jade green, gold and cream
      {{{0.20, 0.56, 0.30}, {0.14, 0.42, 0.24}, {0.34, 0.64, 0.34}, {0.18, 0.48, 0.42}},
       {{0.93, 0.74, 0.27}, {0.95, 0.90, 0.78}, {0.62, 0.20, 0.16}},
       {0.14, 0.40, 0.24}},
      // 오: vermilion, gold and teal
      {{{0.78, 0.20, 0.15}, {0.62, 0.14, 0.12}, {0.86, 0.36, 0.16}, {0.66, 0.18, 0.30}},
       {{0.93, 0.74, 0.27}, {0.14, 0.58, 0.58}, {0.95, 0.90, 0.78}},
       {0.58, 0.14, 0.12}},
      // 군웅: violet, bronze and ochre
      {{{0.50, 0.28, 0.66}, {0.38, 0.20, 0.52}, {0.60, 0.38, 0.62}, {0.34, 0.26, 0.40}},
       {{0.72, 0.50, 0.26}, {0.85, 0.68, 0.30}, {0.20, 0.18, 0.20}},
       {0.34, 0.18, 0.46}},
  };
  return p[((faction % 4) + 4) % 4];
}

// Grade colours, low to high: grey, green, blue, purple, orange.
inline Rgb GradeColour(int grade) {
  static const Rgb g[] = {{0.55, 0.56, 0.58}, {0.24, 0.62, 0.30}, {0.20, 0.40, 0.78}, {0.52, 0.30, 0.68},
                          {0.93, 0.55, 0.15}};
  return g[((grade % 5) + 5) % 5];
}

struct GeneralLook {
  UnitClass cls = UnitClass::Infantry;
  int faction = 0;
  Rgb main{}, trim{}, cloth{}, skin{}, hair{}, horse{};
  int headgear = 0;  // 0 plumed helmet, 1 winged helmet, 2 crown cap, 3 headband, 4 tall hat, 5 hood, 6 bun,
                     // 7 an official's winged cap
  int beard = 0;     // 0 none, 1 moustache, 2 goatee, 3 long beard, 4 full beard
  int eyes = 0;      // 0 round, 1 stern, 2 wide
  int brows = 0;     // 0 level, 1 fierce, 2 heavy
  int weapon = 0;    // a variant of the class's weapon
  int build = 1;     // 0 slender, 1 middling, 2 stout
  int stance = 0;    // how the weapon rests when standing: 0 upright, 1 on the shoulder, 2 lowered
  bool cape = false;
  bool old = false;
};

GeneralLook LookOf(int id, int faction, int role);

}  // namespace art
