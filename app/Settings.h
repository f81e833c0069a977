#pragma once
// The desktop's settings: one "settings.ini" (key = value lines) in the writable folder, then
// environment overrides (STONEHARBORS_<KEY in capitals>). Number settings have a range: a value
// that is not a whole number within it gets a warning and the default. Secret values are never
// logged. The desktop remembers what the player changes (fullscreen) by writing its line back.
#include <map>
#include <string>

class Settings {
 public:
  Settings();
  // Reads the file if it exists, then the environment, then checks the number settings.
  void Load(const std::string& writableDir);
  std::string Get(const std::string& key) const;
  // The value as a number; `fallback` when it is not a whole number that fits an int.
  int GetInt(const std::string& key, int fallback) const;
  void Set(const std::string& key, const std::string& value) { values_[key] = value; }
  // Sets the value and writes it into settings.ini in the folder Load read (other lines, comments
  // included, are kept; the file is replaced whole, never left half-written). Without a writable
  // folder only the value changes. False when the file could not be written.
  bool Store(const std::string& key, const std::string& value);
  // False when the folder cannot be written: Store then keeps values for this run only.
  void SetWritable(bool writable) { writable_ = writable; }

 private:
  std::map<std::string, std::string> values_;
  std::string dir_;
  bool writable_ = true;
};

Settings& GetSettings();
