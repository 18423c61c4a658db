/*
 * Pins down the text helpers by exact results: numbers shortened or disguised, UTF-8 measured and
 * cut, templates filled and bytes written as hex. Three measures of length run through the UTF-8
 * tests and must not be mixed: characters, display columns and bytes. The cases share no state,
 * and most pair an input just inside a limit with one just past it.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "base/utf8.h"

namespace tarvo::utils {
namespace {

TEST(Numbers, AreShortenedByCuttingNotRounding) {
  EXPECT_EQ(numberConversion(12399), "12.3k");
  EXPECT_EQ(numberConversion(12000), "12k");
  EXPECT_EQ(numberConversion(9999), "9999");
  EXPECT_EQ(numberConversion(12.5, true), "12");
  EXPECT_EQ(numberConversion(std::nullopt), "error");
  // 1.05 thousand is cut to 1.0, and a zero after the point is dropped.
  EXPECT_EQ(numberConversion2(1050), "1k");
  EXPECT_EQ(numberToString(3.7), "3");
  EXPECT_EQ(numberToString(10, 1), "10");
  EXPECT_EQ(numberToString(12.5, 2), "12.5");
  EXPECT_EQ(humanSize(512), "0.50K");
  // 5e9 / 1048576 is 4768.37, so sizes step by 1024 and stop at M even in the thousands.
  EXPECT_EQ(humanSize(5e9), "4768.37M");
}

TEST(Numbers, AccountIdsAreDisguisedReversibly) {
  // The last id needs more than 32 bits, so a disguise that narrowed the id would fail to bring it
  // back.
  for (const std::uint64_t id : {0ULL, 100000ULL, 100001ULL, 0xffffffffULL, 1ULL << 40}) {
    EXPECT_NE(numberEncode(id), id);
    EXPECT_EQ(numberDecode(numberEncode(id)), id);
  }
}

TEST(Utf8, CutsByDisplayWidth) {
  EXPECT_EQ(utfStrLen("勇者ab"), 4);
  EXPECT_EQ(textWidth("勇者ab"), 6);
  // The dots count towards the limit: 7 letters and 3 dots make 10 columns.
  EXPECT_EQ(getShortName("abcdefghijkl", 10), "abcdefg...");
  EXPECT_EQ(getShortName("abcdefghijkl", 12), "abcdefghijkl");
  // Two wide characters fill 4 columns and a third would reach 6, so the fifth column stays empty.
  EXPECT_EQ(utfStrSub("一二三四", 5), "一二");
  EXPECT_EQ(utfStrSub("一b", 1), "");
  EXPECT_FALSE(utfStrSub2("<c=1>abc</c>", 4).cut);
  // Tags take no width. The three columns go to a, b and c, and the tags met on the way are kept,
  // even one left open.
  EXPECT_EQ(utfStrSub2("<c=1>ab</c><b>cd", 3).text, "<c=1>ab</c><b>c");
  EXPECT_EQ(utfSubCAD("A 勇!é9"), "A勇9");
  EXPECT_FALSE(isOnlyNumberAndChar("a~"));
}

TEST(Utf8, NeverSplitsACharacter) {
  // The start counts characters from 1, and a count past the end just stops there.
  EXPECT_EQ(utf8str("a勇者", 2, 1), "勇");
  EXPECT_EQ(utf8str("a勇者", 1, 9), "a勇者");
  EXPECT_EQ(utf8str("ab", 7, 1), "");
  EXPECT_EQ(validUtf8("a\xe5\x8b"), "a\uFFFD");
}

// Bytes that start no character were passed over, so that megabytes of them measured nothing.
TEST(Utf8, AMalformedByteIsACharacterOfItsOwn) {
  const std::string stray(3 << 20, '\x80');
  EXPECT_EQ(textWidth(stray), 6 << 20);
  EXPECT_EQ(utfStrLen(stray), 3 << 20);
  EXPECT_FALSE(isValidUtf8(stray));
  EXPECT_FALSE(fitsWidth(stray, 100));
  EXPECT_EQ(getShortName(stray, 8), "\uFFFD\uFFFD\uFFFD...");
  EXPECT_EQ(getShortName("a\xff", 8), "a\uFFFD");
  // In order: an overlong form, a surrogate, a code point past U+10FFFF, a sequence cut short and
  // a five-byte form, none of which UTF-8 allows.
  for (const std::string_view malformed :
       {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe5\x8b", "\xf8\x88\x80\x80\x80"}) {
    EXPECT_FALSE(isValidUtf8(malformed)) << toHex(malformed);
    EXPECT_EQ(utfStrLen(malformed), std::ssize(malformed)) << toHex(malformed);
  }
  EXPECT_TRUE(isValidUtf8("a勇\xf0\x9f\x8e\xb2"));
  EXPECT_TRUE(fitsWidth("勇者ab", 6));
  EXPECT_FALSE(fitsWidth("勇者ab", 5));
  // The limit here is in bytes: 1 + 3 fit into 5, and the next character would need 7.
  EXPECT_EQ(utf8Prefix("a勇者", 5), "a勇");
  EXPECT_EQ(utf8Prefix("a\xe5\x8b\x87", 3), "a");
}

TEST(FormatText, TakesAnyFormatAndArgumentsSafely) {
  EXPECT_EQ(formatText("%s has %d (%0.1f%%) at %02d:%02d", "Ann", 7.9, 12.34, 5, "6"), "Ann has 7 (12.3%) at 05:06");
  // A percent sign that begins no known conversion stays as text, %n included, and a spare
  // argument is ignored.
  EXPECT_EQ(formatText("5% of %s, %n 100%", 2.5, "spare"), "5% of 2.5, %n 100%");
  EXPECT_EQ(formatText("%s %s", "%d", 1), "%d 1");
  LogCapture log;
  // Neither conversion can be filled, so both stay in the result and each logs an error.
  EXPECT_EQ(formatText("%d %s", "text"), "%d %s");
  EXPECT_EQ(log.errors().size(), 2);
}

TEST(FillTokens, DoesNotReadWhatItFilledIn) {
  const Token tokens[] = {{"$1", "$2"}, {"$2", "two"}, {"$10", "ten"}};
  // The $2 that came from $1 is not filled again, $10 is not taken for $1 and a zero, and the
  // unknown $3 stays.
  EXPECT_EQ(fillTokens("$1 $2 $10 $3", tokens), "$2 two ten $3");
}

TEST(Hex, WritesEveryByteAsTwoDigits) {
  // The length is given because the zero byte would otherwise end the literal.
  EXPECT_EQ(toHex(std::string_view("\xff\x00\x0a", 3)), "ff000a");
  EXPECT_EQ(toHex(std::string_view()), "");
}

}  // namespace
}  // namespace tarvo::utils
