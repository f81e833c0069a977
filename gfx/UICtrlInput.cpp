// The control table's touches and per-frame steps: button presses and clicks, message boxes
// opening and closing, slings with drags, flicks and spring-back.
#include <cmath>

#include "gfx/Graphics.h"
#include "gfx/Sound.h"
#include "gfx/UICtrl.h"
#include "platform/Log.h"
#include "save/Util.h"

namespace {
// A press shrinks in two steps, 1.0 to 0.96 to 0.92. The epsilon absorbs float rounding so the end
// values are hit exactly.
constexpr float kScaleStep = 0.04f;
constexpr float kScalePressed = 0.92f;
constexpr float kScaleEps = 0.001f;
// A release this long or longer after the last move counts as a stop, not a flick.
constexpr int kFlickMillis = 24;
constexpr float kCoordLimit = kUICoordLimit;

void PlayClickSound() {
  if (g_Sound) g_Sound->Play(2);
}

int NowMillis() { return g_Util ? static_cast<int>(g_Util->_TimeGetTime()) : 0; }

// Touch coordinates from a drag may be anything; keep them finite and bounded.
bool SaneTouch(float* x, float* y) {
  if (!std::isfinite(*x) || !std::isfinite(*y)) return false;
  *x = std::fmax(-kCoordLimit, std::fmin(kCoordLimit, *x));
  *y = std::fmax(-kCoordLimit, std::fmin(kCoordLimit, *y));
  return true;
}

// Limits the offset (-position) of one axis to [lo, hi].
void LimitOffset(float* pos, float lo, float hi) {
  // The position is the negated offset. With limits 0 to 300, position -350 is offset 350 and
  // becomes -300.
  const float o = -*pos;
  if (o < lo) *pos = -lo;
  if (o > hi) *pos = -hi;
}

// The speed is the distance of the last drag step times accel, capped at maxSpeed. From 100 to 92
// with the defaults is 8 * 20 = 160, cut to 50.
int FlingSpeed(float prev, float now, float accel, float maxSpeed) {
  float v = std::fabs(std::trunc(prev) - now) * accel;
  if (!(v <= maxSpeed)) v = maxSpeed;  // also catches NaN
  if (v < -kCoordLimit) v = -kCoordLimit;
  return static_cast<int>(v);
}
}  // namespace

// ---- hit tests

bool CUICtrl::HitRect(const _UICTRL& c, int* left, int* top, int* w, int* h) const {
  // Takes the size from v[2], v[3] and the anchor from v[4], v[5] of the normal frame, whatever
  // the state or scale, so the area does not shrink with a pressed button. Position 200, anchor 30
  // and offset 5 give left 175. Without graphics or a frame, the button cannot be hit.
  const SpriteFrame* f = g_Grp ? g_Grp->GetFrame(c.slot, c.frame) : nullptr;
  if (!f) return false;
  *w = f->v[2];
  *h = f->v[3];
  *left = static_cast<int>(std::trunc(c.x - f->v[4] + c.hitX));
  *top = static_cast<int>(std::trunc(c.y - f->v[5] + c.hitY));
  return true;
}

bool CUICtrl::HitButton(const _UICTRL& c, float px, float py) const {
  int left = 0, top = 0, w = 0, h = 0;
  if (!HitRect(c, &left, &top, &w, &h)) return false;
  const float l = static_cast<float>(left), t = static_cast<float>(top);
  // The edges do not count: left 100 and width 40 accept whole coordinates 101 to 139.
  return l < px && px < l + static_cast<float>(w) && t < py && py < t + static_cast<float>(h);
}

bool CUICtrl::InClickArea(const _UICTRL& c, float px, float py) const {
  if (c.clickX == -1 && c.clickY == -1 && c.clickW == -1 && c.clickH == -1) return true;
  // Here the edges do count, unlike in HitButton.
  return c.clickX <= px && px <= c.clickX + c.clickW && c.clickY <= py && py <= c.clickY + c.clickH;
}

