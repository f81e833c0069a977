// The control table: creation, lookup, state copies and the setters and getters.
#include "gfx/UICtrl.h"

#include <cmath>
#include <cstring>

#include "platform/Log.h"
#include "core/FrameGlobals.h"

int g_PopUp = 0;
int g_PeopleBarState = 0;

bool UIReportsBlocked() { return false; }

// NaN and infinities become 0 before the clamp, because fmin and fmax drop a NaN and would turn it
// into a limit. Finite values are cut: 250000 becomes 100000.
float UIClampCoord(float v) {
  if (!std::isfinite(v)) return 0.0f;
  return std::fmax(-kUICoordLimit, std::fmin(kUICoordLimit, v));
}

CUICtrl::CUICtrl() { Initialze(); }

// Puts a record into its free form. Zeroing covers floats and flags; the -1 values then mark "no
// picture", "no sling" and "no click area", since 0 is a usable index or coordinate there.
void CUICtrl::ClearCtrl(_UICTRL& c) {
  std::memset(&c, 0, sizeof(c));
  c.kind = -1;
  c.id = -1;
  c.slot = c.frame = c.pressFrame = -1;
  c.sling = -1;
  c.slot2 = c.frame2 = c.pressFrame2 = -1;
  c.slot3 = -1;
  c.frame3 = c.pressFrame3 = -1;
  c.clickX = c.clickY = c.clickW = c.clickH = -1;
  c.numFlag = -1;
}

// After this the sling is horizontal (dir 0) with all limits at 0, until the sling setters are
// called.
void CUICtrl::ClearSling(_UISLING& s) {
  std::memset(&s, 0, sizeof(s));
  s.id = -1;
  s.fling = UI_FLING_NONE;
}

void CUICtrl::Initialze() {
  // Free records hold -1 in their identifying fields; the floats stay finite.
  for (_UICTRL& c : m_Ctrl) ClearCtrl(c);
  // The snapshot is emptied too, so RestoreState without an earlier CopyState gives an empty
  // table.
  for (_UICTRL& c : m_Saved) ClearCtrl(c);
  for (_UIMOVEPOINT& m : m_Move) {
    std::memset(&m, 0, sizeof(m));
    m.id = -1;
    m.state = -1;
  }
  for (_UISLING& s : m_Sling) ClearSling(s);
  m_Count = 0;
  for (int& r : m_Regist) r = -1;
  m_RegistCount = 0;
  m_Blink = 0;
}

// Linear scan returning the first live match. Negative ids are turned away because free records
// hold -1. The pointer stays within m_Ctrl, but after Destroy the record can be handed to another
// control.
_UICTRL* CUICtrl::Find(int id) {
  if (id < 0) return nullptr;
  for (_UICTRL& c : m_Ctrl)
    if (c.kind != -1 && c.id == id) return &c;
  return nullptr;
}

const _UICTRL* CUICtrl::GetCtrl(int id) const { return const_cast<CUICtrl*>(this)->Find(id); }

// The index is also the control's place in the draw and touch order.
int CUICtrl::GetSlotIndex(int id) const {
  const _UICTRL* c = GetCtrl(id);
  return c ? static_cast<int>(c - m_Ctrl) : -1;
}

// Succeeds only for a live control of kind UI_SLING with a record index in range, so the sling
// setters need no checks of their own on these.
_UISLING* CUICtrl::FindSling(int id) {
  _UICTRL* c = Find(id);
  if (!c || c->kind != UI_SLING || c->sling < 0 || c->sling >= kUISlingMax) return nullptr;
  return &m_Sling[c->sling];
}

const _UISLING* CUICtrl::GetSling(int id) const { return const_cast<CUICtrl*>(this)->FindSling(id); }

