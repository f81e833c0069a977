#pragma once
// The retained table of touchable controls of one screen or window: buttons that shrink while
// pressed and report a click, message boxes that grow open and shrink closed, and slings
// (invisible touch areas that turn drags and flicks into a kinetic scroll offset).
//
// Controls are found by the screen's small integer ids. A control reports to the current screen
// with SendMess(0, id, event, 0): event 2 = button clicked, event 1 = message box fully open.
// Operations on an id that is not in the table do nothing; getters then return -1, positions
// -100 and sling positions -1000.
#include <cstdint>

constexpr int kUICtrlMax = 1800;
constexpr int kUISlingMax = 20;
constexpr int kUIMovePointMax = 50;
constexpr int kUIMoveWaypoints = 10;
constexpr int kUIMovePathPoints = 100;
constexpr int kUIRegistMax = 10;

enum { UI_BUTTON = 1, UI_MSGBOX = 2, UI_SLING = 3 };
// Button states.
enum { UI_BTN_IDLE = 0, UI_BTN_PRESSED = 1, UI_BTN_RELEASED = 2, UI_BTN_CANCELLED = 3 };
// Message box states.
enum { UI_BOX_OPENING = 0, UI_BOX_OPEN = 1, UI_BOX_CLOSING = 2 };
// Events reported to the screen.
enum { UI_EVENT_BOX_OPEN = 1, UI_EVENT_CLICK = 2 };
// Fling states of a sling.
enum { UI_FLING_NONE = -1, UI_FLING_DOWN = 2, UI_FLING_UP = 3, UI_FLING_RIGHT = 4, UI_FLING_LEFT = 5 };

struct _UICTRL {
  int16_t kind;    // UI_BUTTON, UI_MSGBOX, UI_SLING; -1 = free record
  int16_t id;
  int16_t attr;    // 1 fires on press, 2 fires on release
  int16_t show;
  int16_t enable;
  float x, y;      // button: hot-spot position; message box: centre; sling: top-left
  float w, h;      // message box: full size; sling: touch area
  float scale;     // button draw scale
  int16_t state;
  int16_t boxW, boxH;  // message box size while opening or closing
  int16_t slot, frame, pressFrame;
  int16_t sling;       // sling record index
  int16_t slot2, frame2, pressFrame2;
  int16_t slot3;       // third picture, or the number font with the number flag
  int32_t frame3;      // third frame, or the number value
  int32_t pressFrame3;
  int16_t hitX, hitY;  // hit offset
  int16_t numX, numY;  // number offset
  int16_t clickX, clickY, clickW, clickH;  // all -1 = no click area
  int16_t numFlag;     // 1 = draw the number instead of the third picture
  int16_t numAlign;
};

struct _UISLING {
  int32_t id;  // -1 = free
  float minX, maxX, minY, maxY;  // limits of the scroll offset (offset = -position)
  float downPosX, downPosY;      // position at finger-down
  float downX, downY;            // finger-down point
  float posX, posY;              // scroll position
  float springX, springY;        // spring remainder
  float prevX, prevY;            // previous touch point
  float lastX, lastY;            // last touch point
  int32_t fling;                 // UI_FLING_*
  int32_t speed;
  int32_t moveTime;              // milliseconds of the last move
  int32_t touching;
  float edgeX, edgeY;            // overscroll allowance and spring step
  float accel;
  float reduce;
  float maxSpeed;
  int32_t dir;                   // 1 vertical, 0 horizontal
};

struct _UIMOVEPOINT {
  int32_t id;  // -1 = free
  int32_t state;  // 0 moving, 1 arrived
  int32_t count;  // waypoints
  int32_t cur;    // current waypoint
  int32_t x, y;   // current point
  int32_t wx[kUIMoveWaypoints], wy[kUIMoveWaypoints], speed[kUIMoveWaypoints];
  float path[kUIMovePathPoints][2];
  int32_t step;
  int32_t pathCount;
  int32_t pathReady;
};

class CUICtrl {
 public:
  CUICtrl();

  // ---- table
  void Initialze();
  void Create(int kind, int id, float x, float y, float w, float h);
  void Destroy(int id);
  int GetSlotIndex(int id) const;
  void CopyState();
  void RestoreState();
  int GetCount() const { return m_Count; }

  // ---- pictures and numbers
  void SetImage(int id, int slot, int frame);
  void SetImage(int id, int slot, const int* frames, int n);
  void SetSecondImage(int id, int slot, int frame);
  void SetSecondImage(int id, int slot, const int* frames, int n);
  void SetThirdImage(int id, int slot, int frame);
  void SetThirdImage(int id, int slot, const int* frames, int n);
  void GetImage(int id, int* slot, int* frame) const;
  void GetSecondImage(int id, int* slot, int* frame) const;
  void SetNumber(int id, int font, int value, int dx, int dy, int align);