bool CUICtrl::isAreaIn(int id, float x, float y) const {
  const _UICTRL* c = GetCtrl(id);
  // Tests the hit rectangle only; enable, show and the click area play no part.
  return c && HitButton(*c, x, y);
}

bool CUICtrl::PressButton(_UICTRL& c, float x, float y) {
  // Demanding the idle state means a button still growing back after a release cannot be pressed
  // again.
  if (c.state != UI_BTN_IDLE || !HitButton(c, x, y) || !InClickArea(c, x, y)) return false;
  // StepButton recognises a fresh press by a scale of exactly 1.0.
  c.scale = 1.0f;
  c.state = UI_BTN_PRESSED;
  PlayClickSound();
  return true;
}

// ---- touches

void CUICtrl::TouchIn(float x, float y) {
  if (!SaneTouch(&x, &y)) return;
  // The first control in table order that accepts the touch takes it, and the rest do not see it.
  // Message boxes do not take touches.
  for (_UICTRL& c : m_Ctrl) {
    if (c.kind == -1 || !c.enable) continue;
    if (c.kind == UI_BUTTON) {
      if (g_PopUp && c.id != 673 && c.id != 674) continue;
      if (g_PeopleBarState > 0 && c.id == 105) continue;
      if (PressButton(c, x, y)) return;
    } else if (c.kind == UI_SLING) {
      if (!(c.x < x && x < c.x + c.w && c.y < y && y < c.y + c.h)) continue;
      if (c.sling < 0 || c.sling >= kUISlingMax) continue;
      _UISLING& s = m_Sling[c.sling];
      // The start position and start point are kept so that TouchMove can work from totals instead
      // of adding up steps.
      s.downPosX = s.posX;
      s.downPosY = s.posY;
      s.downX = x;
      s.downY = y;
      // A new touch starts its own path: a release without a move never flings on an old drag's points.
      s.prevX = s.lastX = x;
      s.prevY = s.lastY = y;
      // Touching a sling that is still gliding stops it.
      s.fling = UI_FLING_NONE;
      s.touching = 1;
      s.moveTime = 0;
      LOG_DEBUG("UICTRL", "SLING TOUCH IN = %d %d", static_cast<int>(x), static_cast<int>(y));
      return;
    }
  }
}

// Enable, the hit rectangle and the click area still apply to the named button.
int CUICtrl::TouchIn(int id, float x, float y) {
  if (!SaneTouch(&x, &y)) return 0;
  _UICTRL* c = Find(id);
  if (!c || c->kind != UI_BUTTON || !c->enable) return 0;
  return PressButton(*c, x, y) ? 1 : 0;
}

void CUICtrl::TouchMove(float x, float y) {
  if (!SaneTouch(&x, &y)) return;
  for (_UICTRL& c : m_Ctrl) {
    if (c.kind == -1 || !c.enable) continue;
    if (c.kind == UI_BUTTON) {
      // Leaving the rectangle cancels the press for good; sliding back does not restore it, since
      // only a pressed button can become released.
      if (c.state == UI_BTN_PRESSED && !HitButton(c, x, y)) c.state = UI_BTN_CANCELLED;
    } else if (c.kind == UI_SLING && c.sling >= 0 && c.sling < kUISlingMax) {
      _UISLING& s = m_Sling[c.sling];
      // Must run before lastX and lastY are overwritten below: prev then holds the point before
      // the newest one, and TouchOut measures the flick from it.
      s.prevX = s.lastX;
      s.prevY = s.lastY;
      if (!s.touching) continue;
      // Position at finger-down plus total finger travel: position -40, down at 100 and now at 70
      // gives -70. Limiting the result therefore does not build up an error over a drag.
      s.posX = s.downPosX + (x - s.downX);
      s.posY = s.downPosY + (y - s.downY);
      s.moveTime = NowMillis();
      // Only the scrolling axis is limited, and it may overshoot by the edge allowance while held.
      if (s.dir == 1)
        LimitOffset(&s.posY, s.minY - s.edgeY, s.maxY + s.edgeY);
      else
        LimitOffset(&s.posX, s.minX - s.edgeX, s.maxX + s.edgeX);
      s.lastX = x;
      s.lastY = y;
      LOG_DEBUG("UICTRL", "SLING TOUCH MOVE = %d %d", static_cast<int>(x), static_cast<int>(y));
    }
  }
}