// Runs all checks and claims the sling record before writing to the control record, so a refused
// call adds no control.
void CUICtrl::Create(int kind, int id, float x, float y, float w, float h) {
  // Kind and id are stored in 16 bits. Without this test id 65537 would be stored as 1 and answer
  // to another control's id.
  if (id < 0 || id > INT16_MAX || kind < INT16_MIN || kind > INT16_MAX) {
    LOG_DEBUG("UICTRL", "control id %d refused", id);
    return;
  }
  // A duplicate id leaves the existing control as it is, including its position and pictures.
  if (Find(id)) return;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) {
    LOG_DEBUG("UICTRL", "control %d with a position or size that is not finite", id);
    return;
  }
  _UICTRL* c = nullptr;
  // The lowest free record is taken, so a control created after a Destroy can come before older
  // ones in draw and touch order.
  for (_UICTRL& r : m_Ctrl) {
    if (r.kind == -1) {
      c = &r;
      break;
    }
  }
  if (!c) {
    LOG_DEBUG("UICTRL", "control table full, id %d not created", id);
    return;
  }
  int sling = -1;
  if (kind == UI_SLING) {
    // Destroy leaves the sling record bound to its id, which is what this search finds. The
    // defaults below apply only to a newly claimed record.
    for (int i = 0; i < kUISlingMax && sling < 0; ++i)
      if (m_Sling[i].id == id) sling = i;  // keeps the scroll state of a re-created sling
    if (sling < 0) {
      for (int i = 0; i < kUISlingMax && sling < 0; ++i)
        if (m_Sling[i].id == -1) sling = i;
      if (sling < 0) {
        LOG_DEBUG("UICTRL", "no free sling for id %d", id);
        return;
      }
      _UISLING& s = m_Sling[sling];
      ClearSling(s);
      s.id = id;
      s.edgeX = s.edgeY = 12;
      s.accel = 20;
      s.reduce = 2;
      s.maxSpeed = 50;
    }
  }
  // Destroy resets only some fields; this removes what the previous owner left, such as state and
  // frames.
  ClearCtrl(*c);
  c->kind = static_cast<int16_t>(kind);
  c->id = static_cast<int16_t>(id);
  // The default is to report a click on release.
  c->attr = 2;
  c->show = 1;
  c->enable = 1;
  c->x = UIClampCoord(x);
  c->y = UIClampCoord(y);
  c->w = UIClampCoord(w);
  c->h = UIClampCoord(h);
  c->scale = 1.0f;
  // Message boxes grow from 120 x 120, the same size StepBox uses as its floor when closing.
  c->boxW = c->boxH = 120;
  c->sling = static_cast<int16_t>(sling);
  ++m_Count;
  LOG_DEBUG("UICTRL", "create id %d kind %d at %d %d", id, kind, static_cast<int>(c->x), static_cast<int>(c->y));
}

// Frees the record in place. Records do not move, so a loop over m_Ctrl can go on after this call,
// as Process does when StepBox destroys a closed box.
void CUICtrl::Destroy(int id) {
  _UICTRL* c = Find(id);
  if (!c) return;
  LOG_DEBUG("UICTRL", "remove id %d", id);
  c->kind = -1;
  c->id = -1;
  c->slot2 = -1;
  c->slot3 = -1;
  c->numFlag = 0;
  c->clickX = c->clickY = c->clickW = c->clickH = -1;
}

// One snapshot is held, and a second copy replaces it. Only control records are included: sling
// scroll positions and move points stay live.
void CUICtrl::CopyState() { std::memcpy(m_Saved, m_Ctrl, sizeof(m_Ctrl)); }
// Replaces the whole table, so controls created since the copy vanish and destroyed ones return.
void CUICtrl::RestoreState() { std::memcpy(m_Ctrl, m_Saved, sizeof(m_Ctrl)); }

// ---- pictures

namespace {
// Saturates instead of wrapping: 40000 becomes 32767, not a negative number.
int16_t Short(int v) {
  if (v < INT16_MIN) return INT16_MIN;
  if (v > INT16_MAX) return INT16_MAX;
  return static_cast<int16_t>(v);
}
}  // namespace

