#include "common/gzip.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "common/files.hpp"
#include "common/process.hpp"

namespace {

const std::string kPath = "/tmp/packed.gz";

std::string packed(const std::string& shellLine) {
    return process::capture(process::shell(shellLine)).text;
}

gzip::Reader readerOf(const std::string& bytes) {
    EXPECT_TRUE(files::write(kPath, bytes));
    return gzip::Reader(files::openForReading(kPath));
}

TEST(Gzip, ReadsMemberAfterMemberAsOneStream) {
    std::string plain(200000, '\0');  // more than one read of the file takes
    std::ranges::generate(plain, std::mt19937());
    ASSERT_TRUE(files::write("/tmp/plain", plain));
    const auto bytes = packed("gzip -c /tmp/plain; gzip </dev/null; printf tail | gzip");
    plain += "tail";
    auto reader = readerOf(bytes);

    std::string unpacked(plain.size(), '\0');
    ASSERT_TRUE(reader.readExactly(unpacked));
    EXPECT_EQ(unpacked, plain);
    EXPECT_TRUE(reader.endsWhole());
    EXPECT_FALSE(reader.readExactly(unpacked));
}

TEST(Gzip, RefusesAnythingButWholeMembers) {
    const auto first = packed("printf abcd | gzip");
    const auto second = packed("printf efgh | gzip");
    const auto whole = first + second;
    auto flipped = [&](std::size_t fromEnd) {
        auto bytes = whole;
        bytes[bytes.size() - fromEnd] ^= 1;
        return bytes;
    };
    const std::pair<const char*, std::string> damages[] = {
        {"garbage after the end", whole + "x"},
        {"zeros after the end", whole + std::string(512, '\0')},
        {"a second member cut within its header", first + second.substr(0, 5)},
        {"a second member cut before its length", whole.substr(0, whole.size() - 1)},
        {"a wrong CRC-32", flipped(8)},
        {"a wrong length", flipped(1)},
        {"nothing", ""},
    };
    EXPECT_TRUE(readerOf(whole).endsWhole());
    EXPECT_TRUE(readerOf(first).endsWhole());
    for (const auto& [damage, bytes] : damages)
        EXPECT_FALSE(readerOf(bytes).endsWhole()) << damage;
    EXPECT_FALSE(gzip::Reader(files::openForReading("/tmp/missing.gz")).skip(1));
}

}  // namespace
