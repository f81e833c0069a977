// One picture of the whole cast and scenery, to judge the art at a glance: every general's first
// stand frame, every portrait and every background, small.
// Usage: stoneharbors_art_contact ASSET_DIR LAYOUT_RECORD UNITS_LIST OUT.png
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A rectangle in the pixels of a strip picture. Put reads a width or height of zero as the whole
// picture.
struct Frame {
  int x = 0, y = 0, w = 0, h = 0;
};

// Reads records made of a name, a frame count and six numbers per frame, and keeps frame 0. A file
// that cannot be opened gives an empty map, and a name that occurs twice keeps its later record.
std::map<std::string, Frame> FirstFrames(const std::string& record) {
  std::map<std::string, Frame> out;
  std::ifstream in(record);
  std::string name;
  size_t count = 0;
  while (in >> name >> count) {
    for (size_t i = 0; i < count; ++i) {
      Frame f;
      int hx = 0, hy = 0;
      in >> f.x >> f.y >> f.w >> f.h >> hx >> hy;
      // The other frames are still read, because the stream must stand at the next name when the
      // loop ends; the hot spots are read for the same reason.
      if (i == 0) out[name] = f;
    }
  }
  return out;
}

// Owns one image surface and the context that draws on it. The constructor paints the background,
// so later calls draw over it in the order they are made.
class Sheet {
 public:
  Sheet(std::string assets, int w, int h) : assets_(std::move(assets)) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    cairo_set_source_rgb(cr_, 0.18, 0.17, 0.20);
    cairo_paint(cr_);
  }
  ~Sheet() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  // Draws part (sx, sy, sw, sh) of a picture scaled into the box (x, y, w, h), keeping its shape.
  bool Put(const std::string& png, double sx, double sy, double sw, double sh, double x, double y, double w, double h) {
    cairo_surface_t* pic = cairo_image_surface_create_from_png((assets_ + "/" + png).c_str());
    // cairo returns an error surface, not null, for a file it cannot load, so the status decides
    // here and the surface is destroyed in both cases.
    const bool ok = cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS;
    if (ok) {
      if (sw <= 0) sw = cairo_image_surface_get_width(pic);
      if (sh <= 0) sh = cairo_image_surface_get_height(pic);
      // The smaller of the two ratios fits both sides. A 400 x 400 portrait in an 80 x 94 box gets
      // k = 0.2, is drawn 80 x 80 and sits 7 pixels down.
      const double k = std::min(w / sw, h / sh);
      cairo_save(cr_);
      // Without the clip the rest of a strip would paint across the neighbouring boxes.
      cairo_rectangle(cr_, x, y, w, h);
      cairo_clip(cr_);
      cairo_translate(cr_, x + (w - sw * k) / 2, y + (h - sh * k) / 2);
      cairo_scale(cr_, k, k);
      // The offset is in picture pixels because the scale is already in force; it brings (sx, sy)
      // to the corner of the centred area.
      cairo_set_source_surface(cr_, pic, -sx, -sy);
      cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
      cairo_paint(cr_);
      // Drops the clip, the scale and the picture as source before the next call.
      cairo_restore(cr_);
    }
    cairo_surface_destroy(pic);
    return ok;
  }
  // The position is the left end of the baseline, so the letters stand above y.
  void Label(const std::string& text, double x, double y) {
    cairo_select_font_face(cr_, "NanumGothic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr_, 11);
    cairo_move_to(cr_, x, y);
    cairo_set_source_rgb(cr_, 0.95, 0.9, 0.78);
    cairo_show_text(cr_, text.c_str());
  }
  bool Write(const std::string& path) { return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS; }

 private:
  std::string assets_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace

// Returns 2 for a wrong argument count and 1 when the sheet cannot be written. Missing pictures
// leave a gap and do not change the result; a missing background is also named on stderr.
int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s ASSET_DIR LAYOUT_RECORD UNITS_LIST OUT.png\n", argv[0]);
    return 2;
  }
  const std::map<std::string, Frame> frames = FirstFrames(argv[2]);
  std::vector<std::pair<int, std::string>> units;
  std::ifstream list(argv[3]);
  for (std::string line; std::getline(list, line);) {
    std::istringstream words(line);
    int id = 0;
    std::string name;
    // A usable line starts with a number followed by a name; blank lines, "#" lines and anything
    // else are passed over.
    if (line.empty() || line[0] == '#' || !(words >> id >> name)) continue;
    units.emplace_back(id, name);
  }
  // Ids 600 to 607 are added whatever the list says, labelled with the numbers 1 to 8.
  for (int id = 600; id <= 607; ++id) units.emplace_back(id, "새" + std::to_string(id - 599));
  const int cols = 14, cell = 84;
  // Rounds up, so 30 units need (30 + 13) / 14 = 3 rows.
  const int unitRows = static_cast<int>((units.size() + cols - 1) / cols);
  const std::vector<std::string> backgrounds = {
      "title/title", "lobby/lobbybg", "stage/back", "map/map1", "map/map2", "map/map3", "map/map4", "map/map5",
      "map/map6", "stage/s1_1", "stage/s2_1", "stage/s3_1", "stage/s4_1", "stage/s5_1", "stage/s6_1", "event/0"};
  const int bgCols = 8, bgW = 146, bgH = 88;
  // A unit row holds two boxes of 114 pixels, stand frame above portrait, and the backgrounds take
  // two rows of 108. Three unit rows give 24 + 684 + 24 + 216 + 10 = 958. The fixed 2 fits up to
  // 16 backgrounds at 8 per row, so a longer list needs a larger factor.
  const int height = 24 + unitRows * (cell + 30) * 2 + 24 + 2 * (bgH + 20) + 10;
  Sheet sheet(argv[1], cols * cell + 16, height);
  int y = 8;
  sheet.Label("stand frames / portraits", 8, y + 8);
  y += 16;
  for (size_t i = 0; i < units.size(); ++i) {
    const int row = static_cast<int>(i) / cols, col = static_cast<int>(i) % cols;
    const double x = 8 + col * cell, top = y + row * (cell + 30) * 2;
    const std::string id = std::to_string(units[i].first);
    const std::string ani = "unit/" + id + "/" + id + "_stand";
    // A unit without a layout record loses its stand frame only; its portrait and label are still
    // drawn.
    auto f = frames.find(ani);
    if (f != frames.end())
      sheet.Put(ani + ".png", f->second.x, f->second.y, f->second.w, f->second.h, x, top, cell - 4, cell + 10);
    sheet.Put("face/dialog/" + id + ".png", 0, 0, 0, 0, x, top + cell + 14, cell - 4, cell + 10);
    // The portrait ends at top + 192, so this baseline at top + 208 lies below it and inside the
    // 228 pixels of the row.
    sheet.Label(id + " " + units[i].second, x, top + cell + 24 + cell + 16);
  }
  y += unitRows * (cell + 30) * 2 + 8;
  sheet.Label("backgrounds", 8, y + 8);
  y += 16;
  for (size_t i = 0; i < backgrounds.size(); ++i) {
    // Whole-number division gives the row: background 9 lands in column 1 of row 1, at x = 158 and
    // 108 pixels down.
    const double x = 8 + (i % bgCols) * (bgW + 4), top = y + (i / bgCols) * (bgH + 20);
    if (!sheet.Put(backgrounds[i] + ".png", 0, 0, 0, 0, x, top, bgW, bgH))
      std::fprintf(stderr, "contact: no %s.png\n", backgrounds[i].c_str());
    sheet.Label(backgrounds[i], x, top + bgH + 12);
  }
  return sheet.Write(argv[4]) ? 0 : 1;
}
