// Battle skills through the real program: the group skill's announcement, the wave-start skills'
// captions and guard, and a battle whose active skills darken the field under their banner, play
// their effect at each target, shield and revive the party, and end with the simulator's result.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BattleRun.h"

namespace {
std::string ShotArg(const std::string& dir, int frame) {
  return std::to_string(frame) + ":" + dir + "/" + std::to_string(frame) + ".png";
}

// Rules frames of the simulator's debug log: the frame of the first "state 0 -> 6" line after the
// n-th line holding `text`.
int SimSkillStart(const std::string& output, const std::string& text, int n = 0) {
  const std::vector<std::string> lines = Lines(output);
  int seen = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(text) == std::string::npos || seen++ != n) continue;
    for (size_t j = i; j < lines.size(); ++j)
      if (lines[j].find("state 0 -> 6 at frame ") != std::string::npos)
        return std::atoi(lines[j].c_str() + lines[j].find("at frame ") + 9);
  }
  return -1;
}

// Three generals of grade 5 (their passives open): 허저 and 전위 share a group skill and guard the
// party from the wave's start; every one of them raises its own defence.
const std::vector<std::string> kWaveStart = {"--battle", "stage:battledata/world1/easy/1.btl", "--party",
                                             "102:5:10:0,103:5:10:0,204:5:10:0", "--auto", "--cursor", "0"};
// Where formation 0 puts the first general (feet).
constexpr int kFirstX = 310, kFirstY = 210;

