// The item table (items.csv) and the unit texts list (unitinfo.txt).
#include <cstring>
#include <set>

#include "tools/contentc/Content.h"
#include "tools/contentc/Source.h"

namespace contentc {

namespace {

// Gives 1..27, 100..126 and 200..226, then 500..519 and six single ids. The first block is shifted
// by one because LoadItems rejects id 0.
std::vector<int> RequiredItemIds() {
  std::vector<int> ids;
  for (int base : {0, 100, 200})
    for (int i = 0; i <= 26; ++i) ids.push_back(base + i + (base == 0 ? 1 : 0));
  for (int i = 500; i <= 519; ++i) ids.push_back(i);
  for (int i : {1000, 1001, 1002, 1004, 1005, 1009}) ids.push_back(i);
  return ids;
}

}  // namespace

// Compares the text fields over their full size, including the bytes after the terminator, so both
// records need zero-filled texts.
bool SameItem(const _ITEMINFO& a, const _ITEMINFO& b) {
  return std::memcmp(a.name, b.name, sizeof(a.name)) == 0 && std::memcmp(a.desc, b.desc, sizeof(a.desc)) == 0 &&
         a.price == b.price && std::memcmp(a.num, b.num, sizeof(a.num)) == 0 && a.imgSlot == b.imgSlot;
}

// Parses each row into `n`, indexed by column, so n[3] is the price and n[8] to n[10] are the
// stats. A row with a cell that is not a number is skipped; any other broken rule is reported and
// the row is kept, so the checks after the loop still see it.
void LoadItems(const std::string& root, Content& c, Diag& diag) {
  const std::string file = "items/items.csv";
  std::vector<std::string> header;
  std::vector<CsvRow> rows;
  if (!LoadCsv(root, file, &header, &rows, diag)) return;
  const std::vector<std::string> want = {"id", "name", "desc", "price", "grade", "kind", "slot", "picture", "atk", "def", "hp"};
  // Cells are read by position from here on, so names and order must both match.
  if (header != want) {
    diag.Error({file, 1}, "header must be: id,name,desc,price,grade,kind,slot,picture,atk,def,hp");
    return;
  }
  std::set<int> ids, pictures;
  bool gradeSeen[5] = {};
  for (const CsvRow& row : rows) {
    const Where at{file, row.line};
    int n[11] = {};
    bool ok = true;
    // Columns 1 and 2 are texts and stay 0 in `n`. The loop does not stop at the first bad cell,
    // so a row reports all of them.
    for (int k : {0, 3, 4, 5, 6, 7, 8, 9, 10})
      if (!CellInt(row.cells[static_cast<size_t>(k)], &n[k])) {
        diag.Error(at, "'" + want[static_cast<size_t>(k)] + "' must be a whole number");
        ok = false;
      }
    if (!ok) continue;
    const int id = n[0], grade = n[4], kind = n[5], slot = n[6], picture = n[7];
    if (id < 1 || id > 32767) diag.Error(at, "item id outside 1..32767");
    if (!ids.insert(id).second) diag.Error(at, "item id " + std::to_string(id) + " listed twice");
    CheckText(row.cells[1], kItemNameSize, "item name", at, diag);
    CheckText(row.cells[2], kItemDescSize, "item description", at, diag);
    if (n[3] < 0) diag.Error(at, "price is negative");
    if (picture < 0 || picture > 1199) diag.Error(at, "picture number outside 0..1199");
    pictures.insert(picture);
    const bool icon = id >= 1000;
    if (slot >= 0 && slot <= 2) {
      if (grade < 0 || grade > 4) diag.Error(at, "equipment grade must be 0..4");
      if (kind < 0 || kind > 4) diag.Error(at, "equipment kind must be 0..4");
      if (picture > 999) diag.Error(at, "equipment picture must be 999 or below");
      int nonzero = 0;
      for (int k = 8; k <= 10; ++k) {
        if (n[k] < 0) diag.Error(at, "equipment stats are never negative");
        if (n[k] != 0) ++nonzero;
      }
      // Stats 0, 12, 0 pass; 5, 5, 0 and 0, 0, 0 do not.
      if (nonzero != 1) diag.Error(at, "equipment carries exactly one of atk, def, hp");
    } else if (slot != 3) {
      diag.Error(at, "slot must be 0..2 (worn) or 3 (never worn)");
    }
    // Together with the equipment rule this keeps ids from 1000 up out of the worn slots: with
    // slot 0, grade 2 fails here and grade 5 fails above.
    if (icon && grade >= 0 && grade <= 4) diag.Error(at, "icon items (1000 and up) need a grade outside 0..4");
    // Only items below 1000 with a picture up to 999 count towards the rule that each grade 0..4
    // occurs; the slot does not matter.
    if (!icon && id < 1000 && picture <= 999 && grade >= 0 && grade <= 4) gradeSeen[grade] = true;
    _ITEMINFO item;
    // Zeroing first and copying at most size - 1 bytes keeps both texts terminated; a text that is
    // too long was reported by CheckText and is cut here.
    std::memset(&item, 0, sizeof(item));
    std::strncpy(item.name, row.cells[1].c_str(), kItemNameSize - 1);
    std::strncpy(item.desc, row.cells[2].c_str(), kItemDescSize - 1);
    item.price = n[3];
    item.num[kItemNumId] = static_cast<int16_t>(id);
    item.num[kItemNumGrade] = static_cast<int16_t>(grade);
    item.num[kItemNumImage] = static_cast<int16_t>(picture);
    item.num[kItemNumKind] = static_cast<int16_t>(kind);
    item.num[kItemNumEquip] = static_cast<int16_t>(slot);
    item.num[kItemNumAtk] = static_cast<int16_t>(n[8]);
    item.num[kItemNumDef] = static_cast<int16_t>(n[9]);
    item.num[kItemNumHp] = static_cast<int16_t>(n[10]);
    // SameItem compares this field, so the record ReadItemTable returns must also hold -1.
    item.imgSlot = -1;
    c.items.push_back(item);
  }
  if (c.items.size() > static_cast<size_t>(kItemInfoMax))
    diag.Error({file, 0}, std::to_string(c.items.size()) + " items, the table holds " + std::to_string(kItemInfoMax));
  if (pictures.size() > static_cast<size_t>(kItemInfoMax)) diag.Error({file, 0}, "more than 200 distinct pictures");
  // `ids` also holds rows that broke other rules, but not rows skipped for a bad number, so such a
  // row can be reported as missing too.
  for (int id : RequiredItemIds())
    if (ids.count(id) == 0) diag.Error({file, 0}, "required item id " + std::to_string(id) + " missing");
  for (int g = 0; g <= 4; ++g)
    if (!gradeSeen[g]) diag.Error({file, 0}, "no item of grade " + std::to_string(g));
}

void LoadUnitTexts(const std::string& root, Content& c, Diag& diag) {
  const std::string file = "unitinfo.txt";
  std::string text;
  if (!ReadText(root + "/" + file, &text)) {
    diag.Error({file, 0}, "file missing");
    return;
  }
  size_t total = 0;
  int line = 0;
  size_t start = 0;
  // `<=` gives the text after the last newline its own round: for "a\nb" the starts are 0 and 2,
  // then 4 ends the loop. A file that ends in a newline gets one more, empty line, which is
  // skipped.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string s = text.substr(start, end - start);
    // Counted before blank and '#' lines are skipped, so the numbers match the source file.
    ++line;
    start = end + 1;
    // Accepts files with CRLF line ends.
    if (!s.empty() && s.back() == '\r') s.pop_back();
    if (s.empty() || s[0] == '#') continue;
    const Where at{file, line};
    if (s.find(';') != std::string::npos) diag.Error(at, "a unit text cannot hold ';'");
    CheckText(s, 100, "unit text", at, diag);
    // Each text costs one byte more than its length: three texts of 10 bytes count as 33. Lengths
    // are bytes, so a Korean character in UTF-8 takes three.
    total += s.size() + 1;
    c.unitTexts.push_back(s);
  }
  if (total > 1024) diag.Error({file, 0}, "unit texts take " + std::to_string(total) + " bytes, at most 1024");
}

}  // namespace contentc
