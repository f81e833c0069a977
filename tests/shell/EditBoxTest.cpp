// The edit box: typed text (Korean too, as the input script's text line delivers it), the length
// limit in characters, the ';' refusal through the "nothing entered" answer, and the name copied
// out of it within a 100-byte field.
#include <gtest/gtest.h>

#include <cstring>

#include "RecordingHost.h"
#include "ShellReset.h"
#include "TestScreen.h"
#include "app/InputScript.h"
#include "core/FrameGlobals.h"
#include "shell/EditBox.h"

namespace {
class EditBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellState();
    g_Proc = new TestScreen(&log_);
    log_.clear();
  }
  void TearDown() override { ResetShellState(); }
  std::vector<std::string> log_;
};

TEST_F(EditBoxTest, AScriptedKoreanLineReachesTheNameAndTheScreenHearsTheEntry) {
  std::vector<std::string> errors;
  const auto events = ParseInputScript("5 text 조자룡 子龍\n", &errors);
  ASSERT_TRUE(errors.empty());
  ASSERT_EQ(events.size(), 1u);
  SetEditEnable(1, 1, 1);
  // What the desktop does with a text line: the text typed, then the "done" key.
  EditBoxType(events[0].text);
  EditBoxDone();
  EXPECT_STREQ(g_InputText, "조자룡 子龍");
  EXPECT_EQ(log_, std::vector<std::string>{"SendMess 10000 1 1 0"});
  EXPECT_EQ(g_InputState, 0) << "an entry hides the box";
  char name[100];
  TakeEditName(name, sizeof name);
  EXPECT_STREQ(name, "조자룡 子龍");
}

TEST_F(EditBoxTest, FifteenCharactersAtMostAndFifteenFourByteOnesFitTheName) {
  SetEditEnable(1, 1, 0);
  EditBoxType("가나다라마바사아자차카타파하거너");  // 16
  EXPECT_EQ(EditBoxText(), "가나다라마바사아자차카타파하거");
  EditBoxBackspace();
  EXPECT_EQ(EditBoxText(), "가나다라마바사아자차카타파하") << "backspace takes a whole character";

  DestroyEdit();
  SetEditEnable(1, 1, 0);
  std::string wide;
  for (int i = 0; i < 16; ++i) wide += "\xF0\x9F\x90\x89";  // U+1F409, four bytes each
  EditBoxType(wide);
  EXPECT_EQ(EditBoxText(), wide.substr(0, 60));
  char name[100];
  TakeEditName(name, sizeof name);
  EXPECT_EQ(std::strlen(name), 60u);

  // Control characters never enter; an e-mail field takes fifty.
  DestroyEdit();
  SetEditEnable(1, 5, 0);
  EditBoxType("a\tb\nc" + std::string(60, 'x'));
  EXPECT_EQ(EditBoxText(), "abc" + std::string(47, 'x'));
}

TEST_F(EditBoxTest, SemicolonIsRefusedLikeAnEmptyEntryAndTheBoxStays) {
  RecordingHost host;
  ScopedHost scoped(&host);
  SetEditEnable(1, 1, 1);
  EditBoxType("조조;맹덕");
  EditBoxDone();
  EXPECT_EQ(log_, std::vector<std::string>{"SendMess 10000 1 0 0"});
  EXPECT_EQ(g_InputState, 1) << "the box stays for another try";
  EXPECT_STREQ(g_InputText, "");
  EXPECT_EQ(host.CountCalls("ShowToast"), 1) << "the player is told why";

  EditBoxType("조조");
  EditBoxDone();
  EXPECT_EQ(log_.back(), "SendMess 10000 1 1 0");
  EXPECT_STREQ(g_InputText, "조조");

  // An empty entry is the same answer without a notice.
  SetEditEnable(1, 2, 1);
  DestroyEdit();
  EditBoxDone();
  EXPECT_EQ(log_.back(), "SendMess 10000 2 0 0");
  EXPECT_EQ(host.CountCalls("ShowToast"), 1);
}

TEST_F(EditBoxTest, TextWithoutAShownBoxGoesNowhere) {
  EditBoxType("조조");
  EditBoxDone();
  EXPECT_STREQ(g_InputText, "");
  EXPECT_TRUE(log_.empty());
}
}  // namespace
