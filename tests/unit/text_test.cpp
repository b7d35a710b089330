#include "common/text.hpp"

#include <gtest/gtest.h>

namespace {

using Pieces = std::vector<std::string_view>;

TEST(Text, CutsBetweenMarkers) {
    EXPECT_EQ(text::between("a[b]c", "[", "]"), "b");
    EXPECT_EQ(text::between("a[b[c]", "[", "]"), "b");
    EXPECT_EQ(text::between("a[b]c", "[", ""), "b]c");
    EXPECT_EQ(text::between("abc", "[", "]"), "");
    EXPECT_EQ(text::between("abc", "", "c"), "");
}

TEST(Text, Splits) {
    EXPECT_EQ(text::split(",a,,b", ","), (Pieces{"", "a", "", "b"}));
    EXPECT_EQ(text::words(" a \t b\n"), (Pieces{"a", "b"}));
    EXPECT_EQ(text::lines("a\r\n\nb\rc\n"), (Pieces{"a", "", "b", "c"}));
}

TEST(Text, CountsCharactersAndSurvivesBadBytes) {
    EXPECT_EQ(text::length("añ€😀\xff"), 5U);
    EXPECT_EQ(text::head("añ€", 2), "añ");
    EXPECT_EQ(text::printable("ñ\xe2\x82"), "ñ\uFFFD\uFFFD");
    EXPECT_EQ(text::printable("\xed\xa0\x80"), "\uFFFD\uFFFD\uFFFD");  // a surrogate
}

TEST(Text, FillsPlacesWhateverTheTranslatorDid) {
    EXPECT_EQ(text::fill("%s of %s", {"%s", "b"}), "%s of b");
    EXPECT_EQ(text::fill("none", {"a"}), "none");
}

TEST(Text, ReadsAndWritesNumbers) {
    EXPECT_EQ(text::toInteger(" +5000000000\n"), 5'000'000'000);
    for (const auto* bad : {"", "4.5", "12kB", "+-1", "99999999999999999999"})
        EXPECT_EQ(text::toInteger(bad), std::nullopt) << bad;
    EXPECT_EQ(text::fromReal(30), "30.0");
    EXPECT_EQ(text::fromReal(0.1), "0.1");
    EXPECT_EQ(text::byteSize(1023), "1023 bytes");
    EXPECT_EQ(text::byteSize(1048575), "1024.00 Kb");
    EXPECT_EQ(text::byteSize(4LL << 40), "4096.00 Gb");
}

}  // namespace