void CUICtrl::TouchOut(float x, float y) {
  if (!SaneTouch(&x, &y)) return;
  for (_UICTRL& c : m_Ctrl) {
    if (c.kind == -1 || !c.enable) continue;
    if (c.kind == UI_BUTTON) {
      // Only the state changes here. StepButton reports the click once the button has grown back.
      if (c.state == UI_BTN_PRESSED) c.state = HitButton(c, x, y) ? UI_BTN_RELEASED : UI_BTN_CANCELLED;
    } else if (c.kind == UI_SLING && c.sling >= 0 && c.sling < kUISlingMax) {
      _UISLING& s = m_Sling[c.sling];
      if (!s.touching) continue;
      s.touching = 0;
      // Subtracting as unsigned keeps the difference right when the millisecond counter wraps,
      // where signed subtraction could overflow.
      const int dt = static_cast<int>(static_cast<uint32_t>(NowMillis()) - static_cast<uint32_t>(s.moveTime));
      LOG_DEBUG("UICTRL", "SLING TIME = %d", dt);
      if (dt < kFlickMillis) {
        // The fraction is dropped before the test, so a vertical flick needs at least 4 units: 3.8
        // becomes 3 and is ignored. A negative dy means the finger moved down.
        const float dy = std::trunc(s.prevY - y);
        if (std::fabs(dy) > 3 && s.dir == 1) {
          s.fling = dy < 0 ? UI_FLING_DOWN : UI_FLING_UP;
          s.speed = FlingSpeed(s.prevY, y, s.accel, s.maxSpeed);
          s.springY = 0;
        }
        if (s.dir == 0) {
          // Horizontal flicks have no such threshold. With dx 0 the fling state stays NONE, so the
          // speed set below has no effect.
          const float dx = s.prevX - x;
          if (dx < 0) s.fling = UI_FLING_RIGHT;
          if (dx > 0) s.fling = UI_FLING_LEFT;
          s.speed = FlingSpeed(s.prevX, x, s.accel, s.maxSpeed);
          s.springX = 0;
        }
      }
      LOG_DEBUG("UICTRL", "SLING TOUCH OUT = %d %d", static_cast<int>(x), static_cast<int>(y));
    }
  }
}

// ---- per frame

void CUICtrl::Process() {
  // Counts frames and runs from 0 to 100 before starting over.
  if (++m_Blink > 100) m_Blink = 0;
  for (_UICTRL& c : m_Ctrl) {
    // Disabled or hidden controls are frozen where they are, including a box halfway open or a
    // gliding sling.
    if (c.kind == -1 || !c.enable || !c.show) continue;
    switch (c.kind) {
      case UI_BUTTON: StepButton(c); break;
      case UI_MSGBOX: StepBox(c); break;
      case UI_SLING:
        if (c.sling >= 0 && c.sling < kUISlingMax) StepSling(m_Sling[c.sling]);
        break;
      default: break;
    }
  }
  StepMovePoints();
}

