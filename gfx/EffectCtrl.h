#pragma once
// Short self-animating screen effects that game code fires and forgets: hit sparks, rising numbers,
// captions, round and turn banners, the skill cut-in, the combo counter, death bursts, a floating
// icon and the conquest reward box. A fixed table of 100 records; the owning screen calls Process
// (one step for every live effect) and then Draw once per frame.

struct _EFFECT {
  int kind;     // 0 = free
  int counter;  // frames lived; -1 at creation
  float x, y;   // screen position
  int value;
  int value2;
  int value3;
};

class CEffectCtrl {
 public:
  static constexpr int kRecords = 100;

  CEffectCtrl();
  void Init();
  void Create(int kind, int x, int y, int value, int value2, int value3);
  void Destroy(int index);
  void Process();
  void Draw();
  void Free() {}

  const _EFFECT& Record(int index) const { return m_Effect[index]; }
  int SearchIndex() const { return m_SearchIdx; }
  int LiveCount() const;

 private:
  void Update(int index);
  void DrawOne(const _EFFECT& e);

  _EFFECT m_Effect[kRecords];
  int m_SearchIdx = 0;
};

extern CEffectCtrl* g_EffectCtrl;

// Picture choices of the effects, by counter.
// The reward box picture (0..7) of kind 11.
int EffectBoxPicture(int counter);
// The band frame (0..9) of the skill cut-in, kind 13.
int EffectBandFrame(int counter);
