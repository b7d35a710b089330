#include <gtest/gtest.h>

#include <tuple>

#include "common/files.hpp"
#include "image/directory.hpp"
#include "zip_maker.hpp"

namespace {

using namespace zip_maker;
using firmware::zip::Entry;
using firmware::zip::readDirectory;

auto facts(const Entry& entry) {
    return std::tie(entry.name, entry.isStored, entry.checksum, entry.packedSize, entry.header, entry.data);
}

constexpr char kPath[] = "/tmp/image.zip";

TEST(ZipDirectory, ReadsBothDirectoriesOfAPlainZip) {
    ASSERT_TRUE(files::write(kPath, makeZip({{"a/kernel", "kk", 8}, {"a/rootfs", "rrr", 0}})));
    const auto directory = readDirectory(kPath);
    ASSERT_EQ(directory.flaw, "");
    ASSERT_EQ(directory.entries.size(), 2U);
    const auto& rootfs = directory.entries[1];
    EXPECT_EQ(facts(directory.entries[0]), facts({"a/kernel", false, checksumOf("kk"), 2, 0, 38}));
    EXPECT_EQ(facts(rootfs), facts({"a/rootfs", true, checksumOf("rrr"), 3, 40, 78}));

    ASSERT_TRUE(files::write(kPath, "no zip"));
    EXPECT_EQ(readDirectory(kPath).flaw, "it has no end record");
    EXPECT_NE(readDirectory("/tmp").flaw, "");
}

// `unzip` goes by the local headers, and the checks by the central directory: no damaged byte may let the two
// tell different stories, nor lead the reader out of the file.
TEST(ZipDirectory, AnyDamagedByteIsRefusedOrChangesNothing) {
    const auto zip = makeZip({{"a/kernel", "kk", 8}, {"a/rootfs", "rrr", 0}, {"a/imageversion", "7.5", 0}});
    ASSERT_TRUE(files::write(kPath, zip));
    const auto sound = readDirectory(kPath).entries;

    for (std::size_t position = 0; position < zip.size(); ++position) {
        for (const int change : {0x01, 0x80, 0xFF}) {
            auto damaged = zip;
            damaged[position] = static_cast<char>(damaged[position] ^ change);
            ASSERT_TRUE(files::write(kPath, damaged));
            const auto directory = readDirectory(kPath);
            if (!directory.flaw.empty() ||
                (directory.entries.empty() && damaged.rfind("PK\5\6") == std::string::npos))
                continue;
            ASSERT_EQ(directory.entries.size(), sound.size()) << "byte " << position;
            for (std::size_t index = 0; index < sound.size(); ++index)
                EXPECT_EQ(facts(directory.entries[index]), facts(sound[index])) << "byte " << position;
        }
    }
    for (std::size_t length = 0; length < zip.size(); ++length) {
        ASSERT_TRUE(files::write(kPath, zip.substr(0, length)));
        const auto directory = readDirectory(kPath);
        EXPECT_TRUE(directory.entries.empty()) << "cut at " << length;
    }
}

/// A zip of one stored member as a ZIP64 writer makes it: every size and place in the extensions, and the
/// counts in its own end record, which a locator leads to.
std::string makeZip64(bool withExtensions = true) {
    constexpr std::uint32_t kVersion = 45, kInZip64 = 0xFFFFFFFF, kPlainFile = 0100644U << 16;
    const std::string name = "a/big", data = "0123456789";
    const auto size = static_cast<std::uint32_t>(data.size());
    const auto nameSize = static_cast<std::uint32_t>(name.size());
    std::string local, central;
    put(local, {{1, 2}, {16, 2}, {size, 4}, {0, 4}, {size, 4}, {0, 4}});                    // the sizes
    put(central, {{1, 2}, {24, 2}, {size, 4}, {0, 4}, {size, 4}, {0, 4}, {0, 4}, {0, 4}});  // and the place
    if (!withExtensions)
        local.clear(), central.clear();

    std::string zip = "PK\3\4";
    put(zip,
        {{kVersion, 2}, {0, 2}, {0, 2}, {0, 4}, {0x1234567, 4}, {kInZip64, 4}, {kInZip64, 4}, {nameSize, 2}});
    put(zip, {{static_cast<std::uint32_t>(local.size()), 2}});
    zip += name + local + data;

    const auto start = static_cast<std::uint32_t>(zip.size());
    zip += "PK\1\2";
    put(zip, {{0x300 | kVersion, 2}, {kVersion, 2}, {0, 2}, {0, 2}, {0, 4}, {0x1234567, 4}, {kInZip64, 4}});
    put(zip, {{kInZip64, 4}, {nameSize, 2}, {static_cast<std::uint32_t>(central.size()), 2}, {0, 2}, {0, 2}});
    put(zip, {{0, 2}, {kPlainFile, 4}, {kInZip64, 4}});
    zip += name + central;

    // its own end record: its size, versions, disks, counts, the directory's size and place, each in 8 bytes
    const auto end = static_cast<std::uint32_t>(zip.size());
    zip += "PK\6\6";
    put(zip, {{44, 4}, {0, 4}, {0x300 | kVersion, 2}, {kVersion, 2}, {0, 4}, {0, 4}, {1, 4}, {0, 4}, {1, 4}});
    put(zip, {{0, 4}, {end - start, 4}, {0, 4}, {start, 4}, {0, 4}});
    zip += "PK\6\7";
    put(zip, {{0, 4}, {end, 4}, {0, 4}, {1, 4}});
    zip += "PK\5\6";
    put(zip, {{0, 2}, {0, 2}, {0xFFFF, 2}, {0xFFFF, 2}, {kInZip64, 4}, {kInZip64, 4}, {0, 2}});
    return zip;
}

TEST(ZipDirectory, ReadsTheNumbersOfZip64) {
    ASSERT_TRUE(files::write(kPath, makeZip64()));
    const auto directory = readDirectory(kPath);
    ASSERT_EQ(directory.flaw, "");
    ASSERT_EQ(directory.entries.size(), 1U);
    EXPECT_EQ(facts(directory.entries[0]), facts({"a/big", true, 0x1234567, 10, 0, 30 + 5 + 20}));
    EXPECT_EQ(directory.entries[0].size, 10U);

    ASSERT_TRUE(files::write(kPath, makeZip64(false)));
    EXPECT_EQ(readDirectory(kPath).flaw, "member \"a/big\" lacks its ZIP64 numbers");
    auto moved = makeZip64();
    moved.insert(moved.size() - 22 - 20, "x");  // between its end record and the locator
    ASSERT_TRUE(files::write(kPath, moved));
    EXPECT_EQ(readDirectory(kPath).flaw, "its ZIP64 end record is not where its locator says");
}

}  // namespace