// Animates the press and sends the click. After a full press, release takes three calls: 0.92 to
// 0.96, 0.96 to 1.0, then idle with the report.
void CUICtrl::StepButton(_UICTRL& c) {
  if (c.state == UI_BTN_PRESSED) {
    // The scale is exactly 1.0 only on the first step of a press, as the lines below shrink it at
    // once, so the report is sent once.
    if (c.scale == 1.0f && c.attr == 1) Report(c.id, UI_EVENT_CLICK);
    if (c.scale > kScalePressed + kScaleEps) {
      c.scale -= kScaleStep;
      if (c.scale < kScalePressed + kScaleEps) c.scale = kScalePressed;
    }
  } else if (c.state == UI_BTN_RELEASED || c.state == UI_BTN_CANCELLED) {
    if (c.scale < 1.0f - kScaleEps) {
      c.scale += kScaleStep;
      if (c.scale > 1.0f - kScaleEps) c.scale = 1.0f;
      return;
    }
    c.scale = 1.0f;
    // Worked out before the state is reset. A cancelled press gives no click, and attr 1 has
    // already reported on press.
    const bool click = c.state == UI_BTN_RELEASED && c.attr != 1;
    c.state = UI_BTN_IDLE;
    // The report comes last: the screen may destroy or change this control in its answer.
    if (click) Report(c.id, UI_EVENT_CLICK);
  }
}

void CUICtrl::StepBox(_UICTRL& c) {
  // Box sizes are 16-bit; a larger full size opens to the largest box.
  const float w = std::fmin(std::fmax(c.w, 0.0f), 30000.0f);
  const float h = std::fmin(std::fmax(c.h, 0.0f), 30000.0f);
  // Opens the width first, then the height, by an eighth of the full size per frame. For 400 x 240
  // the width takes six frames (170, 220 ... 370, 400) and the height four (150 to 240), so the
  // box is open on the tenth.
  if (c.state == UI_BOX_OPENING) {
    if (c.boxW < w) {
      c.boxW = static_cast<int16_t>(std::fmin(std::trunc(c.boxW + w * 0.125f), w));
    } else if (c.boxH < h) {
      c.boxH = static_cast<int16_t>(std::fmin(std::trunc(c.boxH + h * 0.125f), h));
    }
    // A full size of 120 or less passes at once, and the box stays at its starting size.
    if (c.boxW >= w && c.boxH >= h) {
      c.state = UI_BOX_OPEN;
      Report(c.id, UI_EVENT_BOX_OPEN);
    }
  } else if (c.state == UI_BOX_CLOSING) {
    // Closing runs in reverse, height down to 120 and then width. A width of 150 with step 50
    // would reach 100, so the control is destroyed instead.
    if (c.boxH > 120) {
      c.boxH = static_cast<int16_t>(std::fmax(std::trunc(c.boxH - h * 0.125f), 120.0f));
    } else {
      const float next = std::trunc(c.boxW - w * 0.125f);
      if (next <= 120) {
        Destroy(c.id);
      } else {
        c.boxW = static_cast<int16_t>(next);
      }
    }
  }
}

// Moves one sling by a frame: held, settling or gliding. Only the axis chosen by dir is limited or
// sprung back.
void CUICtrl::StepSling(_UISLING& s) {
  if (s.moveTime > 0) --s.moveTime;
  const bool vertical = s.dir == 1;
  // References, so the code below writes straight into the chosen axis of the record.
  float& pos = vertical ? s.posY : s.posX;
  float& spring = vertical ? s.springY : s.springX;
  const float lo = vertical ? s.minY : s.minX;
  const float hi = vertical ? s.maxY : s.maxX;
  const float edge = vertical ? s.edgeY : s.edgeX;
  if (s.touching) {
    // Applied every frame, since the limits may have been changed after the last finger move.
    LimitOffset(&pos, lo - edge, hi + edge);
    return;
  }
  if (s.fling == UI_FLING_NONE) {
    // Works off the push left by a fling that hit a limit. With low limit 0, edge 12, position 12
    // and spring 12, the first frame goes to 24 and the return step below takes it back to 12; the
    // second frame ends at 0.
    if (spring > 0) {
      pos += edge;
      spring -= edge;
    } else if (spring < 0) {
      pos -= edge;
      spring += edge;
    }
    if (-pos < lo) {
      pos -= edge;
      // Landing exactly on the limit keeps the sling from stepping to and fro across it.
      if (-pos >= lo) pos = -lo;
    } else if (-pos > hi) {
      pos += edge;
      if (-pos <= hi) pos = -hi;
    }
    return;
  }
  switch (s.fling) {
    case UI_FLING_DOWN: s.posY += s.speed; break;
    case UI_FLING_UP: s.posY -= s.speed; break;
    case UI_FLING_RIGHT: s.posX += s.speed; break;
    case UI_FLING_LEFT: s.posX -= s.speed; break;
    default: break;
  }
  // The fraction of reduce is dropped, so values below 1 do not slow the fling. Speed 50 with
  // reduce 2 lasts 25 frames and covers 50 + 48 + ... + 2 = 650 units.
  s.speed -= static_cast<int>(s.reduce);
  if (s.speed < 1) s.fling = UI_FLING_NONE;
  const float o = -pos;
  // Beyond the overscroll allowance the position is pinned to its edge. Reaching a limit also ends
  // the fling, and the spring's sign continues the push in the same direction.
  if (o < lo - edge) {
    pos = -(lo - edge);
    s.fling = UI_FLING_NONE;
    spring += edge;
  } else if (o > hi + edge) {
    pos = -(hi + edge);
    s.fling = UI_FLING_NONE;
    spring -= edge;
  } else if (o <= lo) {
    s.fling = UI_FLING_NONE;
    spring += edge;
  } else if (o >= hi) {
    s.fling = UI_FLING_NONE;
    spring -= edge;
  }
}