// The one frame serves both the normal and the pressed look.
void CUICtrl::SetImage(int id, int slot, int frame) {
  _UICTRL* c = Find(id);
  if (!c) return;
  c->slot = Short(slot);
  c->frame = c->pressFrame = Short(frame);
  LogPlace(*c, "image");
}

// frames[0] is the normal frame and frames[1] the pressed one. A null or short list keeps the old
// value of whatever it does not supply.
void CUICtrl::SetImage(int id, int slot, const int* frames, int n) {
  _UICTRL* c = Find(id);
  if (!c) return;
  c->slot = Short(slot);
  if (frames && n > 0) c->frame = Short(frames[0]);
  if (frames && n > 1) c->pressFrame = Short(frames[1]);
  LogPlace(*c, "image");
}

// Slot -1 removes the overlay, as DrawButton skips it then.
void CUICtrl::SetSecondImage(int id, int slot, int frame) {
  _UICTRL* c = Find(id);
  if (!c) return;
  c->slot2 = Short(slot);
  c->frame2 = c->pressFrame2 = Short(frame);
}

void CUICtrl::SetSecondImage(int id, int slot, const int* frames, int n) {
  _UICTRL* c = Find(id);
  if (!c) return;
  c->slot2 = Short(slot);
  if (frames && n > 0) c->frame2 = Short(frames[0]);
  if (frames && n > 1) c->pressFrame2 = Short(frames[1]);
}

void CUICtrl::SetThirdImage(int id, int slot, int frame) {
  _UICTRL* c = Find(id);
  if (!c) return;
  c->slot3 = Short(slot);
  c->frame3 = frame;
}

void CUICtrl::SetThirdImage(int id, int slot, const int* frames, int n) {
  _UICTRL* c = Find(id);
  if (!c) return;
  c->slot3 = Short(slot);
  if (frames && n > 0) c->frame3 = frames[0];
  if (frames && n > 1) c->pressFrame3 = frames[1];
}

// Either output pointer may be null; a missing id gives -1 in both.
void CUICtrl::GetImage(int id, int* slot, int* frame) const {
  const _UICTRL* c = GetCtrl(id);
  if (slot) *slot = c ? c->slot : -1;
  if (frame) *frame = c ? c->frame : -1;
}

void CUICtrl::GetSecondImage(int id, int* slot, int* frame) const {
  const _UICTRL* c = GetCtrl(id);
  if (slot) *slot = c ? c->slot2 : -1;
  if (frame) *frame = c ? c->frame2 : -1;
}

// The number borrows slot3 and frame3 from the third picture, so a button shows one or the other.
// The value goes into the 32-bit frame3 and is not saturated like the offsets.
void CUICtrl::SetNumber(int id, int font, int value, int dx, int dy, int align) {
  _UICTRL* c = Find(id);
  if (!c) return;
  if (font == -1) {
    c->numFlag = 0;
    return;
  }
  c->numFlag = 1;
  c->slot3 = Short(font);
  c->frame3 = value;
  c->numX = Short(dx);
  c->numY = Short(dy);
  c->numAlign = Short(align);
}

// ---- flags, state, position

void CUICtrl::SetState(int id, int state) {
  // The meaning of state depends on the kind. Setting 2 on a message box makes StepBox shrink and
  // then destroy it; on a button it means released.
  if (_UICTRL* c = Find(id)) c->state = Short(state);
}
int CUICtrl::GetState(int id) const {
  const _UICTRL* c = GetCtrl(id);
  return c ? c->state : -1;
}
// A disabled control is passed over by touches, Process and Draw(). Draw(id) still draws it, an
// idle button in grey.
void CUICtrl::SetEnable(int id, int enable) {
  _UICTRL* c = Find(id);
  if (!c) return;
  const int16_t v = Short(enable);
  // Logged only when the control changes between off and on, so repeating the same value adds no
  // log lines.
  if ((v != 0) != (c->enable != 0)) LOG_DEBUG("UICTRL", "%s id %d", v ? "enable" : "disable", id);
  c->enable = v;
}
int CUICtrl::GetEnable(int id) const {
  const _UICTRL* c = GetCtrl(id);
  return c ? c->enable : -1;
}
// Hiding also freezes the control, because Process skips it.
void CUICtrl::SetShow(int id, int show) {
  if (_UICTRL* c = Find(id)) c->show = Short(show);
}
int CUICtrl::GetShow(int id) const {
  const _UICTRL* c = GetCtrl(id);
  return c ? c->show : -1;
}
// With 1 the click is reported while the button is pressed; any other value reports it after
// release.
void CUICtrl::SetAttr(int id, int attr) {
  if (_UICTRL* c = Find(id)) c->attr = Short(attr);
}

