#include <gtest/gtest.h>

#include <utility>

#include "image/model_folder.hpp"
#include "image/stick.hpp"

namespace {

using namespace firmware;

struct Case {
    const char* member;  ///< a path in the zip, relative to the stick's top
    bool isMarker;
    bool makesFolderOfKnownFile;
    bool inBackupFolder;
};

// The model folder "simbox/update/" and the backup folder "backup/" are unpacked into on a FAT stick.
TEST(StickNames, AreComparedAsFatStoresThem) {
    const Case cases[] = {
        {"simbox/update/force", true, false, false},
        {"simbox/update/FORCE", true, false, false},
        {"simbox/update/force.", true, false, false},
        {"simbox/update/Force ", true, false, false},
        {"simbox/update/force. .", true, false, false},
        {"Simbox./Update /noforce", true, false, false},
        {"simbox/update/quorviforce", true, false, false},
        {"simbox/update/force.update.", true, false, false},
        {"simbox/update/forced", false, false, false},
        {"simbox/update/for ce", false, false, false},
        {"simbox/update/.force", false, false, false},
        {"simbox/update/force/readme", false, true, false},
        {"simbox/update/Force./readme", false, true, false},
        {"simbox/update/ImageVersion./7.5", false, true, false},
        {"simbox/update/imageversion", false, false, false},
        {"simbox/force", false, false, false},
        {"backup/quorvibackup_simbox.tar.gz", false, false, true},
        {"BACKUP/QuorvinewFirms.log", false, false, true},
        {"Backup./x", false, false, true},
        {"backup ", false, false, true},
        {"./backup//x", false, false, true},
        {"backups/x", false, false, false},
        {"simbox/backup/x", false, false, false},
    };
    for (const auto& [member, isMarker, makesFolder, inBackup] : cases) {
        SCOPED_TRACE(member);
        EXPECT_EQ(model_folder::isMarker("simbox/update/", member), isMarker);
        EXPECT_EQ(model_folder::makesFolderOfKnownFile("simbox/update", member), makesFolder);
        EXPECT_EQ(stick::liesIn(member, "backup/"), inBackup);
    }
}

// An unpack writes a marker in its disarmed form, under a name that FAT stores as that form.
TEST(StickNames, AMarkerIsDisarmedUnderTheNameThatFatWouldStore) {
    const std::pair<const char*, const char*> cases[] = {
        {"simbox/update/force", "simbox/update/noforce"},
        {"simbox/update/Force ", "simbox/update/noForce "},
        {"Simbox/Update/FORCE.UPDATE.", "Simbox/Update/noFORCE.UPDATE."},
        {"force.update", "noforce.update"},
        {"simbox/update/noforce", "simbox/update/noforce"},
        {"simbox/update/noforce.update", "simbox/update/noforce.update"},
        {"simbox/update/quorviforce", "simbox/update/quorviforce"},
    };
    for (const auto& [member, disarmed] : cases) {
        SCOPED_TRACE(member);
        EXPECT_EQ(model_folder::disarmed(member), disarmed);
    }
}

TEST(StickNames, APathBelowATopIsTakenAsItStands) {
    EXPECT_EQ(stick::below("/media/usb/", "/media/usb/backup/"), "backup");
    EXPECT_EQ(stick::below("/media/usb", "/media//usb/Backup/x"), "Backup/x");
    EXPECT_EQ(stick::below("/media/usb/", "/media/usb/"), "");
    EXPECT_EQ(stick::below("/media/usb/", "/media/usb2/backup/"), std::nullopt);
    EXPECT_EQ(stick::below("/media/usb/", "/media/hdd/backup/"), std::nullopt);
}

}  // namespace
