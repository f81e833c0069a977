#include "shell/Options.h"

#include "battle/BattleGlobals.h"
#include "core/ShellServices.h"
#include "gfx/Sound.h"
#include "platform/Files.h"
#include "save/FileManager.h"
#include "save/OptionFile.h"
#include "save/SaveCalls.h"

namespace {
const std::string& OptionDir() { return g_FileManager ? g_FileManager->DataDir() : FilesWritableDir(); }
}  // namespace

void LoadOption() {
  Shell().saveOptions = SaveOption;
  OptionValues v;
  v.speed = g_SpeedMode;
  v.autoMode = g_AutoMode;
  const bool found = LoadOptionFile(OptionDir(), &v);
  g_PushOn = v.push;
  g_SoundBgOn = v.music;
  g_SoundEffOn = v.effects;
  g_VibrateOn = v.vibrate;
  if (!found) return;
  g_SpeedMode = v.speed;
  g_AutoMode = v.autoMode;
}

bool SaveOption() {
  // Like the saves, the option file is left alone when nothing is kept (the battle entry's sandbox);
  // that is no failure.
  if (g_SaveCalls && !g_SaveCalls->HasSink()) return true;
  OptionValues v;
  v.push = g_PushOn;
  v.music = g_SoundBgOn;
  v.effects = g_SoundEffOn;
  v.vibrate = g_VibrateOn;
  v.speed = g_SpeedMode;
  v.autoMode = g_AutoMode;
  FilesMakeDirs(OptionDir());
  return SaveOptionFile(OptionDir(), v);
}
