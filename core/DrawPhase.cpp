/*
 * Counts open draw scopes, so closing a nested one keeps the phase on.
 */
#include "core/DrawPhase.h"

namespace {
int g_drawDepth = 0;
}

bool InDrawPhase() { return g_drawDepth > 0; }

DrawPhaseScope::DrawPhaseScope() { ++g_drawDepth; }
DrawPhaseScope::~DrawPhaseScope() { --g_drawDepth; }
