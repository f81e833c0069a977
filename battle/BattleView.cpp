/*
 * Keeps one view pointer that is never null, starting at the static null view.
 */
#include "battle/BattleView.h"

namespace {
NullBattleView g_nullView;
IBattleView* g_view = &g_nullView;
}  // namespace

IBattleView& BattleView() { return *g_view; }
void SetBattleView(IBattleView* view) { g_view = view ? view : &g_nullView; }
