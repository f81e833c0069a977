#pragma once
// What the shell lends the screens below it: the native edit box and the option file. The shell
// fills these in at start-up; until then (and in programs without a shell) every call does
// nothing, so a screen never checks.
#include <cstddef>

struct ShellServices {
  void (*openEditBox)(int editType) = nullptr;              // shows the box; "done" comes as message 10000
  void (*takeEditText)(char* name, size_t size) = nullptr;  // the box's text as a name (no ';')
  bool (*saveOptions)() = nullptr;                          // writes the switches into "option"
};

ShellServices& Shell();

inline void OpenEditBox(int editType) {
  if (Shell().openEditBox) Shell().openEditBox(editType);
}
inline void TakeEditText(char* name, size_t size) {
  if (size > 0) name[0] = '\0';
  if (Shell().takeEditText) Shell().takeEditText(name, size);
}
inline bool SaveOptions() { return Shell().saveOptions && Shell().saveOptions(); }
