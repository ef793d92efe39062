#include "runtime/cp949.h"

#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct CodePageCase
{
    const char *utf8;
    const char *cp949;
};

void PrintTo(const CodePageCase &c, std::ostream *os)
{
    *os << '"' << c.utf8 << '"';
}

class CodePageRoundTrip : public testing::TestWithParam<CodePageCase>
{ };

TEST_P(CodePageRoundTrip, EncodesAndDecodes)
{
    EXPECT_EQ(rt::utf8ToCp949(GetParam().utf8), GetParam().cp949);
    EXPECT_EQ(rt::cp949ToUtf8(GetParam().cp949), GetParam().utf8);
}

const CodePageCase roundTripCases[] = {
    {"", ""},
    {"주석 0", "\xC1\xD6\xBC\xAE\x20\x30"},
    {"  x * sin(x)\t \t65280\r\n", "  x * sin(x)\t \t65280\r\n"},
    {"자(尺)", "\xC0\xDA(\xF4\xA9)"}, // a hanja
    {"똠", "\x8C\x63"}, // a hangul syllable only the extended code page has
    {"ℓ", "\xA7\xA4"},
};
INSTANTIATE_TEST_SUITE_P(Texts, CodePageRoundTrip, testing::ValuesIn(roundTripCases));

TEST(CodePageEncoding, RefusesCharactersItCannotHoldAndNamesThem)
{
    try {
        rt::utf8ToCp949("ab😀cd");
        FAIL() << "no exception";
    } catch (const EEncodingError &e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("😀"), std::string::npos) << message;
        EXPECT_NE(message.find("U+1F600"), std::string::npos) << message;
    }
}

TEST(CodePageEncoding, RefusesBrokenUtf8)
{
    for (const char *text : {"a\xFF", "\xC3", "\xC3(", "\xE2\x82", "\xED\xA0\x80", "\xC0\x80"})
        EXPECT_THROW(rt::utf8ToCp949(text), EEncodingError) << text;
}

TEST(CodePageDecoding, ReplacesInvalidBytesAndGoesOn)
{
    EXPECT_EQ(rt::cp949ToUtf8("a\xFF"
                              "b"),
        "a\uFFFD"
        "b");
    // A lead byte at the very end, and a lead byte followed by a byte that cannot trail it:
    // only the lead byte is replaced, the next byte is read on its own.
    EXPECT_EQ(rt::cp949ToUtf8("x\xC1"), "x\uFFFD");
    EXPECT_EQ(rt::cp949ToUtf8("\xC1\x0A"
                              "1"),
        "\uFFFD\n1");
    EXPECT_EQ(rt::cp949ToUtf8("\x80\x80\xC1\xD6"), "\uFFFD\uFFFD주");
}

// A2E8 is a pair in the lead and trail ranges that maps to nothing; the byte after it must
// survive (a line end lost here would merge two entries of a list file).
TEST(CodePageDecoding, UnmappedPairKeepsTheByteAfterIt)
{
    EXPECT_EQ(rt::cp949ToUtf8("\xD2\xF2\xA2\xE8\x0D;"), "\uF954\uFFFD\uFFFD\r;");
    EXPECT_EQ(rt::cp949ToUtf8("\xA2\xE8"), "\uFFFD\uFFFD");
    // Only the lead byte goes: E8 B0 is a character of its own, and the lone A1 is replaced.
    EXPECT_EQ(rt::cp949ToUtf8("\xA2\xE8\xB0\xA1"), "\uFFFD瘟\uFFFD");
}

// The descriptors are kept between calls: a conversion that stopped half-way must leave
// nothing behind for the next, and threads converting at once must not share one.
TEST(CodePageReuse, EachCallStartsAfresh)
{
    for (int round = 0; round < 3; ++round) {
        EXPECT_THROW(rt::utf8ToCp949("\xE2\x82"), EEncodingError);
        EXPECT_EQ(rt::utf8ToCp949("주"), "\xC1\xD6");
        EXPECT_THROW(rt::utf8ToCp949("ab😀"), EEncodingError);
        EXPECT_EQ(rt::utf8ToCp949("ab"), "ab");
        EXPECT_EQ(rt::cp949ToUtf8("x\xC1"), "x\uFFFD");
        EXPECT_EQ(rt::cp949ToUtf8("\xD6"), "\uFFFD");
        EXPECT_EQ(rt::cp949ToUtf8("\xC1\xD6"), "주");
    }
}

TEST(CodePageReuse, ThreadsConvertIndependently)
{
    std::string korean;
    for (int i = 0; i < 2000; ++i)
        korean += "주석 똠 자(尺) ";
    const std::string encoded = rt::utf8ToCp949(korean);
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                mismatches[t] += rt::utf8ToCp949(korean) != encoded;
                mismatches[t] += rt::cp949ToUtf8(encoded) != korean;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

// Megabyte inputs, well-formed and broken, convert completely (output buffers grow as needed).
TEST(CodePageLargeText, ConvertsMegabytes)
{
    std::string korean;
    for (int i = 0; i < 200000; ++i)
        korean += "주석 ";
    const std::string encoded = rt::utf8ToCp949(korean);
    EXPECT_EQ(encoded.size(), 200000u * 5);
    EXPECT_EQ(rt::cp949ToUtf8(encoded), korean);

    const std::string garbage(1 << 20, '\xFF');
    const std::string decoded = rt::cp949ToUtf8(garbage);
    EXPECT_EQ(decoded.size(), garbage.size() * 3);
}

} // namespace
