/*
 * Turns the loaded content into the game's binary files and checks them by reading them back.
 * Compile fills a Content through the Load steps, stops if the Diag holds an error, and otherwise
 * passes it to WriteContent. There each binary file is built in a DataFileWriter, saved under the
 * asset folder, then decoded and compared with the source values. Problems gather in the shared
 * Diag instead of being thrown, so one run can report many of them, and the result is simply
 * whether that Diag is still empty.
 */
#include "tools/contentc/Compiler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "battle/BattleCtrl.h"
#include "data/DataFileCtrl.h"
#include "data/DataFileWriter.h"
#include "data/EffectFile.h"
#include "data/ScriptFile.h"
#include "data/ItemTableFile.h"
#include "data/UnitList.h"
#include "data/UnitNames.h"
#include "data/UnitRecordFile.h"
#include "platform/Files.h"
#include "data/ListData.h"
#include "save/Util.h"

namespace contentc {

namespace {

namespace fs = std::filesystem;

// The error_code overload keeps a folder problem from throwing; the outcome of SaveTo alone
// decides the result. A failure is already in `diag` on return, so most callers ignore the bool.
bool Save(const DataFileWriter& w, const std::string& assetDir, const std::string& rel, Diag& diag) {
  const fs::path path = fs::path(assetDir) / rel;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (!w.SaveTo(path.string())) {
    diag.Error({rel, 0}, "cannot write " + path.string());
    return false;
  }
  return true;
}

// Opens the reader on the writer's own bytes, not on the saved file, so the comparison tests the
// encoding and still runs when the save failed.
void Reader(const DataFileWriter& w, DataFileCtrl& r) { r.OpenMemory(w.Bytes(), false); }

void Mismatch(const std::string& rel, Diag& diag) { diag.Error({rel, 0}, "reads back different from its source"); }

// Writes a fixed-layout record through the module's writer, saves it and reads it back through the
// module's reader; the record must come back byte for byte.
template <typename Record>
void SaveAndCheck(const Record& record, const std::string& rel, const std::string& assetDir, Diag& diag,
                  void (*write)(DataFileWriter&, const Record&), void (*read)(DataFileCtrl&, Record*)) {
  DataFileWriter w;
  write(w, record);
  Save(w, assetDir, rel, diag);
  DataFileCtrl r;
  Reader(w, r);
  auto back = std::make_unique<Record>();
  read(r, back.get());
  // Compares padding as well, so both sides must agree in every byte; LoadScripts and LoadEffects
  // zero their records before filling them for this reason.
  if (std::memcmp(back.get(), &record, sizeof(Record)) != 0) Mismatch(rel, diag);
}

}  // namespace

// The order matters: scripts look up units, items and battles, and effects walk the units' active
// effects, so those must already be in `c`.
void LoadContent(const std::string& contentDir, Content& c, Diag& diag) {
  LoadUnits(contentDir, c, diag);
  LoadItems(contentDir, c, diag);
  LoadUnitTexts(contentDir, c, diag);
  LoadBattles(contentDir, c, diag);
  LoadScripts(contentDir, c, diag);
  LoadEffects(contentDir, c, diag);
}

bool WriteContent(const Content& c, const std::string& assetDir, const std::string& unitListPath, Diag& diag) {
  // Unit list and records.
  {
    std::vector<int> ids;
    for (const _UNITINFO& u : c.units) ids.push_back(u.id);
    DataFileWriter w;
    WriteUnitList(w, ids.data(), static_cast<int>(ids.size()));
    Save(w, assetDir, "unit/unit.inf", diag);
    DataFileCtrl r;
    Reader(w, r);
    // One slot more than was written, so a reader that finds an extra entry has room to return a
    // different count.
    std::vector<int> back(ids.size() + 1);
    // The count is compared first; std::equal runs only when it matches.
    if (ReadUnitList(r, back.data(), static_cast<int>(back.size())) != static_cast<int>(ids.size()) ||
        !std::equal(ids.begin(), ids.end(), back.begin()))
      Mismatch("unit/unit.inf", diag);
  }
  for (const _UNITINFO& u : c.units) {
    char name[32];
    UnitRecordFileName(u.id, name, sizeof(name));
    DataFileWriter w;
    WriteUnitRecord(w, u);
    Save(w, assetDir, name, diag);
    DataFileCtrl r;
    Reader(w, r);
    _UNITINFO back;
    ReadUnitRecord(r, &back);
    if (std::memcmp(&back, &u, sizeof(u)) != 0) Mismatch(name, diag);
  }
  // Item table.
  {
    DataFileWriter w;
    WriteItemTable(w, c.items.data(), static_cast<int>(c.items.size()));
    Save(w, assetDir, "item/item.itm", diag);
    DataFileCtrl r;
    Reader(w, r);
    std::vector<_ITEMINFO> back(c.items.size() + 1);
    const int n = ReadItemTable(r, back.data(), static_cast<int>(back.size()));
    bool same = n == static_cast<int>(c.items.size());
    // `same` starts as the count comparison, so the loop never runs on a wrong count and stops at
    // the first item that differs.
    for (int i = 0; same && i < n; ++i) same = SameItem(back[static_cast<size_t>(i)], c.items[static_cast<size_t>(i)]);
    if (!same) Mismatch("item/item.itm", diag);
  }
  // Unit texts.
  {
    DataFileWriter w;
    if (!WriteUnitNames(w, c.unitTexts)) diag.Error({"unitinfo.txt", 0}, "a unit text holds ';'");
    Save(w, assetDir, "unitinfo.dat", diag);
  }
  // Battle definitions, read back through the game's own loader, which lowers the first easy
  // stages' levels and puts the chosen opponents into the 1 vs 1 files on purpose.
  const std::string oldRoot = FilesAssetRoot();
  // LoadListData and CBattleCtrl::Load are given paths relative to the asset root, so the root
  // points at the output folder during these checks. It is global state: a return added before the
  // restore below would leave it changed.
  FilesSetAssetRoot(assetDir);
  {
    _LISTDATA texts;
    bool same = LoadListData(&texts, "unitinfo.dat") == static_cast<int>(c.unitTexts.size());
    for (size_t i = 0; same && i < c.unitTexts.size(); ++i) same = c.unitTexts[i] == texts.Get(static_cast<int>(i));
    if (!same) Mismatch("unitinfo.dat", diag);
  }
  for (const auto& [path, b] : c.battles) {
    DataFileWriter w;
    WriteBattleInfo(w, b);
    // This check loads the saved file by its path, so without a successful save there is nothing
    // to compare.
    if (!Save(w, assetDir, path, diag)) continue;
    BATTLEINFO back;
    CBattleCtrl::Load(&back, path.c_str());
    // `want` is the source definition with the loader's deliberate changes applied, so that the
    // byte comparison below can still be exact.
    BATTLEINFO want = b;
    for (int wave = 0; wave < kWaveCount; ++wave)
      for (int p = 0; p < kWaveSize; ++p) {
        // Integer arithmetic with a floor of 1: level 10 becomes 20 / 3 = 6, and level 1 becomes 0
        // and is lifted back to 1.
        if (g_istu) want.unitLv[wave][p] = static_cast<int16_t>(std::max(1, want.unitLv[wave][p] * 2 / 3));
        // 15 is the length of the prefix. The loader chooses the opponent in the first place of
        // waves 0 to 2, so whatever came back is accepted there and only the other places are
        // really compared.
        if (path.compare(0, 15, "battledata/mtm/") == 0 && wave < 3 && p == 0) {
          want.unitId[wave][p] = back.unitId[wave][p];
          want.unitLv[wave][p] = back.unitLv[wave][p];
        }
      }
    if (std::memcmp(&back, &want, sizeof(want)) != 0) Mismatch(path, diag);
  }
  FilesSetAssetRoot(oldRoot);
  // Scripts.
  for (const auto& [path, s] : c.scripts) SaveAndCheck(*s, path, assetDir, diag, WriteScript, ReadScript);
  // Skill effects.
  for (const auto& [id, e] : c.effects) {
    char name[64];
    SkillEffectFileName(id, name, sizeof(name));
    SaveAndCheck(*e, std::string(name), assetDir, diag, WriteSkillEffect, ReadSkillEffect);
  }
  // The art tool's list of generals: "id name faction role" with faction 0 위, 1 촉, 2 오, 3 군웅
  // and the role that picks the figure's class.
  if (!unitListPath.empty()) {
    // A bare file name has an empty parent path; with the error_code this cannot throw.
    std::error_code ec;
    fs::create_directories(fs::path(unitListPath).parent_path(), ec);
    std::ofstream out(unitListPath, std::ios::binary | std::ios::trunc);
    out << "# Generals of the content catalogue: id, name, faction (0 위, 1 촉, 2 오, 3 군웅), role (1-4).\n";
    for (const _UNITINFO& u : c.units)
      out << u.id << ' ' << u.name << ' ' << (u.cls - 1) << ' ' << u.iconKind << '\n';
    // A failed open leaves the stream in a failed state too, so one test covers both opening and
    // writing.
    if (!out) diag.Error({unitListPath, 0}, "cannot write the unit list");
  }
  // Covers errors that were in `diag` before the call as well.
  return diag.Ok();
}

bool Compile(const std::string& contentDir, const std::string& assetDir, const std::string& unitListPath, Diag& diag) {
  Content c;
  LoadContent(contentDir, c, diag);
  if (!diag.Ok()) return false;
  return WriteContent(c, assetDir, unitListPath, diag);
}

}  // namespace contentc
