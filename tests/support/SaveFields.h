#pragma once
// Reading and writing the fields of a save file as the scenario tests do: ";"-separated texts,
// protected numbers, and the input-script lines that wait for a log line.
#include <sstream>
#include <string>
#include <vector>

#include "save/Encryption.h"

inline bool Has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

inline std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  std::string f;
  while (std::getline(s, f, ';')) out.push_back(f);
  return out;
}

inline std::string Join(const std::vector<std::string>& fields) {
  std::string out;
  for (const std::string& f : fields) out += f + ";";
  return out;
}

// Field i of a file, or "" past its end.
inline std::string Field(const std::string& text, int i) {
  const std::vector<std::string> f = Fields(text);
  return i >= 0 && i < static_cast<int>(f.size()) ? f[i] : std::string();
}

// The file with field i replaced.
inline std::string WithField(const std::string& text, int i, const std::string& value) {
  std::vector<std::string> f = Fields(text);
  if (i >= 0 && i < static_cast<int>(f.size())) f[i] = value;
  return Join(f);
}

// A protected number as the save writes it, and back.
inline std::string Protected(int v) {
  _ENUMBER e{};
  g_Enc->SetValue(&e, v);
  return g_Enc->Get(&e);
}
inline int Plain(const std::string& text) {
  _ENUMBER e{};
  return g_Enc->Set(&e, text.c_str());
}

inline std::string Wait(const std::string& line) { return "+0 wait-log " + line + "\n"; }
