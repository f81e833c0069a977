// The per-frame order of the application layer.
#include "core/DrawPhase.h"
#include "gfx/Graphics.h"
#include "gfx/NetMatch.h"
#include "gfx/PopupCtrl.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "save/CloudTransfer.h"
#include "save/FileManager.h"
#include "save/Util.h"
#include "shell/FrameServices.h"
#include "shell/LoadManager.h"
#include "shell/MainFrame.h"
#include "core/FrameGlobals.h"

bool MainFrame::StartBlackFrame() {
  if (!g_StartBlack) return false;
  g_Grp->FillRect(0, 0, 800, 480, 0, 0, 0, 255);
  ++g_ProcTimer;
  if (g_ProcTimer <= kStartBlackFrames) return true;
  switch (HostCallInt("ReadyGoogle", "()I")) {
    case 1: g_StartBlack = false; break;
    case 2:
      // Sign-in failed: the game goes on without cloud data (the local loads stay queued).
      LOG_INFO("GOOGLE", "sign-in failed");
      if (g_FileManager) g_FileManager->OnSignInFailed();
      g_StartBlack = false;
      if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
      g_PopupCtrl->Create("<R> <R>              Google Login Fail.. Restart please!", 255, 255, 255, 20, 2, 56, -1);
      break;
    default: break;
  }
  return true;
}

void MainFrame::SwitchScreenIfRequested() {
  if (NextState == -1) return;
  if (g_Proc) {
    g_Proc->Free();
    delete g_Proc;
  }
  g_ProcState = NextState;
  g_Proc = new CLoadManager();
  NextState = -1;
  LOG_DEBUG("SCREEN", "loading %s frame %d", ScreenName(g_ProcState), g_FrameNumber);
}

void MainFrame::DriveSaveQueue() {
  if (!g_FileManager) {
    if (AccountErrorBoxUp()) {
      DrawPhaseScope drawing;
      DrawAccountErrorBox();
    }
    return;
  }
  if (g_FileManager->ErrorFlag()) {
    DrawPhaseScope drawing;
    g_FileManager->DrawBox();
  } else if (AccountErrorBoxUp()) {
    // The account server's box holds the queue until its touch.
    DrawPhaseScope drawing;
    DrawAccountErrorBox();
  } else if (g_FileManager->CloudMode()) {
    // One cloud step per frame; the answer comes through the host on a later frame.
    if (g_FileManager->Process() != 0 && g_UploadDataState != 0 && g_Util) {
      DrawPhaseScope drawing;
      g_Util->DrawSpinner(590, 310, 590, 290);
    }
  } else if (g_FileManager->HasPending()) {
    // Local saves and loads finish in the frame that queued them.
    g_FileManager->FastProcess();
  }
}

void MainFrame::Update() {
  RunFrame();
  ++g_FrameNumber;
}

void MainFrame::RunFrame() {
  FrameServicesStart();
  if (StartBlackFrame()) return;
  CheckTimer();

  bool skipScreen = false;
  if (g_ImgBuffState == 3) {
    // Second half of the rebuild after a pause: this frame shows no screen content.
    g_Grp->RebuildBackBuffer();
    g_bSetImgBuffer = true;
    g_ImgBuffState = 0;
    skipScreen = true;
  }

  if (!skipScreen) FrameServicesAccount();
  NetMatchFrame();
  if (!skipScreen && g_Proc) {
    if (!g_bPause) g_Proc->Process();
    {
      DrawPhaseScope drawing;
      g_Proc->Draw();
    }
    FrameServicesOverScreen();
    // A loading screen whose last step is done hands over to its screen, outside the draw.
    if (auto* loading = dynamic_cast<CLoadManager*>(g_Proc); loading && loading->HandOver())
      LOG_DEBUG("SCREEN", "show %s frame %d", ScreenName(g_ProcState), g_FrameNumber);
    // Popups are drawn over the screen.
    if (g_PopupCtrl) {
      g_PopupCtrl->Process();
      DrawPhaseScope drawing;
      g_PopupCtrl->Draw();
    }
    if (g_ProcState == PROC_LOBBY) {
      DrawPhaseScope drawing;
      DrawLobbyTutorial();
    }
    FrameServicesBeforeSaves();
    DriveSaveQueue();
    FrameServicesAfterSaves();
    SwitchScreenIfRequested();
  }

  if (++g_ProcTimer > kProcTimerMax) g_ProcTimer = 0;

  if (g_ImgBuffState == 2) {
    g_Grp->RebuildBackBuffer();
    g_bSetImgBuffer = true;
    g_ImgBuffState = 3;
  }
  if (g_ExitGame) EndDirector();
}
