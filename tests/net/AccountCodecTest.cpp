// The account server's body formats: the cipher and its inverse, strict Base64, the LZF answer
// frame with every length checked, and the answer readers with their bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <lzf.h>

#include "net/AccountCodec.h"
#include "net/AnswerText.h"

namespace {
// Held as a std::string so the tests can shorten it, extend it and change one character in a copy.
const std::string kKey(kDefaultCipherKey);

// Lowest byte first: Le32(0x01020304) gives the bytes 04 03 02 01. Zero bytes are appended like
// any others, so the result is four bytes long even for 0.
std::string Le32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  return s;
}
}  // namespace

TEST(AccountCipher, ByteAndKeySummingTo256GiveTheKeyByteAndEveryOtherTextComesBack) {
  const auto k0 = static_cast<uint8_t>(kKey[0]);
  // The byte that brings the sum with the first key byte to 256, which is 0 in eight bits. With a
  // key byte of 65 it would be 191. The cipher must answer with the key byte instead of that zero.
  const std::string one(1, static_cast<char>(256 - k0));
  EXPECT_EQ(EnCrypt(one, kKey), std::string(1, kKey[0]));

  std::string all;
  // Three rounds of 1..255 make 765 bytes, far past the 46 characters of the key. Since 255 leaves
  // 25 when divided by 46, a byte value stands at a different offset modulo the key length in each
  // round.
  for (int round = 0; round < 3; ++round)
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string c = EnCrypt(all, kKey);
  ASSERT_EQ(c.size(), all.size());
  EXPECT_EQ(c.find('\0'), std::string::npos);
  EXPECT_EQ(DeCrypt(c, kKey), all);
}

TEST(AccountCipher, KeysAreFortySixPrintableCharacters) {
  EXPECT_TRUE(IsValidCipherKey(kKey));
  EXPECT_FALSE(IsValidCipherKey(kKey.substr(1)));
  EXPECT_FALSE(IsValidCipherKey(kKey + "x"));
  // The length stays at 46, so the control character alone has to cause the refusal.
  std::string tab = kKey;
  tab[5] = '\t';
  EXPECT_FALSE(IsValidCipherKey(tab));
}

TEST(Base64, StandardVectorsAndStrictRefusals) {
  // The inputs of one, two and three bytes cover both paddings and none. The last pair reaches the
  // two symbols outside letters and digits: fb ff splits into the six-bit values 62, 63 and 60,
  // which are "+", "/" and "8".
  const char* vectors[][2] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                              {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"\xfb\xff", "+/8="}};
  for (const auto& v : vectors) {
    EXPECT_EQ(EnCode64(v[0]), v[1]);
    std::string back;
    EXPECT_TRUE(DeCode64(v[1], 100, &back)) << v[1];
    EXPECT_EQ(back, v[0]);
  }
  // A form decoder's space for "+", stray characters, cut groups, padding inside, non-zero pad bits.
  for (const char* bad : {"Zm9 ", "Zm9v\n", "Zm9", "Zg=a", "Zg==Zm8=", "Zh==", "Zm9=", "=m9v"}) {
    // "Zh==" differs from the valid "Zg==" in bits that no output byte uses: h is 33, binary
    // 100001, and its low four bits must be zero. In "Zm9=" the 9 is 61, whose low two bits are
    // 01.
    std::string out;
    EXPECT_FALSE(DeCode64(bad, 100, &out)) << bad;
  }
  std::string out;
  // The text decodes to the four bytes of "foob", one more than the cap of 3.
  EXPECT_FALSE(DeCode64("Zm9vYg==", 3, &out)) << "over the cap";
}