  // ---- flags, state and position
  void SetState(int id, int state);
  int GetState(int id) const;
  void SetEnable(int id, int enable);
  int GetEnable(int id) const;
  void SetShow(int id, int show);
  int GetShow(int id) const;
  void SetAttr(int id, int attr);
  void SetPos(int id, float x, float y);
  void SetMove(int id, float x, float y) { SetPos(id, x, y); }
  // Position, or (-100, -100) for a missing id.
  void GetPos(int id, float* x, float* y) const;
  void SetMergy(int id, int dx, int dy);
  void SetClickArea(int id, int x, int y, int w, int h);
  float GetSize(int id) const;
  bool isAreaIn(int id, float x, float y) const;

  // ---- slings (axis 0 = x, 1 = y; other axes are ignored)
  void SetSlingDir(int id, int dir);
  void SetSlingMin(int id, int axis, float value);
  void SetSlingMax(int id, int axis, float value);
  void SetSlingPos(int id, int axis, float value);
  float GetSlingPos(int id, int axis) const;
  void SetSlingEdgeSet(int id, int axis, float value);
  void SetSlingAccelSpeed(int id, float value);
  void SetSlingReduceSpeed(int id, float value);
  void SetSlingMaxSpeed(int id, float value);

  // ---- registry of enabled buttons (kept, not consulted)
  void RegistEnableBtn(int id);
  void Destroy_RegistBtn();

  // ---- touches and frames
  void TouchIn(float x, float y);
  void TouchMove(float x, float y);
  void TouchOut(float x, float y);
  // Presses one button without the screen-wide filters; 1 when it was pressed.
  int TouchIn(int id, float x, float y);
  void Process();
  void Draw();
  void Draw(int id);

  // ---- move points
  void CreateMovePoint(int id, int x, int y, const int* xs, const int* ys, const int* speeds, int n);
  void ReMovePoint(int id, int x, int y, const int* xs, const int* ys, const int* speeds, int n);
  // Current point, or (-1000, -1000) for a missing id.
  void GetMovePoint(int id, int* x, int* y) const;
  int GetMoveState(int id) const;
  void DestroyMovePoint(int id);

  // Read access for the owner and tests (nullptr for a missing id).
  const _UICTRL* GetCtrl(int id) const;
  const _UISLING* GetSling(int id) const;
  int GetBlink() const { return m_Blink; }

 private:
  _UICTRL* Find(int id);
  _UISLING* FindSling(int id);
  bool PressButton(_UICTRL& c, float x, float y);
  // The hit rectangle of a button: its frame at the hot spot, moved by the hit offset; false without a frame.
  bool HitRect(const _UICTRL& c, int* left, int* top, int* w, int* h) const;
  void LogPlace(const _UICTRL& c, const char* what) const;
  bool HitButton(const _UICTRL& c, float x, float y) const;
  bool InClickArea(const _UICTRL& c, float x, float y) const;
  void Report(int id, int event) const;
  void StepButton(_UICTRL& c);
  void StepBox(_UICTRL& c);
  void StepSling(_UISLING& s);
  void StepMovePoints();
  void SetupMovePoint(_UIMOVEPOINT& m, int id, int x, int y, const int* xs, const int* ys, const int* speeds,
                      int n);
  void DrawButton(const _UICTRL& c) const;
  void DrawCtrl(const _UICTRL& c) const;
  static void ClearCtrl(_UICTRL& c);
  static void ClearSling(_UISLING& s);

  _UICTRL m_Ctrl[kUICtrlMax];
  _UICTRL m_Saved[kUICtrlMax];
  _UIMOVEPOINT m_Move[kUIMovePointMax];
  _UISLING m_Sling[kUISlingMax];
  int m_Count = 0;
  int m_Regist[kUIRegistMax];
  int m_RegistCount = 0;
  int m_Blink = 0;
};

// True while the script engine keeps the controls from reporting (its event value 3..9 or its UI
// block flag). There is no script engine yet, so this is always false.
bool UIReportsBlocked();

// Positions and sizes are kept within +-kUICoordLimit (far off the screen, but safe to convert).
constexpr float kUICoordLimit = 100000.0f;
float UIClampCoord(float v);

// Screen-wide filters of finger-down, set by the lobby: while g_PopUp is set only buttons 673 and
// 674 can be pressed; while g_PeopleBarState is positive button 105 cannot be pressed.
extern int g_PopUp;
extern int g_PeopleBarState;
