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
  // The traits that shape the silhouette count through the id like digits (headgear fastest, then
  // weapon, then beard), so two generals a few ids apart never share all three; the rest (eyes,
  // brows, colours, hair) come from the hash.
  const int n = id < 0 ? 0 : id;
  static const int fighter[] = {0, 1, 3, 2, 5, 6};
  static const int thinker[] = {4, 2, 5, 6, 3, 7};
  const int slot = (n + n / 180) % 6;
  g.headgear = g.cls == UnitClass::Strategist ? thinker[slot] : fighter[slot];
  g.weapon = (n / 6) % 3;
  g.beard = (n / 18 + n / 90) % 5;
  g.eyes = pick(20, 3);
  g.brows = g.cls == UnitClass::Strategist ? pick(22, 2) * 2 : pick(22, 3);
  g.build = pick(26, 3);
  g.stance = pick(28, 3);
  g.cape = g.cls == UnitClass::Cavalry || (n / 90) % 2 == 1;
  if (g.cls == UnitClass::Townsfolk) g.cape = false;
  return g;
}

}  // namespace art
