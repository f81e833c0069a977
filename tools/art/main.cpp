// Draws every sprite sheet, frame list and loose picture listed in manifest.txt into the asset
// folder. Usage: stoneharbors_art DATA_DIR ASSET_DIR LAYOUT_RECORD
// LAYOUT_RECORD receives, per written frame list, its name, frame count and rectangles, so the
// checks can compare the files with what was meant.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/AniFormat.h"
#include "tools/art/Draw.h"
#include "tools/art/Layout.h"
#include "tools/art/Manifest.h"

namespace {

// One row of either name list; role stays 0 for items, because only the unit form of a line sets
// it.
struct Named {
  std::string name;
  int group = 0;
  int role = 0;
};

// "id name group [role]" lines (units.txt; items.txt: picture number, kind, name).
std::map<int, Named> LoadNames(const std::string& path, bool groupFirst) {
  std::map<int, Named> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> w = manifest::SplitWords(line);
    // Comments and lines of fewer than three words are skipped. The length test comes first, so
    // w[0] exists when its first character is read.
    if (w.size() < 3 || w[0][0] == '#') continue;
    Named n;
    // With groupFirst, "12 3 sword" gives picture 12 the name "sword" and group 3; without it,
    // "100 lee 2 1" gives id 100 the name "lee", group 2 and role 1.
    n.name = groupFirst ? w[2] : w[1];
    n.group = std::atoi((groupFirst ? w[1] : w[2]).c_str());
    if (!groupFirst && w.size() > 3) n.role = std::atoi(w[3].c_str());
    // A repeated number replaces the earlier row, and a first word that is no number is stored
    // under 0.
    out[std::atoi(w[0].c_str())] = n;
  }
  return out;
}

// "@" in a label becomes the frame index, "%d" the asset id (or the frame index when none).
std::string Substitute(std::string label, int index, int id) {
  // Digits put in never contain "@", so searching on from the same place ends. Label "@-%d" with
  // index 3 gives "3-205" for id 205 and "3-3" for id -1; only the first "%d" is replaced.
  for (size_t at = label.find('@'); at != std::string::npos; at = label.find('@', at))
    label.replace(at, 1, std::to_string(index));
  size_t p = label.find("%d");
  if (p != std::string::npos) label.replace(p, 2, std::to_string(id < 0 ? index : id));
  return label;
}

// A frame with its corner (x, y) in the sheet and its hot point (hx, hy), which goes into the
// frame list beside the rectangle.
struct Placed {
  DrawInfo info;
  int x = 0, y = 0, hx = 0, hy = 0;
};

// The folders are made first because opening a stream does not create them. A failed open leaves
// the stream failed, so the write does nothing and the result is false.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WritePng(cairo_surface_t* surface, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Run loads the manifest, layouts and names before any drawing, since Sheet and Picture look
// things up in them. Both share written_, and Sheet gathers the layout record in memory until the
// end.
class Artist {
 public:
  Artist(std::string data, std::string out, std::string units)
      : data_(std::move(data)), out_(std::move(out)), unitsFile_(std::move(units)) {}

  bool Run(const std::string& recordPath) {
    std::string error;
    list_.SetListFile("units.txt", unitsFile_);
    if (!list_.Load(data_, error) || !LoadLayouts(data_ + "/sheets", layouts_, error)) {
      std::fprintf(stderr, "art: %s\n", error.c_str());
      return false;
    }
    units_ = LoadNames(unitsFile_, false);
    items_ = LoadNames(data_ + "/items.txt", true);
    // Assets of other types pass through with ok still true and write nothing.
    for (const manifest::Asset& a : list_.All()) {
      bool ok = true;
      if (a.entry->type == "sheet") ok = Sheet(a);
      else if (a.entry->type == "png") ok = Picture(a);
      if (!ok) {
        std::fprintf(stderr, "art: cannot write %s\n", a.name.c_str());
        return false;
      }
    }
    // Reached only when no asset failed, so a run that stops early leaves an existing record file
    // as it was.
    std::ofstream rec(recordPath);
    rec << record_.str();
    return static_cast<bool>(rec);
  }

