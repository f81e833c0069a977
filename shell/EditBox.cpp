/*
 * Holds the state of the single text box and applies the host's text events to it. Typed text
 * gathers in g_box and is mirrored into g_InputText, while an unfinished composition is kept apart
 * and only drawn. PrepareEditBox comes first, because it hooks the box into Shell() for the
 * screens. The four text events act only while g_InputState is nonzero, and EditBoxDone hands the
 * result to g_Proc.
 */
#include "shell/EditBox.h"

#include <algorithm>

#include "core/FrameGlobals.h"
#include "core/ShellServices.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "net/AnswerText.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "shell/Bridge.h"

char g_InputText[100] = "";
int g_InputState = 0;
int EditType = 0;

namespace {
struct Box {
  int x = 400, y = 213;
  int maxChars = kEditMaxChars;
  bool password = false;
  std::string text, composition;
};
Box g_box;
Sprite* g_background = nullptr;  // "born.png", loaded when first drawn

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "가a" has four bytes but
// counts as two characters.
size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// The length of the UTF-8 sequence that starts with byte c (1 for a stray byte).
size_t SequenceLength(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

void CopyToInputText() { CopyUtf8Bounded(g_InputText, sizeof g_InputText, g_box.text); }
}  // namespace

void PrepareEditBox() {
  Shell().openEditBox = [](int editType) { SetEditEnable(1, editType, 1); };
  Shell().takeEditText = TakeEditName;
  g_box = Box();
  g_InputState = 0;
  EditType = 0;
  g_InputText[0] = '\0';
}

// Text and position are left alone, so a box shown again still holds its earlier text unless
// DestroyEdit emptied it.
void SetEditEnable(int show, int editType, int open) {
  g_InputState = show;
  EditType = editType;
  // The limits count characters, not bytes: fifteen Hangul syllables take 45 bytes and still fit
  // g_InputText.
  g_box.maxChars = editType == 5 ? kEditMailMaxChars : kEditMaxChars;
  g_box.password = editType == 2 || editType == 4 || editType == 6;
  g_box.composition.clear();
  LOG_DEBUG("EDIT", "%s type %d%s", show ? "show" : "hide", editType, open ? " keyboard" : "");
}

void SetEditPos(int x, int y) {
  g_box.x = x;
  g_box.y = y;
}

void DestroyEdit() {
  g_box.text.clear();
  g_box.composition.clear();
  // Only the position changes, not g_InputState. A later screen has to call SetEditPos to bring
  // the box back into view.
  g_box.x = g_box.y = -1000;
  g_InputText[0] = '\0';
}

void EditBoxType(std::string_view text) {
  if (!g_InputState) {
    LOG_DEBUG("EDIT", "text input without an edit box");
    return;
  }
  g_box.composition.clear();
  size_t dropped = 0;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Capped at what is left, so a sequence cut off at the end of the input is not read past it.
    const size_t n = std::min(SequenceLength(c), text.size() - i);
    const bool control = c < 0x20 || c == 0x7f;
    // Tested for each character, so the limit takes or drops whole sequences. With 14 of 15
    // characters used, "abc" adds the "a" and drops two.
    if (control || CodePoints(g_box.text) >= static_cast<size_t>(g_box.maxChars))
      ++dropped;
    else
      g_box.text.append(text.substr(i, n));
    i += n;
  }
  if (dropped) LOG_DEBUG("EDIT", "%zu characters dropped (limit %d)", dropped, g_box.maxChars);
  CopyToInputText();
}

void EditBoxCompose(std::string_view composition) {
  if (g_InputState) g_box.composition.assign(composition);
}

void EditBoxBackspace() {
  if (!g_InputState || g_box.text.empty()) return;
  // Steps back over continuation bytes to the lead byte, removing a whole character: for "a가" n
  // goes from 3 to 1 and "a" remains.
  size_t n = g_box.text.size() - 1;
  while (n > 0 && (static_cast<unsigned char>(g_box.text[n]) & 0xC0) == 0x80) --n;
  g_box.text.erase(n);
  CopyToInputText();
}

void EditBoxDone() {
  if (!g_InputState) return;
  if (g_box.text.find(';') != std::string::npos) {
    // Refused like an empty entry: the screen hears "nothing entered" and the box stays for another try.
    LOG_INFO("EDIT", "text with ';' refused");
    ShowToast("';' 문자는 쓸 수 없습니다.");
    g_box.text.clear();
    CopyToInputText();
  }
  const bool entered = !g_box.text.empty();
  LOG_INFO("EDIT", "done type %d: %zu characters", EditType, CodePoints(g_box.text));
  const int type = EditType;
  // Hidden before the message goes out, so a screen that opens the box again while handling it is
  // not overruled. An empty entry leaves the box shown.
  if (entered) g_InputState = 0;
  if (g_Proc) g_Proc->SendMess(kEditDoneMessage, type, entered ? 1 : 0, 0);
}

bool EditBoxTakesText() { return g_InputState != 0; }
const std::string& EditBoxText() { return g_box.text; }

void DrawEditBox() {
  if (!g_InputState || !g_Grp || !g_Font) return;
  if (!g_background) g_background = g_Grp->LoadImage("born");
  g_Grp->DrawImage(g_background, g_box.x, g_box.y, 0, 4);
  // One star per character, not per byte, so the mask matches what was typed.
  std::string shown = g_box.password ? std::string(CodePoints(g_box.text), '*') : g_box.text;
  const int size = g_Font->GetSize();
  g_Font->SetSize(12);
  const int left = g_box.x - 135;
  g_Font->DrawText(shown.c_str(), left, g_box.y + 6, 0, 30, 20, 10, 255);
  if (!g_box.composition.empty()) {
    float endX = static_cast<float>(left), endY = 0;
    // The composition continues where the text just drawn ended. With no text there is no such
    // position, and it starts at the left edge.
    if (!shown.empty()) g_Font->GetLastTextPos(&endX, &endY);
    g_Font->DrawText(g_box.composition.c_str(), static_cast<int>(endX), g_box.y + 6, 0, 40, 60, 160, 255);
  }
  g_Font->SetSize(size);
}

void TakeEditName(char* name, size_t size) {
  std::string clean;
  // EditBoxType accepts ';' and only EditBoxDone refuses it, so the text may still hold one when a
  // name is taken.
  for (char c : g_box.text) {
    const auto u = static_cast<unsigned char>(c);
    if (c != ';' && u >= 0x20 && u != 0x7f) clean.push_back(c);
  }
  CopyUtf8Bounded(name, size, clean);
}
