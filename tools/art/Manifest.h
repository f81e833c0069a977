#pragma once
// The list of every asset the game loads (tools/art/manifest.txt), shared by the art tool, the sound
// tool and the asset checks. Header-only so the checks can use it without linking the tools.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace manifest {

struct Entry {
  std::string type;   // "sheet", "png" or "sound"
  std::string name;   // picture (or sound) name, may hold %d
  std::string ani;    // frame-list name of a sheet (same as name unless ani= is given)
  int frames = 0;     // frame count of a sheet
  bool music = false;
  std::vector<int> ids, ids2;  // empty: the name is used as written
  std::map<std::string, std::string> keys;
  int line = 0;
};

// One concrete asset after the ids are put into the name.
struct Asset {
  const Entry* entry = nullptr;
  std::string name;  // png / sound name
  std::string ani;   // frame-list name (sheets)
  int id = -1, id2 = -1;
};

inline std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Puts id into the first %d and id2 (or id again when id2 < 0) into every later one.
inline std::string FormatName(const std::string& pattern, int id, int id2) {
  std::string out;
  int seen = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd') {
      int v = (seen == 0 || id2 < 0) ? id : id2;
      out += std::to_string(v);
      ++seen;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

class Manifest {
 public:
  // Reads the @name list from path instead of the manifest's folder (the generals' list comes from
  // the compiled content). Call before Load.
  void SetListFile(const std::string& name, const std::string& path) { listFiles_[name] = path; }

  // dir is the folder of manifest.txt; @file lists are read from it too.
  bool Load(const std::string& dir, std::string& error) {
    dir_ = dir;
    std::ifstream in(dir + "/manifest.txt");
    if (!in) {
      error = "cannot open " + dir + "/manifest.txt";
      return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      size_t hash = line.find('#');
      if (hash != std::string::npos) line.resize(hash);
      std::vector<std::string> w = SplitWords(line);
      if (w.empty()) continue;
      if (w[0] == "set") {
        if (w.size() < 2) return Fail(error, lineNo, "set without a name");
        std::vector<int> ids;
        for (size_t i = 2; i < w.size(); ++i)
          if (!AddIds(w[i], ids, error)) return Fail(error, lineNo, error);
        sets_[w[1]] = ids;
        continue;
      }
      if ((w[0] != "sheet" && w[0] != "png" && w[0] != "sound") || w.size() < 2)
        return Fail(error, lineNo, "unknown entry '" + w[0] + "'");
      Entry e;
      e.type = w[0];
      e.name = w[1];
      e.ani = w[1];
      e.line = lineNo;
      for (size_t i = 2; i < w.size(); ++i) {
        std::string key = w[i], value;
        size_t eq = key.find('=');
        if (eq != std::string::npos) {
          value = key.substr(eq + 1);
          key.resize(eq);
        }
        // A label may hold spaces: it runs to the next key=value word.
        if (key == "label")
          while (i + 1 < w.size() && w[i + 1].find('=') == std::string::npos && w[i + 1] != "music")
            value += " " + w[++i];
        if (key == "music") e.music = true;
        else if (key == "ani") e.ani = value;
        else if (key == "frames") e.frames = std::atoi(value.c_str());
        else if (key == "ids" || key == "ids2") {
          std::vector<int>& dst = key == "ids" ? e.ids : e.ids2;
          std::string item;
          std::istringstream parts(value);
          while (std::getline(parts, item, ','))
            if (!AddIds(item, dst, error)) return Fail(error, lineNo, error);
          // Plain numbers written after ids=... with spaces belong to the same list.
          while (i + 1 < w.size() && !w[i + 1].empty() && w[i + 1].find('=') == std::string::npos &&
                 (std::isdigit(static_cast<unsigned char>(w[i + 1][0])) || w[i + 1][0] == '$'))
            if (!AddIds(w[++i], dst, error)) return Fail(error, lineNo, error);
        }
        e.keys[key] = value;
      }
      if (e.type == "sheet" && e.frames <= 0) return Fail(error, lineNo, "sheet without frames=");
      entries_.push_back(e);
    }
    return true;
  }

  const std::vector<Entry>& Entries() const { return entries_; }
  const std::vector<int>* Set(const std::string& name) const {
    auto it = sets_.find(name);
    return it == sets_.end() ? nullptr : &it->second;
  }

  static std::vector<Asset> Expand(const Entry& e) {
    std::vector<Asset> out;
    auto add = [&](int id, int id2) {
      Asset a;
      a.entry = &e;
      a.id = id;
      a.id2 = id2;
      a.name = id < 0 ? e.name : FormatName(e.name, id, id2);
      a.ani = id < 0 ? e.ani : FormatName(e.ani, id, id2);
      out.push_back(a);
    };
    if (e.ids.empty()) {
      add(-1, -1);
    } else {
      for (int id : e.ids) {
        if (e.ids2.empty()) add(id, -1);
        else
          for (int id2 : e.ids2) add(id, id2);
      }
    }
    return out;
  }

  std::vector<Asset> All() const {
    std::vector<Asset> out;
    for (const Entry& e : entries_) {
      std::vector<Asset> part = Expand(e);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }

 private:
  static bool Fail(std::string& error, int line, const std::string& what) {
    error = "manifest line " + std::to_string(line) + ": " + what;
    return false;
  }

  bool AddIds(const std::string& item, std::vector<int>& ids, std::string& error) {
    if (item.empty()) return true;
    if (item[0] == '$') {
      const std::vector<int>* s = Set(item.substr(1));
      if (!s) {
        error = "unknown set " + item;
        return false;
      }
      ids.insert(ids.end(), s->begin(), s->end());
      return true;
    }
    if (item[0] == '@') {
      auto custom = listFiles_.find(item.substr(1));
      std::ifstream in(custom != listFiles_.end() ? custom->second : dir_ + "/" + item.substr(1));
      if (!in) {
        error = "cannot open " + item.substr(1);
        return false;
      }
      std::string line;
      while (std::getline(in, line)) {
        std::vector<std::string> w = SplitWords(line);
        if (w.empty() || w[0][0] == '#') continue;
        ids.push_back(std::atoi(w[0].c_str()));
      }
      return true;
    }
    int a = 0, b = 0;
    if (std::sscanf(item.c_str(), "%d-%d", &a, &b) == 2) {
      for (int v = a; v <= b; ++v) ids.push_back(v);
      return true;
    }
    if (std::sscanf(item.c_str(), "%d", &a) == 1) {
      ids.push_back(a);
      return true;
    }
    error = "bad id list item '" + item + "'";
    return false;
  }

  std::string dir_;
  std::map<std::string, std::string> listFiles_;
  std::map<std::string, std::vector<int>> sets_;
  std::vector<Entry> entries_;
};

}  // namespace manifest
