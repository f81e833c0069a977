/*
 * Takes the host's sign-in answer into fixed buffers, hands the nickname to the profile and starts
 * the account traffic.
 */
#include "shell/SignIn.h"

#include "net/AnswerText.h"
#include "platform/Log.h"
#include "save/Profile.h"
#include "shell/HttpCtrl2.h"

char g_GoogleId[100] = "";
char g_GoogleNick[100] = "";

void Native_SendGooglInfo(std::string_view id, std::string_view nickname) {
  CopyUtf8Bounded(g_GoogleId, sizeof g_GoogleId, id);
  CopyUtf8Bounded(g_GoogleNick, sizeof g_GoogleNick, nickname);
  LOG_INFO("GOOGLE", "=============GOOGLE=======");
  LOG_INFO("GOOGLE", "signed in as %s", MaskSecret(g_GoogleId).c_str());
  CopyUtf8Bounded(g_NickName, sizeof g_NickName, g_GoogleNick);
  // The host may answer before start-up made the other managers.
  if (!g_HttpCtrl) g_HttpCtrl = new CHttpCtrl2();
  // Both calls need the client, so it is created above; the game list goes before the account
  // registration.
  g_HttpCtrl->SendAppList();
  g_HttpCtrl->SendCreateAccount();
}
