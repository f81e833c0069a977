// Skill effects (effects/effects.json): each effect either lists its frames or follows a style, a
// picture sequence of one piece per frame. Frame F, which the battle loads but never shows, repeats
// the last shown frame.
#include <cstring>
#include <set>

#include "tools/contentc/Content.h"
#include "tools/contentc/Source.h"

namespace contentc {

namespace {

// Anything other than "add", a missing value included, gives 1.
int Blend(const Json::Value& v) { return v.asString() == "add" ? 0 : 1; }
// A missing or unknown flag gives 0.
int Flag(const Json::Value& v) {
  const std::string s = v.asString();
  return s == "flash" ? 1 : (s == "shake" ? 2 : 0);
}

// Merges `over` onto `base` (members of `over` win).
Json::Value Merge(const Json::Value& base, const Json::Value& over) {
  Json::Value out = base;
  // Only the top level is merged: a "frames" list in `over` replaces the whole list of `base`.
  for (const std::string& k : over.getMemberNames()) out[k] = over[k];
  return out;
}

// Pictures count from 1 in the source, while `code` steps by 1000 from 0: picture 3 gives 2000,
// and the highest legal picture, 30, gives 29000, which still fits 16 bits. One "scale" sets both
// axes.
void Element(const Json::Value& v, _EFFECTELEM* e) {
  std::memset(e, 0, sizeof(*e));
  e->code = static_cast<int16_t>((v["picture"].asInt() - 1) * 1000);
  e->x = static_cast<int16_t>(v["x"].asInt());
  e->y = static_cast<int16_t>(v["y"].asInt());
  e->scaleX = static_cast<int16_t>(v["scale"].asInt());
  e->scaleY = static_cast<int16_t>(v["scale"].asInt());
  e->blend = static_cast<int16_t>(Blend(v["blend"]));
}

}  // namespace

// Expands each effect to a full frame list, whether listed or generated, then fills the record
// from that list in a single loop. Most broken rules are only reported and the work goes on, so
// one run shows as many of them as possible; an effect is dropped only when its id, style or frame
// count is unusable.
void LoadEffects(const std::string& root, Content& c, Diag& diag) {
  JsonDoc doc;
  if (!doc.Load(root, "effects/effects.json", diag)) return;
  const Json::Value& styles = doc.Root()["styles"];
  const Json::Value& effects = doc.Root()["effects"];
  if (!effects.isObject()) {
    diag.Error(doc.At(doc.Root()), "'effects' must map effect ids to effects");
    return;
  }
  for (const std::string& key : effects.getMemberNames()) {
    const Json::Value& raw = effects[key];
    const Where at = doc.At(raw);
    int id = -1;
    if (!CellInt(key, &id) || id < 0 || id >= kEffectIdMax) {
      diag.Error(at, "effect id '" + key + "' outside 0..199");
      continue;
    }
    Json::Value v = raw;
    if (!raw["style"].isNull()) {
      const Json::Value& style = styles[raw["style"].asString()];
      if (!style.isObject()) {
        diag.Error(at, "unknown style '" + raw["style"].asString() + "'");
        continue;
      }
      // The effect's own members win, so it can follow a style and still change, say, only the
      // duration.
      v = Merge(style, raw);
    }
    auto e = std::make_unique<_SKILLEFFECTFILE>();
    // The read-back check compares the whole record byte for byte, so unused frames and padding
    // must be zero.
    std::memset(e.get(), 0, sizeof(_SKILLEFFECTFILE));
    const int pictures = v["pictures"].asInt();
    if (pictures < 1 || pictures > kEffectPictureMax) diag.Error(at, "an effect has 1..30 pictures");
    e->pictureCount = pictures;
    std::vector<Json::Value> frames;
    if (v["frames"].isArray()) {
      for (const Json::Value& f : v["frames"]) frames.push_back(f);
    } else {
      // A picture sequence: picture i in frame i.
      for (int i = 1; i <= pictures; ++i) {
        Json::Value f;
        f["duration"] = v["duration"];
        // "flag_frame" counts from 1 like the pictures; a missing one reads as 0 and matches no
        // frame.
        if (i == v["flag_frame"].asInt()) f["flag"] = v["flag"];
        Json::Value el;
        el["picture"] = i;
        el["x"] = v["x"];
        el["y"] = v["y"];
        el["scale"] = v["scale"];
        el["blend"] = v["blend"];
        f["elements"].append(el);
        frames.push_back(f);
      }
    }
    // The limit is 99 because the repeated frame added below brings the total to 100. A picture
    // count below 1 without a frame list ends up here as an empty list.
    if (frames.empty() || frames.size() > 99) {
      diag.Error(at, "an effect shows 1..99 frames");
      continue;
    }
    frames.push_back(frames.back());  // frame F: loaded, never shown
    // frameCount is the shown frames and framesRead includes the repeat: 12 source frames give 12
    // and 13.
    e->frameCount = static_cast<int16_t>(frames.size() - 1);
    e->framesRead = static_cast<int16_t>(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
      const Json::Value& f = frames[i];
      _EFFECTFRAME& frame = e->frame[i];
      const Json::Value& elements = f["elements"];
      if (!elements.isArray() || elements.size() > kEffectElemMax) {
        diag.Error(doc.At(f.isNull() ? raw : f), "a frame has at most 30 elements");
        continue;
      }
      // An empty list is allowed and gives a frame without pieces; a missing "elements" is not a
      // list and was reported above.
      frame.elemCount = static_cast<int16_t>(elements.size());
      for (Json::ArrayIndex k = 0; k < elements.size(); ++k) {
        const int p = elements[k]["picture"].asInt();
        if (p < 1 || p > pictures) diag.Error(at, "element picture " + std::to_string(p) + " outside 1.." + std::to_string(pictures));
        Element(elements[k], &frame.elem[k]);
      }
      // A missing duration reads as 0, which is in range.
      const int d = f["duration"].asInt();
      if (d < 0 || d > 1000) diag.Error(at, "frame duration outside 0..1000");
      frame.value[kEffectFrameDuration] = static_cast<int16_t>(d);
      frame.value[kEffectFrameScreen] = static_cast<int16_t>(Flag(f["flag"]));
    }
    c.effects[id] = std::move(e);
    c.effectWhere[id] = at;
  }
  // Effects the battle and the lobby load by number, and every unit's active skill effect.
  std::set<int> need = {7, 25, 50, 51, 90};
  for (int k = 80; k <= 98; ++k) need.insert(k);
  // Needs the units to be loaded already. The set makes an effect shared by several units count
  // once.
  for (const _UNITINFO& u : c.units) need.insert(u.activeEffect);
  // An effect dropped above is missing here too, so one bad entry can produce two messages.
  for (int id : need)
    if (c.effects.count(id) == 0) diag.Error({doc.Name(), 0}, "effect " + std::to_string(id) + " missing");
}

}  // namespace contentc
