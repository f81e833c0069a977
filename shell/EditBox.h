#pragma once
// The native edit box: one single-line text box made at start-up and hidden, shown by the screens
// that ask for a name. The host delivers typed text, the IME's composition, backspace and the
// "done" key; every change is copied into g_InputText, and "done" reports to the current screen as
// SendMess(10000, EditType, 1 or 0, 0). A text holding ';' is refused (it would split a save field).
#include <cstddef>
#include <string>
#include <string_view>

extern char g_InputText[100];  // the box's text, cut at 99 bytes on a character boundary
extern int g_InputState;       // 1 while the box is shown
extern int EditType;           // the kind of entry the screen asked for (2, 4, 6 passwords; 5 e-mail)

constexpr int kEditMaxChars = 15;
constexpr int kEditMailMaxChars = 50;
constexpr int kEditDoneMessage = 10000;

// Start-up: the box exists, empty, at (400, 213), hidden.
void PrepareEditBox();
void SetEditEnable(int show, int editType, int open);
void SetEditPos(int x, int y);
// Empties the box and moves it off the screen.
void DestroyEdit();

// The host's text events. Typed text beyond the length limit and control characters are dropped.
void EditBoxType(std::string_view text);
void EditBoxCompose(std::string_view composition);
void EditBoxBackspace();
void EditBoxDone();
// True while the box is shown and takes typed text.
bool EditBoxTakesText();
const std::string& EditBoxText();
void DrawEditBox();

// The box's text as a name: without ';' and control characters, at most size - 1 bytes cut on a
// character boundary, terminated.
void TakeEditName(char* name, size_t size);
