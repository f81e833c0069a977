// Protected numbers: encoding, arithmetic and the text form kept in saves.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "save/Encryption.h"
#include "save/EncryptionTable.h"

namespace {
// Checks how g_Enc stores a number as a sign and up to ten digit codes, and how that record turns
// into text and back. The text is a sign field followed by one field per digit, each closed by a
// colon. The tests go from single values through damaged text and a sweep of round trips to
// arithmetic on whole records. The helpers count the digits in use and look up a digit's code, so
// expected texts are built from the table instead of being written out.
int Digits(const _ENUMBER& r) {
  int n = 0;
  while (n < 10 && r.code[n] != 0) ++n;
  return n;
}
char Code(int d) { return static_cast<char>(kEnumberDigitCodes[d]); }
}  // namespace

TEST(Enumber, EncodingOfSmallAndExtremeValues) {
  _ENUMBER r;
  g_Enc->SetValue(&r, 0);
  EXPECT_EQ(1, Digits(r));
  EXPECT_EQ(kEnumberDigitCodes[0], r.code[0]);
  EXPECT_EQ(0, r.sign);
  // The sign, one digit code and a colon after each make 4 characters; ten digits make 2 + 10 * 2
  // = 22 further down.
  EXPECT_EQ(4u, g_Enc->Get(&r).size());

  g_Enc->SetValue(&r, -25);
  EXPECT_EQ(2, Digits(r));
  EXPECT_EQ(1, r.sign);
  EXPECT_EQ(-25, g_Enc->GetValue(&r));
  EXPECT_EQ(std::string("1:") + Code(2) + ":" + Code(5) + ":", g_Enc->Get(&r));

  g_Enc->SetValue(&r, 2147483647);
  EXPECT_EQ(10, Digits(r));
  EXPECT_EQ(2147483647, g_Enc->GetValue(&r));
  EXPECT_EQ(22u, g_Enc->Get(&r).size());
}

TEST(Enumber, DamagedTextDecodesWhatMatches) {
  _ENUMBER r;
  // An unknown code is skipped: "1", unknown, 7 gives -7.
  EXPECT_EQ(-7, g_Enc->Set(&r, (std::string("1:\x7f:") + Code(7) + ":").c_str()));
  // An empty field ends the number; text after the last ':' is ignored.
  EXPECT_EQ(12, g_Enc->Set(&r, (std::string("0:") + Code(1) + ":" + Code(2) + "::" + Code(3) + ":" + Code(4)).c_str()));
  // More than ten digit fields: the rest is ignored, the record is not overrun.
  std::string many = "0:";
  // Fifteen ones are given and ten are read, which makes 1111111111 and still fits in 32 bits.
  for (int i = 0; i < 15; ++i) many += std::string(1, Code(1)) + ":";
  EXPECT_EQ(static_cast<int32_t>(1111111111), g_Enc->Set(&r, many.c_str()));
  EXPECT_EQ(0, g_Enc->Set(&r, ""));
}

TEST(Enumber, TextFormRoundTripOverASweep) {
  const int32_t fixed[] = {0, 1, -1, 9, -9, 10, -10, 99, 1500, -1500, 1000000000, 2147483647, -2147483647};
  auto check = [](int32_t v) {
    _ENUMBER a, b;
    // The filling shows whether Set writes the whole record: memcmp below also compares the digit
    // slots that v does not use.
    std::memset(&b, 0x55, sizeof(b));
    g_Enc->SetValue(&a, v);
    const std::string text = g_Enc->Get(&a);
    EXPECT_EQ(std::string::npos, text.find(';')) << v;
    EXPECT_EQ(v, g_Enc->Set(&b, text.c_str())) << v;
    EXPECT_EQ(0, std::memcmp(&a, &b, sizeof(a))) << v;
  };
  for (int32_t v : fixed) check(v);
  // The counter is 64 bits wide because the last step goes past the largest 32-bit value. The step
  // of 8021964 gives 536 values.
  for (int64_t v = -2147483647; v <= 2147483647; v += 7919 * 1013 + 17) check(static_cast<int32_t>(v));
  // Powers of ten are where the number of digits changes: v = 100 checks 99 and -100.
  for (int32_t v = 1; v > 0 && v < 1000000000; v *= 10) {
    check(v - 1);
    check(-v);
  }
}

TEST(Enumber, ArithmeticWrapsAndNeverClamps) {
  _ENUMBER a, b, out;
  g_Enc->SetValue(&a, 10);
  g_Enc->_ADD(&a, -25);
  EXPECT_EQ(-15, g_Enc->GetValue(&a));

  // The min column is subtraction, not the smaller value: 7 and 2 give 5. Products keep their low
  // 32 bits, so 100000 * 100000 becomes 1410065408, and division drops the fraction, so -7 / 2 is
  // -3.
  struct Case {
    int32_t x, y, add, min, mul, div;
  } cases[] = {
      {7, 2, 9, 5, 14, 3},
      {-7, 2, -5, -9, -14, -3},
      {2147483647, 1, INT_MIN, 2147483646, 2147483647, 2147483647},
      {100000, 100000, 200000, 0, 1410065408, 1},
  };
  for (const Case& c : cases) {
    g_Enc->SetValue(&a, c.x);
    g_Enc->SetValue(&b, c.y);
    g_Enc->eADD(&out, &a, &b);
    EXPECT_EQ(c.add, g_Enc->GetValue(&out)) << c.x << "+" << c.y;
    g_Enc->eMIN(&out, &a, &b);
    EXPECT_EQ(c.min, g_Enc->GetValue(&out)) << c.x << "-" << c.y;
    g_Enc->eMUL(&out, &a, &b);
    EXPECT_EQ(c.mul, g_Enc->GetValue(&out)) << c.x << "*" << c.y;
    g_Enc->eDIV(&out, &a, &b);
    EXPECT_EQ(c.div, g_Enc->GetValue(&out)) << c.x << "/" << c.y;
  }

  // Division by zero leaves the result record as it was.
  g_Enc->SetValue(&out, 42);
  g_Enc->SetValue(&b, 0);
  g_Enc->eDIV(&out, &a, &b);
  EXPECT_EQ(42, g_Enc->GetValue(&out));
}
