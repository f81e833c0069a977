/*
 * Turns a screen number into a new screen object, which CLoadManager::HandOver installs and
 * starts; a factory that has been set answers for every number instead.
 */
#include "battlescreen/MainGame.h"
#include "lobby/Lobby.h"
#include "shell/BattlePictures.h"
#include "shell/LoadManager.h"
#include "shell/Title.h"

namespace {
ScreenFactory g_factory = nullptr;
}

void SetScreenFactory(ScreenFactory factory) { g_factory = factory; }

IProcess* CreateScreen(int state) {
  if (g_factory) return g_factory(state);
  switch (state) {
    case PROC_TITLE: return new CTitle();
    case PROC_LOBBY: return new CLobby();
    case PROC_GAME: return new CMainGame(g_ImageMapObj, kMapObjCount);
    default: return nullptr;
  }
}
