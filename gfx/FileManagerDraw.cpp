// The save queue's retry box: drawn by the frame loop while a save or load has failed.
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "save/FileManager.h"

void CFileManager::DrawBox() {
  if (!g_Grp) return;
  g_Grp->SpriteBlt(44, 0, 400, 240);
  if (!g_Font) return;
  const int size = g_Font->GetSize();
  g_Font->SetSize(20);
  g_Font->DrawText("네트웍이 불안합니다. 다시 접속합니다.", 375, 240, 1, 255, 255, 255, 255);
  g_Font->DrawText("아무곳이나 터치하세요!", 380, 265, 1, 255, 255, 255, 255);
  g_Font->SetSize(size);
}
