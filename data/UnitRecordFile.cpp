/*
 * Turns unit records into _UNITINFO and back, field by field, in one fixed order. Reader and
 * writer use the same two look-up helpers, so reordering a helper moves both sides together, while
 * the loops around them have to be kept equal by hand. The class and the attribute are the two
 * values that differ between file and memory. Loading by id builds the path, opens it and hands
 * the reader on.
 */
#include "data/UnitRecordFile.h"

#include <cstdio>
#include <cstring>

#include "data/DataFileCtrl.h"
#include "data/DataFileWriter.h"
#include "platform/Log.h"

namespace {

// The class icons 1 and 2 are stored the other way round in the files.
int16_t ExchangeClass(int16_t c) {
  // The exchange undoes itself (1 to 2 and back to 1), so reading and writing can share it.
  if (c == 1) return 2;
  if (c == 2) return 1;
  return c;
}

// The twelve numbers between the name and the skill slots, in file order.
int16_t* PlainField(_UNITINFO* u, int i) {
  // i must be 0..11. attr passes through here unshifted, so the callers adjust it outside their
  // loops.
  int16_t* fields[12] = {&u->iconKind, &u->baseGrade, &u->stars, &u->attr, &u->atk, &u->def,
                         &u->hp, &u->tp, &u->cri, &u->skillInPlace, &u->skillNameImg, &u->activeEffect};
  return fields[i];
}

// The ten per-slot arrays in file order (the cool-down counter is not among them).
int16_t* SlotArray(_UNITINFO* u, int i) {
  int16_t* arrays[10] = {u->skillKind, u->skillValue1, u->skillValue2, u->skillTrigger,
                         u->skillTriggerValue, u->skillDuration, u->skillTargetCnt, u->skillCoolTime,
                         u->skillTargetSide, u->skillPower};
  return arrays[i];
}

}  // namespace

void ReadUnitRecord(DataFileCtrl& reader, _UNITINFO* out) {
  std::memset(out, 0, sizeof(*out));
  out->id = reader.ReadShort();
  out->cls = ExchangeClass(reader.ReadShort());
  ReadStringField(reader, out->name, kUnitNameSize);
  for (int i = 0; i < 12; ++i) *PlainField(out, i) = reader.ReadShort();
  // A stored 3 becomes 2. A stored 0, or a record that ends before this field, gives -1, while a
  // missing file leaves 0.
  out->attr = static_cast<int16_t>(out->attr - 1);
  for (int slot = 0; slot < kUnitSkillSlots; ++slot) {
    // Values are grouped by slot: ten for slot 0, then ten for slot 1.
    for (int v = 0; v < 10; ++v) SlotArray(out, v)[slot] = reader.ReadShort();
  }
  for (int g = 0; g < kUnitGroups; ++g) {
    for (int p = 0; p < kUnitGroupPartners; ++p) out->groupPartner[g][p] = reader.ReadShort();
    out->groupSkill[g] = reader.ReadShort();
  }
  for (int t = 0; t < kUnitSkillTexts; ++t) ReadStringField(reader, out->skillText[t], kUnitSkillTextSize);
}

void WriteUnitRecord(DataFileWriter& writer, const _UNITINFO& info) {
  // A working copy, because the helpers need a non-const record and the attribute shift must not
  // reach the caller's.
  _UNITINFO u = info;
  writer.WriteShort(u.id);
  writer.WriteShort(ExchangeClass(u.cls));
  writer.WriteStringField(u.name, kUnitNameSize);
  u.attr = static_cast<int16_t>(u.attr + 1);
  for (int i = 0; i < 12; ++i) writer.WriteShort(*PlainField(&u, i));
  for (int slot = 0; slot < kUnitSkillSlots; ++slot) {
    for (int v = 0; v < 10; ++v) writer.WriteShort(SlotArray(&u, v)[slot]);
  }
  for (int g = 0; g < kUnitGroups; ++g) {
    for (int p = 0; p < kUnitGroupPartners; ++p) writer.WriteShort(u.groupPartner[g][p]);
    writer.WriteShort(u.groupSkill[g]);
  }
  for (int t = 0; t < kUnitSkillTexts; ++t) writer.WriteStringField(u.skillText[t], kUnitSkillTextSize);
}

void UnitRecordFileName(int id, char* out, int capacity) {
  std::snprintf(out, static_cast<size_t>(capacity), "unit/%03d.unt", id);
}

int LoadUnitRecordFile(int id, _UNITINFO* out) {
  std::memset(out, 0, sizeof(*out));
  char path[32];
  UnitRecordFileName(id, path, sizeof(path));
  DataFileCtrl reader;
  if (!reader.Open(path)) {
    LOG_DEBUG("DATA", "unit record %s missing", path);
    return 0;
  }
  ReadUnitRecord(reader, out);
  return 1;
}
