#pragma once
// All text of the game: one-line labels (DrawText) and laid-out text fields with word wrap and
// mark-up ("<R>" new line, "<C" colour, "<F" font, "<S" size). There is one single text field with a
// typewriter and ten numbered text-field lists (one per popup level).
//
// A glyph of a field is a light record (text run, offset, size, colour, font); laying out a field
// only fills records of fixed pools, and drawing reads them, so neither allocates.
#include <cstdint>
#include <vector>

class Font {
 public:
  static constexpr int kFonts = 4;
  static constexpr int kFontName = 80;
  static constexpr int kTextBuffer = 1024;  // bytes, including the terminating NUL
  static constexpr int kFieldGlyphs = 1024;
  static constexpr int kLists = 10;
  static constexpr int kListGlyphs = 400;

  struct Glyph {
    char text[4];      // the glyph's bytes, NUL-terminated (one byte or a three-byte sequence)
    uint8_t len;
    uint8_t r, g, b;
    int8_t kind;       // 0 system font, 1 bitmap font
    int8_t sysFont;    // registered font whose name draws a system glyph
    int16_t size;
    float x, y;        // offset from the field origin, y up
    float w, h;
  };

  Font();

  void RegistFont(int index, const char* name, int kind);
  void SetFont(int index);
  void SetSize(int size);
  int GetSize() const { return m_Size; }
  int GetFont() const { return m_CurFont; }
  void RegistColor(int index, int r, int g, int b);
  void SetConvertUTF8(int flag);
  void Store();
  void Restore();

  void DrawText(const char* text, int x, int y, int align, int r, int g, int b, int alpha);
  void DrawText(int id, int x, int y, int align, int r, int g, int b, int alpha);
  // The right end and the y of the last DrawText.
  void GetLastTextPos(float* x, float* y) const;

  // Lays out the single text field at the current size; returns the line breaks made (tags and wraps).
  int CreateTextFiled(const char* text, int width, int r, int g, int b, int last);
  void DrawTextFiled(int x, int y, int align);
  void SetStreamText(int speed);
  // Draws only the first `glyphs` glyphs of the field (a text that types itself out).
  void DrawTextFiledPart(int x, int y, int align, int glyphs);
  void CreateTextFiledList(int list, const char* text, int width, int r, int g, int b, int size, int last);
  void DrawTextFiledList(int list, int x, int y, int align);

  // Loads a text table: int count, then per record int id, int length and the text bytes.
  bool LoadTextFiled(const char* path);
  // "" for id <= 0 or past the table, else the text of record id (1-based).
  const char* GetString(int id) const;

  // Layout results, for tests and tools.
  int FieldGlyphCount() const { return m_FieldCount; }
  int FieldVisibleCount() const { return m_FieldVisible; }
  const Glyph& FieldGlyph(int i) const { return m_Field[i]; }
  int ListGlyphCount(int list) const { return list >= 0 && list < kLists ? m_ListCount[list] : 0; }
  const Glyph& ListGlyph(int list, int i) const { return m_List[list][i]; }

 private:
  // Lays out text into pool; returns line breaks, fills *count.
  int Layout(const char* text, int width, int r, int g, int b, int size, Glyph* pool, int capacity, int* count);
  void DrawGlyphs(const Glyph* glyphs, int count, int fontIndex, int x, int y, int align, bool alignApplies);
  int BitmapHandle(int index);
  int SystemHandle(int index);
  // Measures one glyph run as the given kind would draw it.
  void MeasureGlyph(Glyph* g);

  int m_FieldCount = 0;
  int m_FieldVisible = 0;
  int m_Size = 16;
  int m_CurFont = 2;
  uint8_t m_Convert = 0, m_StoredConvert = 0;
  char m_FontName[kFonts][kFontName] = {};
  int m_FontKind[kFonts] = {};
  int m_BitmapHandle[kFonts];
  int m_SystemHandle[kFonts];
  bool m_HandleResolved[kFonts] = {};
  Glyph m_Field[kFieldGlyphs];
  int m_FieldFont = 2;
  Glyph m_List[kLists][kListGlyphs];
  int m_ListCount[kLists] = {};
  int m_ListFont[kLists] = {};
  int m_Red[2] = {255, 255}, m_Green[2] = {255, 255}, m_Blue[2] = {255, 255};
  int m_StreamSpeed = 0;
  int m_StreamTick = 0;
  struct TextRecord {
    int id;
    int length;
    char text[kTextBuffer];
  };
  std::vector<TextRecord> m_Texts;
  float m_LastX = 0, m_LastY = 0;
};

extern Font* g_Font;