TEST(AnswerFrame, RoundTripsAndEveryBadLengthIsRefused) {
  const std::string plain = R"({"protocol":"1","result":"{\"UID\": \"7\"}"})";
  std::string text, why;
  ASSERT_TRUE(DecodeAnswerFrame(EncodeAnswerFrame(plain), kAnswerPlainCap, &text, &why)) << why;
  EXPECT_EQ(text, plain);

  const std::string good = EncodeAnswerFrame(plain);
  // Eight header bytes come first: the plain length, then the compressed length. The cases put
  // other lengths in front of these same compressed bytes, so one field is wrong at a time.
  const std::string packed = good.substr(8);
  const auto n = static_cast<uint32_t>(packed.size());
  const auto p = static_cast<uint32_t>(plain.size());
  struct Case {
    const char* what;
    // A std::string because the bodies contain zero bytes, at which a plain C string would end.
    std::string body;
  } cases[] = {
      {"empty", ""},
      {"shorter than the header", std::string("\x05\0\0\0\x01\0\0", 7)},
      {"compressed length past the body", Le32(p) + Le32(n + 1) + packed},
      {"compressed length 0", Le32(p) + Le32(0) + packed},
      {"plain length 0", Le32(0) + Le32(n) + packed},
      {"plain length over the cap", Le32(kAnswerPlainCap + 1) + Le32(n) + packed},
      {"plain length 4 GiB", Le32(0xffffffffu) + Le32(n) + packed},
      {"decompresses to more than said", Le32(p - 1) + Le32(n) + packed},
      {"decompresses to less than said", Le32(p + 1) + Le32(n) + packed},
      {"not LZF", Le32(10) + Le32(4) + std::string("\xff\xff\xff\xff", 4)},
  };
  for (const Case& c : cases) {
    // Filled beforehand, so a refusal that leaves the caller's old text in place is noticed.
    std::string out = "left over";
    EXPECT_FALSE(DecodeAnswerFrame(c.body, kAnswerPlainCap, &out, &why)) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(AnswerText, ValueStartsFourCharactersAfterTheNameAndIsBounded) {
  char out[16] = "unchanged";
  EXPECT_TRUE(ParseFromString(out, sizeof out, R"({"UID": "123", "nVer": "6"})", "UID"));
  EXPECT_STREQ(out, "123");
  // Without the space the offset lands one character late: a one-character value reads empty.
  EXPECT_TRUE(ParseFromString(out, sizeof out, R"({"nVer":"7"})", "nVer"));
  EXPECT_STREQ(out, "");
  // After the name come a quote, a colon and the opening quote, so four characters on is the "2".
  // In the spaced form the fourth character is the opening quote and the value starts at "1".
  EXPECT_TRUE(ParseFromString(out, sizeof out, R"({"UID":"123"})", "UID"));
  EXPECT_STREQ(out, "23");

  // The next three refusals must leave the buffer alone, which one comparison after them checks.
  std::strcpy(out, "unchanged");
  EXPECT_FALSE(ParseFromString(out, sizeof out, R"({"Account": "x"})", "UID")) << "missing";
  EXPECT_FALSE(ParseFromString(out, sizeof out, R"(UID": "5")", "UID")) << "no opening quote";
  EXPECT_FALSE(ParseFromString(out, sizeof out, R"({"UID":)", "UID")) << "text ends after the name";
  EXPECT_STREQ(out, "unchanged");

  // A 5,000-byte value of three-byte characters is cut within the buffer on a character boundary.
  std::string longValue;
  for (int i = 0; i < 1700; ++i) longValue += "가";
  char link[100];
  ASSERT_TRUE(ParseFromString(link, sizeof link, "{\"Addr\": \"" + longValue + "\"}", "Addr"));
  // 100 bytes leave 99 for text, exactly 33 characters of three bytes. The 8-byte buffer below has
  // room for seven, so its odd byte stays unused.
  EXPECT_EQ(std::strlen(link), 99u);
  char small[8];
  ASSERT_TRUE(ParseFromString(small, sizeof small, "{\"Addr\": \"" + longValue + "\"}", "Addr"));
  EXPECT_EQ(std::strlen(small), 6u) << "two whole characters, not a cut one";
}

TEST(AnswerText, GameListEntriesAreSplitWithinTheirLimits) {
  // Entries come back without their braces. A real newline, the two characters backslash and n,
  // and an empty object between entries yield nothing.
  const auto entries = SplitAppList("[{\"GameID\": \"1\"},\n{\"GameID\": \"2\"}\\n,{}]");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], "\"GameID\": \"1\"");
  EXPECT_EQ(entries[1], "\"GameID\": \"2\"");

  std::string many = "[";
  for (int i = 0; i < 150; ++i) many += "{\"GameID\": \"" + std::to_string(i) + "\"},";
  EXPECT_EQ(SplitAppList(many + "]").size(), kAppEntryMax);
  // An oversized entry is shortened to the limit and still counts as an entry.
  const auto cut = SplitAppList("{" + std::string(5000, 'a') + "}");
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].size(), kAppEntryBytes);
}

TEST(AnswerText, OuterAnswerAndRequestJson) {
  int protocol = 0;
  std::string result;
  // The result is a string holding JSON, so reading the outer object removes one level of escaping
  // and leaves text that can be parsed again.
  EXPECT_EQ(ParseOuterAnswer(R"({"protocol":"3","result":"[{\"GameID\": \"1\"}]"})", &protocol, &result), 0);
  EXPECT_EQ(protocol, 3);
  EXPECT_EQ(result, R"([{"GameID": "1"}])");
  struct Case {
    const char* text;
    int code;
  } cases[] = {{"not json", kAnswerNotJson},     {"[1,2]", kAnswerNotJson},
               {R"({"result":"x"})", kAnswerNoProtocol}, {R"({"protocol":"0"})", kAnswerNoProtocol},
               {R"({"protocol":"-4"})", kAnswerNoProtocol}, {R"({"protocol":"abc"})", kAnswerNoProtocol}};
  const std::string deep(100, '[');  // past the reader's nesting limit: it throws inside
  EXPECT_EQ(ParseOuterAnswer(deep, &protocol, &result), kAnswerNotJson);
  for (const Case& c : cases) EXPECT_EQ(ParseOuterAnswer(c.text, &protocol, &result), c.code) << c.text;

  EXPECT_EQ(RequestJson({{"protocol", "1"}, {"Account", "a\"b\\c"}}), R"({"protocol":"1","Account":"a\"b\\c"})");
  EXPECT_EQ(MaskSecret("desktop-player"), "de..(14)");
  EXPECT_EQ(MaskSecret("조조조"), "조조..(9)") << "characters are never cut";
}