void CUICtrl::SetPos(int id, float x, float y) {
  _UICTRL* c = Find(id);
  if (!c) return;
  // The old position is kept; UIClampCoord alone would send the control to 0.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    LOG_DEBUG("UICTRL", "position of %d not finite", id);
    return;
  }
  c->x = UIClampCoord(x);
  c->y = UIClampCoord(y);
  LogPlace(*c, "move");
}

void CUICtrl::GetPos(int id, float* x, float* y) const {
  const _UICTRL* c = GetCtrl(id);
  if (x) *x = c ? c->x : -100.0f;
  if (y) *y = c ? c->y : -100.0f;
}

// The offset moves the hit rectangle and the main picture together, while the overlays stay at the
// hot spot.
void CUICtrl::SetMergy(int id, int dx, int dy) {
  _UICTRL* c = Find(id);
  if (!c) return;
  c->hitX = Short(dx);
  c->hitY = Short(dy);
}

// Screen coordinates, not relative to the button. A press must lie in both this area and the hit
// rectangle; four -1 values remove the extra test.
void CUICtrl::SetClickArea(int id, int x, int y, int w, int h) {
  _UICTRL* c = Find(id);
  if (!c) return;
  c->clickX = Short(x);
  c->clickY = Short(y);
  c->clickW = Short(w);
  c->clickH = Short(h);
}

float CUICtrl::GetSize(int id) const {
  const _UICTRL* c = GetCtrl(id);
  return c ? c->scale : 1.0f;
}

// ---- registry

void CUICtrl::RegistEnableBtn(int id) {
  // An id already listed is ignored, and once all ten places are taken further ids are dropped.
  for (int r : m_Regist)
    if (r == id) return;
  for (int& r : m_Regist) {
    if (r == -1) {
      r = id;
      ++m_RegistCount;
      return;
    }
  }
}

void CUICtrl::Destroy_RegistBtn() {
  for (int& r : m_Regist) r = -1;
  m_RegistCount = 0;
}

// The log level is tested first, so the frame lookup in HitRect is skipped when debug output is
// off.
void CUICtrl::LogPlace(const _UICTRL& c, const char* what) const {
  if (!LogWants(LogLevel::Debug)) return;
  int left = 0, top = 0, w = 0, h = 0;
  if (HitRect(c, &left, &top, &w, &h)) {
    LOG_DEBUG("UICTRL", "%s id %d slot %d frame %d at %d %d rect %d %d %d %d", what, c.id, c.slot, c.frame,
              static_cast<int>(c.x), static_cast<int>(c.y), left, top, w, h);
  } else {
    LOG_DEBUG("UICTRL", "%s id %d slot %d frame %d at %d %d rect none", what, c.id, c.slot, c.frame,
              static_cast<int>(c.x), static_cast<int>(c.y));
  }
}

void CUICtrl::Report(int id, int event) const {
  if (event == UI_EVENT_CLICK) LOG_DEBUG("UICTRL", "click id %d", id);
  // The call goes straight into the current screen, which may change or destroy controls before it
  // returns.
  if (UIReportsBlocked() || !g_Proc) return;
  g_Proc->SendMess(0, id, event, 0);
}
