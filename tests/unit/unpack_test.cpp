#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "image/unpack.hpp"
#include "zip_maker.hpp"

namespace {

using namespace firmware;
using namespace std::string_literals;

const std::string kStick = "/tmp/unpack-stick/";
const std::string kModel = kStick + "box/update/";
constexpr char kZip[] = "/tmp/box_usb.zip";

bool exists(const std::string& path) {
    return files::exists(path);
}

/// What the stick held as the record was asked for.
struct AtTheRecord {
    bool image = false;
    bool marker = false;  ///< in any form
    bool setAside = false;
    bool arms = false;  ///< the record is told that the markers will arm the stick
};

struct Case {
    unpack::Record answer;
    unpack::Ending ending;
    bool imageStays;
};

// The image of the zip comes with an armed marker and replaces a file at the stick's top.
TEST(Unpack, RecordsTheImageBeforeAnyMarkerAndLeavesTheMarkersDisarmed) {
    const Case cases[] = {
        {unpack::Record::Written, unpack::Ending::Whole, true},
        {unpack::Record::Withheld, unpack::Ending::Kept, true},
        {unpack::Record::Failed, unpack::Ending::Unrecorded, false},
    };
    for (const auto& [answer, ending, imageStays] : cases) {
        SCOPED_TRACE(static_cast<int>(answer));
        files::removeTree(kStick);
        ASSERT_TRUE(files::makeFolder(kStick));
        ASSERT_TRUE(files::write(kStick + "readme.txt", "mine"));
        const auto zip = zip_maker::makeZip(
            {{"box/update/rootfs.bin", "rrr", 0}, {"box/update/force", "", 0}, {"readme.txt", "theirs", 0}});
        ASSERT_TRUE(files::write(kZip, zip));

        AtTheRecord seen;
        int records = 0;
        const unpack::Hooks hooks{
            .freeKiB = [](const std::string&) { return 1024.0 * 1024; },
            .isUnpacked = [](const std::string&, const std::string&) { return false; },
            .record =
                [&](bool arms) {
                    ++records;
                    seen = {exists(kModel + "rootfs.bin"),
                            exists(kModel + "force") || exists(kModel + "noforce"),
                            exists(kStick + ".quorvi-kept/readme.txt"), arms};
                    return answer;
                },
            .emptying = [] {},
            .discarded = [] {},
        };
        const auto outcome = unpack::ontoStick(kZip, {kStick, "box/update", "/media/hdd/backup/"}, hooks);

        EXPECT_EQ(outcome.ending, ending);
        EXPECT_EQ(records, 1);
        EXPECT_TRUE(seen.image && !seen.marker && seen.setAside && seen.arms);
        EXPECT_FALSE(exists(kModel + "force"));
        EXPECT_EQ(exists(kModel + "noforce"), imageStays);
        EXPECT_EQ(exists(kModel + "rootfs.bin"), imageStays);
        EXPECT_EQ(files::read(kStick + "readme.txt", files::kFewLines), imageStays ? "theirs" : "mine");
        auto top = files::list(kStick);
        std::ranges::sort(top);
        const std::vector<std::string> left =
            imageStays ? std::vector{"box"s, "readme.txt"s} : std::vector{"readme.txt"s};
        EXPECT_EQ(top, left);  // nothing set aside outlives the unpack
    }
    files::removeTree(kStick);
    files::remove(kZip);
}

}  // namespace