// ---- sling settings

void CUICtrl::SetSlingDir(int id, int dir) {
  // 1 scrolls vertically; StepSling treats other values as horizontal.
  if (_UISLING* s = FindSling(id)) s->dir = dir;
}

void CUICtrl::SetSlingMin(int id, int axis, float value) {
  _UISLING* s = FindSling(id);
  if (!s || !std::isfinite(value)) return;
  value = UIClampCoord(value);
  if (axis == 0) s->minX = value;
  if (axis == 1) s->minY = value;
}

void CUICtrl::SetSlingMax(int id, int axis, float value) {
  _UISLING* s = FindSling(id);
  if (!s || !std::isfinite(value)) return;
  // A maximum below 0 becomes 0, so content shorter than its view, say -80, leaves no range above
  // offset 0. SetSlingMin has no such floor.
  if (value < 0) value = 0;
  value = UIClampCoord(value);
  if (axis == 0) s->maxX = value;
  if (axis == 1) s->maxY = value;
}

// Takes a position, not an offset: to show offset 240 pass -240. Limits are not applied here;
// StepSling walks an untouched sling back into range.
void CUICtrl::SetSlingPos(int id, int axis, float value) {
  _UISLING* s = FindSling(id);
  if (!s || !std::isfinite(value)) return;
  value = UIClampCoord(value);
  if (axis == 0) s->posX = value;
  if (axis == 1) s->posY = value;
}

float CUICtrl::GetSlingPos(int id, int axis) const {
  const _UISLING* s = GetSling(id);
  if (!s) return -1000.0f;
  if (axis == 0) return s->posX;
  if (axis == 1) return s->posY;
  return -1000.0f;
}

// A larger value allows more overscroll and also returns in bigger steps.
void CUICtrl::SetSlingEdgeSet(int id, int axis, float value) {
  _UISLING* s = FindSling(id);
  if (!s || !std::isfinite(value)) return;
  value = UIClampCoord(value);
  if (axis == 0) s->edgeX = value;
  if (axis == 1) s->edgeY = value;
}

void CUICtrl::SetSlingAccelSpeed(int id, float value) {
  _UISLING* s = FindSling(id);
  if (s && std::isfinite(value)) s->accel = value;
}

void CUICtrl::SetSlingReduceSpeed(int id, float value) {
  _UISLING* s = FindSling(id);
  if (s && std::isfinite(value)) s->reduce = value;
}

// Caps the starting speed of later flicks; a fling under way keeps its speed.
void CUICtrl::SetSlingMaxSpeed(int id, float value) {
  _UISLING* s = FindSling(id);
  if (s && std::isfinite(value)) s->maxSpeed = value;
}