TEST(BattleSkillScenarioTest, WaveStartShowsTheGroupBannerItsFlashBuffCaptionsAndTheGuard) {
  const std::string dir = MakeTempDir("battle-wave-start");
  std::vector<std::string> probeArgs = kWaveStart;
  probeArgs.insert(probeArgs.end(), {"--exit-on", "slot 0 uses skill slot 2"});
  ProgramResult probe = Battle(dir, probeArgs);
  ASSERT_EQ(probe.exitCode, 0) << probe.output;
  const int group = NumberAfter(probe.output, "program frame ", {"group skill banner of block 0 entry 0"});
  const int applied = NumberAfter(probe.output, "program frame ", {"slot 0 uses skill slot 3"});
  const int guard = NumberAfter(probe.output, "program frame ", {"slot 0 uses skill slot 2"});
  ASSERT_GT(group, 0) << probe.output;
  ASSERT_GT(applied, group);
  ASSERT_GT(guard, applied);
  EXPECT_NE(probe.output.find("slot 1 uses skill slot 3"), std::string::npos) << "both members get the group skill";
  EXPECT_NE(probe.output.find("uses skill 2 (kind 16)"), std::string::npos) << "허저's guard";

  // The banner has slid in by 20 frames; the second piece arrives after 44 and the flash timer then
  // falls by 5 a frame, white from 99 down to 81.
  const int plain = group - 3, banner = group + 20, flash = group + 49, captions = applied + 8;
  std::vector<std::string> args = kWaveStart;
  args.insert(args.end(), {"--frames", std::to_string(guard + 12)});
  for (int f : {banner, flash, captions, plain, guard + 10}) args.insert(args.end(), {"--screenshot", ShotArg(dir, f)});
  ProgramResult r = Battle(dir, args);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Shot b = LoadShot(dir + "/" + std::to_string(banner) + ".png");
  const Shot w = LoadShot(dir + "/" + std::to_string(flash) + ".png");
  const Shot c = LoadShot(dir + "/" + std::to_string(captions) + ".png");
  const Shot p = LoadShot(dir + "/" + std::to_string(plain) + ".png");
  const Shot g = LoadShot(dir + "/" + std::to_string(guard + 10) + ".png");
  ASSERT_TRUE(b.w && w.w && c.w && p.w && g.w) << "screenshots in " << dir;
  // The announcement darkens the field; the player's banner (blue) lies along its left at y 150.
  EXPECT_LT(b.Mean(600, 240, 800, 380), p.Mean(600, 240, 800, 380) - 25);
  EXPECT_GT(b.CountDominant(10, 120, 500, 180, 2, 20), 10000) << "the blue banner";
  // The white flash fills the field.
  EXPECT_GT(w.Mean(300, 200, 800, 370), 240.0);
  // Green captions over the first general (defence and life, one above the other).
  // (The box stops above the life bar.)
  EXPECT_GT(c.CountDominant(kFirstX - 75, kFirstY - 155, kFirstX + 75, kFirstY - 106, 1, 50), 300);
  EXPECT_LT(p.CountDominant(kFirstX - 75, kFirstY - 155, kFirstX + 75, kFirstY - 106, 1, 50), 30);
  // The guard's picture (a white glow) plays 100 above the guard.
  const uint8_t white[3] = {255, 255, 255};
  EXPECT_GT(g.CountColour(kFirstX - 70, kFirstY - 150, kFirstX + 70, kFirstY - 60, white, 20), 500);
  EXPECT_LT(p.CountColour(kFirstX - 70, kFirstY - 150, kFirstX + 70, kFirstY - 60, white, 20), 50);
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

// 방통's poison on two enemies, 요화's shield, 순욱's revive of 방통, in a formation that shortens
// every cool-down by one turn; world 2 easy stage 1 at cursor 5 (found with the simulator). The
// generals stay at level 1: the battle entry starts a higher level's general at that level's
// experience, the simulator at none, and the result's level-ups would then differ.
const std::vector<std::string> kActives = {"--battle", "stage:battledata/world2/easy/1.btl", "--party",
                                           "107:3:1:0,204,119", "--formation", "14", "--auto", "--cursor", "5"};
// The battle loading's frames before the battle's first.
constexpr int kLoadingFrames = 41;

TEST(BattleSkillScenarioTest, ActiveSkillsFadeZoomPlayAtEachTargetShieldAndReviveAsTheSimulatorDoes) {
  const std::string dir = MakeTempDir("battle-actives");
  // The simulator fights the same battle with the rules alone and says when its skills start.
  ProgramRun sim;
  sim.binary = STONEHARBORS_BATTLESIM;
  sim.args = {"--battle", "battledata/world2/easy/1.btl", "--party", "107:3:1:0,204,119", "--formation", "14",
              "--cursor", "5"};
  sim.env["BATTLESIM_DEBUG"] = "1";
  ProgramResult rules = RunProgramWith(sim);
  ASSERT_EQ(rules.exitCode, 0) << rules.output;
  const int poison = SimSkillStart(rules.output, "uses skill 0 (kind 7) on 2 targets");
  const int shield = SimSkillStart(rules.output, "uses skill 0 (kind 17)");
  ASSERT_GT(poison, 0) << rules.output;
  ASSERT_GT(shield, poison) << rules.output;
  ASSERT_NE(rules.output.find("uses skill 0 (kind 11)"), std::string::npos) << rules.output;

  // Pictures every 4 frames through the poison, one before it and some after the shield.
  const int start = poison + kLoadingFrames;
  std::vector<int> frames = {start - 6};
  for (int f = start + 2; f <= start + 98; f += 4) frames.push_back(f);
  const int shieldShot = shield + kLoadingFrames + 100;
  frames.push_back(shield + kLoadingFrames - 6);
  frames.push_back(shieldShot);
  std::vector<std::string> args = kActives;
  for (int f : frames) args.insert(args.end(), {"--screenshot", ShotArg(dir, f)});
  ProgramResult r = Battle(dir, args);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  // The screen's log gives the active's steps: 1 fade in, 2 strike, 3 effect, 4 fade out.
  ASSERT_EQ(NumberAfter(r.output, "program frame ", {"skill step 0 -> 1 of slot 0"}), start) << r.output;
  const int strike = NumberAfter(r.output, "program frame ", {"skill step 1 -> 2 of slot 0"});
  const int effect = NumberAfter(r.output, "program frame ", {"skill step 2 -> 3 of slot 0"});
  const int fadeOut = NumberAfter(r.output, "program frame ", {"skill step 3 -> 4 of slot 0"});
  ASSERT_GT(strike, start);
  ASSERT_GT(effect, strike + 4) << "the strike waits for the walk";
  ASSERT_GT(fadeOut, effect + 12);
  int fadeShot = -1, effectShot = -1;
  for (int f : frames) {
    if (fadeShot < 0 && f > strike + 1 && f < effect) fadeShot = f;
    if (effectShot < 0 && f > effect + 8 && f < fadeOut) effectShot = f;
  }
  ASSERT_GT(fadeShot, 0);
  ASSERT_GT(effectShot, 0);
  const Shot before = LoadShot(dir + "/" + std::to_string(start - 6) + ".png");
  const Shot fade = LoadShot(dir + "/" + std::to_string(fadeShot) + ".png");
  const Shot fx = LoadShot(dir + "/" + std::to_string(effectShot) + ".png");
  ASSERT_TRUE(before.w && fade.w && fx.w) << "screenshots in " << dir;
  // The field goes black round the units, and the banner band with the skill's name comes in
  // under the top band.
  EXPECT_LT(fade.Mean(0, 130, 800, 380), before.Mean(0, 130, 800, 380) * 0.5);
  EXPECT_GT(fade.Mean(330, 80, 470, 104), fade.Mean(0, 130, 800, 380) + 30) << "the skill's name";
  // The poison's picture plays on both enemies: the upper and the lower half of the enemies' side
  // are lit against the black field.
  EXPECT_GT(fx.Mean(380, 90, 560, 240), fade.Mean(380, 90, 560, 240) + 15);
  EXPECT_GT(fx.Mean(380, 270, 560, 420), fade.Mean(380, 270, 560, 420) + 15);

  // The shield bar lies over the life bars of the two living generals it was given to.
  uint8_t shieldColour[3] = {};
  {
    const Shot gauge = LoadShot(std::string(STONEHARBORS_ASSETS) + "/battleui/ui_img_battle_hpgaege04.png");
    ASSERT_GT(gauge.w, 0);
    const size_t i = (static_cast<size_t>(gauge.h / 2) * gauge.w + gauge.w / 2) * 4;
    for (int k = 0; k < 3; ++k) shieldColour[k] = gauge.rgba[i + k];
  }
  const Shot unshielded = LoadShot(dir + "/" + std::to_string(shield + kLoadingFrames - 6) + ".png");
  const Shot shielded = LoadShot(dir + "/" + std::to_string(shieldShot) + ".png");
  ASSERT_TRUE(unshielded.w && shielded.w);
  EXPECT_LT(unshielded.CountColour(0, 70, 400, 380, shieldColour, 8), 5);
  EXPECT_GT(shielded.CountColour(0, 70, 400, 380, shieldColour, 8), 2 * 10) << "two bars, each a few pixels wide";

  // 순욱 revives the fallen 방통, and the battle ends as the simulator's did.
  EXPECT_NE(r.output.find("slot 0 (unit 107) revived"), std::string::npos) << r.output;
  const std::vector<std::string> lines = ResultLines(r.output);
  ASSERT_EQ(lines.size(), 1u) << r.output;
  for (const char* key : {"frames", "turns", "hash"})
    EXPECT_NE(rules.output.find(std::string(key) + "=" + Field(lines[0], key)), std::string::npos)
        << key << "\n" << lines[0] << "\n" << rules.output.substr(rules.output.rfind("battle="));
  if (!HasFailure()) std::filesystem::remove_all(dir);
}
}  // namespace
