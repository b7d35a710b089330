#include <gtest/gtest.h>

#include <tuple>

#include "common/files.hpp"
#include "image/directory.hpp"

namespace {

using firmware::zip::Entry;
using firmware::zip::readDirectory;

/// Appends numbers, each of its width in bytes, the lowest byte first.
void put(std::string& bytes, std::initializer_list<std::pair<std::uint32_t, int>> numbers) {
    for (auto [number, width] : numbers) {
        for (; width > 0; --width, number >>= 8)
            bytes.push_back(static_cast<char>(number & 0xFF));
    }
}

struct Member {
    std::string name;
    std::string data;
    std::uint16_t method;
};

/// A zip as a plain writer makes it: the members one after another, then the central directory. The
/// checksums are made up, since only the checks of the unpacked files compute them.
std::string makeZip(const std::vector<Member>& members) {
    constexpr std::uint32_t kVersion = 20, kMadeOnUnix = 0x300 | kVersion, kPlainFile = 0100644U << 16;
    std::string zip, directory;
    std::uint32_t checksum = 0x1234567;
    for (const auto& [name, data, method] : members) {
        const auto offset = static_cast<std::uint32_t>(zip.size());
        const auto size = static_cast<std::uint32_t>(data.size());
        const auto nameSize = static_cast<std::uint32_t>(name.size());
        ++checksum;
        // version, flags, method, time and date, checksum, sizes, lengths of the name and the extra field
        zip += "PK\3\4";
        put(zip,
            {{kVersion, 2}, {0, 2}, {method, 2}, {0, 4}, {checksum, 4}, {size, 4}, {size, 4}, {nameSize, 2}});
        put(zip, {{0, 2}});
        zip += name + data;

        // the same, with the maker's version in front, then the lengths of the extra field and the comment,
        // the disk, the attributes and the local header's place
        directory += "PK\1\2";
        put(directory,
            {{kMadeOnUnix, 2}, {kVersion, 2}, {0, 2}, {method, 2}, {0, 4}, {checksum, 4}, {size, 4}});
        put(directory,
            {{size, 4}, {nameSize, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 2}, {kPlainFile, 4}, {offset, 4}});
        directory += name;
    }
    // disks, counts, the directory's size and place, the comment's length
    const auto count = static_cast<std::uint32_t>(members.size());
    const auto start = static_cast<std::uint32_t>(zip.size());
    zip += directory + "PK\5\6";
    put(zip, {{0, 2}, {0, 2}, {count, 2}, {count, 2}, {static_cast<std::uint32_t>(directory.size()), 4}});
    put(zip, {{start, 4}, {0, 2}});
    return zip;
}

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
    EXPECT_EQ(facts(directory.entries[0]), facts({"a/kernel", false, 0x1234568, 2, 0, 38}));
    EXPECT_EQ(facts(rootfs), facts({"a/rootfs", true, 0x1234569, 3, 40, 78}));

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
