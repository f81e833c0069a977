#include "tools/art/Style.h"

namespace art {

GeneralLook LookOf(int id, int faction, int role) {
  GeneralLook g;
  const uint32_t h = Hash(static_cast<uint32_t>(id) * 2654435761u + 17u, 911u);
  auto pick = [&](int shift, int n) { return static_cast<int>((h >> shift) % static_cast<uint32_t>(n)); };
  g.faction = ((faction % 4) + 4) % 4;
  g.cls = ClassOfRole(role);
  const FactionPalette& pal = PaletteOf(g.faction);
  g.main = pal.main[pick(0, 4)];
  g.trim = pal.trim[pick(2, 3)];
  static const Rgb cloths[] = {{0.93, 0.90, 0.82}, {0.30, 0.24, 0.20}, {0.55, 0.20, 0.16}, {0.25, 0.28, 0.36}};
  g.cloth = cloths[pick(5, 4)];
  static const Rgb skins[] = {{0.97, 0.82, 0.67}, {0.93, 0.74, 0.58}, {0.86, 0.66, 0.50}, {0.98, 0.86, 0.74}};
  g.skin = skins[pick(7, 4)];
  g.old = pick(9, 7) == 0;
  static const Rgb hairs[] = {{0.10, 0.08, 0.08}, {0.24, 0.15, 0.10}, {0.16, 0.12, 0.14}, {0.36, 0.22, 0.14}};
  g.hair = g.old ? Rgb{0.86, 0.86, 0.84} : hairs[pick(10, 4)];
  static const Rgb horses[] = {{0.45, 0.28, 0.16}, {0.16, 0.13, 0.12}, {0.88, 0.86, 0.82}, {0.62, 0.34, 0.18}};
  g.horse = horses[pick(12, 4)];
  // Headgear follows the class first: strategists wear hats or caps, fighters helmets or bands.
  static const int fighter[] = {0, 1, 0, 3, 2, 1, 5, 3};
  static const int thinker[] = {4, 2, 4, 5, 2, 4, 3, 2};
  g.headgear = g.cls == UnitClass::Strategist ? thinker[pick(14, 8)] : fighter[pick(14, 8)];
  g.beard = pick(17, 5);
  g.eyes = pick(20, 3);
  g.brows = g.cls == UnitClass::Strategist ? pick(22, 2) * 2 : pick(22, 3);
  g.weapon = pick(24, 3);
  g.cape = g.cls == UnitClass::Cavalry || pick(27, 3) == 0;
  if (g.cls == UnitClass::Townsfolk) g.cape = false;
  return g;
}

}  // namespace art