 private:
  void Fill(DrawInfo& info, const manifest::Asset& a) {
    info.id = a.id;
    info.id2 = a.id2;
    // Only these looks take a unit's name, group and role; with other looks the id still reaches
    // the drawing, but the unit list is not consulted.
    bool unitLook = info.look == "stand" || info.look == "attack" || info.look == "damage" ||
                    info.look == "face" || info.look == "facecircle" || info.look == "facedialog" ||
                    info.look == "skillname";
    if (unitLook && a.id >= 0) {
      auto it = units_.find(a.id);
      if (it != units_.end()) {
        info.name = it->second.name;
        info.group = it->second.group;
        info.role = it->second.role;
      } else if (a.id >= 600) {
        // Ids from 600 on need no row in the unit list. Id 605 becomes number 6 with group 1 and
        // role 2, so group runs 0..3 and role 1..4.
        info.name = "새 장수 " + std::to_string(a.id - 599);
        info.group = a.id % 4;
        info.role = a.id % 4 + 1;
      }
    }
    if (info.look == "item") {
      auto it = items_.find(a.id);
      info.name = it != items_.end() ? it->second.name : std::to_string(a.id);
      info.group = it != items_.end() ? it->second.group : 4;
    }
  }

  // Works in three steps: settle each frame's look and size, pack the rectangles, then write the
  // picture and the frame list. Packing must follow sizing because the sheet's width comes from
  // the widest frame.
  bool Sheet(const manifest::Asset& a) {
    const manifest::Entry& e = *a.entry;
    const SheetLayout* layout = nullptr;
    // A layout may be written for one frame list of a shared picture, or for the whole pattern.
    auto it = layouts_.find(a.ani);
    if (it == layouts_.end()) it = layouts_.find(e.name);
    if (it != layouts_.end()) layout = &it->second;
    std::vector<Placed> frames(static_cast<size_t>(e.frames));
    for (int i = 0; i < e.frames; ++i) {
      Placed& p = frames[static_cast<size_t>(i)];
      FrameSpec frameSpec;
      bool have = false;
      if (layout) {
        // A layout need not cover each frame: an index it lacks falls back to the manifest entry's
        // keys below.
        auto f = layout->find(i);
        if (f != layout->end()) {
          frameSpec = f->second;
          have = true;
        }
      }
      if (!have) {
        auto key = [&](const char* k) {
          auto kv = e.keys.find(k);
          return kv == e.keys.end() ? std::string() : kv->second;
        };
        frameSpec.look = key("look").empty() ? "button" : key("look");
        frameSpec.label = key("label").empty() ? "@" : key("label");
        frameSpec.color = key("color");
        frameSpec.first = 0;
        std::string size = key("size");
        // Both numbers must be read: "64x32" is taken, while "64" alone falls back to the look's
        // default size.
        if (size.empty() || std::sscanf(size.c_str(), "%dx%d", &frameSpec.w, &frameSpec.h) != 2)
          DefaultSize(frameSpec.look, frameSpec.w, frameSpec.h);
      }
      p.info.look = frameSpec.look;
      p.info.label = Substitute(frameSpec.label, i, a.id);
      p.info.color = frameSpec.color;
      p.info.w = frameSpec.w;
      p.info.h = frameSpec.h;
      p.info.index = i;
      // The position inside the run its spec covers: with first at 4, frame 6 gets offset 2.
      // Frames built from the manifest keys have first at 0, so offset equals index.
      p.info.offset = i - frameSpec.first;
      // Must come after the look is set, since Fill decides by it which name list to use.
      Fill(p.info, a);
      if (frameSpec.hotSet) {
        p.hx = frameSpec.hx;
        p.hy = frameSpec.hy;
      } else {
        DefaultHot(frameSpec.look, frameSpec.w, frameSpec.h, p.hx, p.hy);
      }
    }
    // Shelf packing in frame order, two pixels apart.
    int widest = 0;
    for (const Placed& p : frames) widest = std::max(widest, p.info.w);
    // A widest frame of 100 gives 404, one of 300 is capped at 1024, and one of 1100 gives 1104.
    // The width is at least the widest frame plus both margins, so a frame at x = 2 fits.
    int sheetW = std::max(widest + 4, std::min(1024, widest * 4 + 4));
    int x = 2, y = 2, shelf = 0, usedW = 0;
    for (Placed& p : frames) {
      // In a 404 wide sheet, frames of 100 start at 2, 104 and 206; the fourth would need 410, so
      // it opens a new shelf below the tallest frame of this one.
      if (x + p.info.w + 2 > sheetW) {
        x = 2;
        y += shelf + 2;
        shelf = 0;
      }
      p.x = x;
      p.y = y;
      x += p.info.w + 2;
      // The picture is cut to the width really used, 308 in that example, with the right margin
      // already counted in x.
      usedW = std::max(usedW, x);
      shelf = std::max(shelf, p.info.h);
    }
    int sheetH = y + shelf + 2;
    std::string png = out_ + "/" + a.name + ".png";
    // Several frame lists can share one picture, which the first of them draws. Each list still
    // packs its own rectangles, so lists that share a picture must have the same frame sizes in
    // the same order.
    if (!written_.count(png)) {
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, usedW, sheetH);
      cairo_t* cr = cairo_create(surface);
      for (const Placed& p : frames) DrawFrame(cr, p.x, p.y, p.info);
      cairo_destroy(cr);
      bool ok = WritePng(surface, png);
      cairo_surface_destroy(surface);
      if (!ok) return false;
      written_.insert(png);
    }
    std::vector<AniFrame> ani(frames.size());
    record_ << a.ani << " " << frames.size() << "\n";
    for (size_t i = 0; i < frames.size(); ++i) {
      const Placed& p = frames[i];
      // The order of the six values is x, y, width, height, hot x, hot y, and each has to fit in
      // 16 bits.
      int16_t v[6] = {static_cast<int16_t>(p.x), static_cast<int16_t>(p.y), static_cast<int16_t>(p.info.w),
                      static_cast<int16_t>(p.info.h), static_cast<int16_t>(p.hx), static_cast<int16_t>(p.hy)};
      for (int k = 0; k < 6; ++k) ani[i].v[k] = v[k];
      // Recorded from the full integers, not from the 16-bit copies, so a value that was cut short
      // would show as a difference.
      record_ << " " << p.x << " " << p.y << " " << p.info.w << " " << p.info.h << " " << p.hx << " " << p.hy
              << "\n";
    }
    return WriteFile(out_ + "/" + a.ani + ".ani", WriteAniFile(ani));
  }

  bool Picture(const manifest::Asset& a) {
    const manifest::Entry& e = *a.entry;
    DrawInfo info;
    auto key = [&](const char* k) {
      auto kv = e.keys.find(k);
      return kv == e.keys.end() ? std::string() : kv->second;
    };
    info.look = key("look").empty() ? "panel" : key("look");
    // A single picture counts as frame 0, so "@" becomes 0. With no label key the text stays
    // empty, unlike a sheet frame, which falls back to its index.
    info.label = Substitute(key("label"), 0, a.id);
    info.color = key("color");
    if (std::sscanf(key("size").c_str(), "%dx%d", &info.w, &info.h) != 2) DefaultSize(info.look, info.w, info.h);
    Fill(info, a);
    // A name loaded both as a sheet and as a loose picture keeps the sheet's picture.
    std::string path = out_ + "/" + a.name + ".png";
    // Picture does not add its own path to written_, so a sheet that comes later in the manifest
    // still draws over it: the sheet wins in either order.
    if (written_.count(path)) return true;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, info.w, info.h);
    cairo_t* cr = cairo_create(surface);
    DrawFrame(cr, 0, 0, info);
    cairo_destroy(cr);
    bool ok = WritePng(surface, path);
    cairo_surface_destroy(surface);
    return ok;
  }

  std::string data_, out_, unitsFile_;
  manifest::Manifest list_;
  std::map<std::string, SheetLayout> layouts_;
  std::map<int, Named> units_, items_;
  std::set<std::string> written_;
  std::ostringstream record_;
};

// Labels are Korean: without the Nanum fonts fontconfig would quietly pick a font with no Hangul.
bool HaveLabelFont() {
  FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>("NanumGothic"));
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  // Fontconfig answers with the nearest font even when the wanted one is not installed, so a match
  // alone proves nothing and the family name is compared. The two substitution calls have to run
  // before the match.
  FcPattern* got = FcFontMatch(nullptr, want, &result);
  FcChar8* family = nullptr;
  bool ok = got && FcPatternGetString(got, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(family)) == "NanumGothic";
  // The family string belongs to this pattern, so it is compared before the pattern is released.
  if (got) FcPatternDestroy(got);
  FcPatternDestroy(want);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Four arguments are needed. Exit code 2 means wrong usage, 1 a missing font or a failed run.
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s DATA_DIR ASSET_DIR LAYOUT_RECORD UNITS_LIST\n", argv[0]);
    return 2;
  }
  if (!HaveLabelFont()) {
    std::fprintf(stderr, "art: the NanumGothic font is missing (Debian package fonts-nanum)\n");
    return 1;
  }
  Artist artist(argv[1], argv[2], argv[4]);
  return artist.Run(argv[3]) ? 0 : 1;
}
