#pragma once

/// The files and folders that more than one piece of the firmware manager knows.
namespace firmware::places {

inline constexpr char kPlugin[] = "/usr/lib/enigma2/python/Plugins/Extensions/vyxNewFirms/";
inline constexpr char kSkins[] = "/usr/share/enigma2/";
inline constexpr char kHardDisk[] = "/media/hdd/";

/// The image's model line, with the model's number between brackets.
inline constexpr char kImageInfo[] = "/usr/bin/Quorvi.info";
/// Further paths to back up. Its presence also unlocks the staff's options.
inline constexpr char kExtraPaths[] = "/etc/QuorviNewFirms.xml";
/// The old image's plugins, one package a line. It travels in the backup.
inline constexpr char kPackageList[] = "/etc/plugins";
/// Makes a start count as the first run, and every listed package as not installed.
inline constexpr char kForceRestore[] = "/etc/forzar-quorvi.info";
/// Names the first file of an image that was not unpacked properly.
inline constexpr char kUnpackReport[] = "/tmp/vyxnewfirms_errzip.log";
/// Names the model folder that the image manager has armed since the box started. /tmp is in memory, so the
/// note is gone once the box has been flashed from the stick.
inline constexpr char kArmedThisStart[] = "/tmp/vyxnewfirms_armed";

/// On the backup device.
inline constexpr char kBackupFolder[] = "backup/";
/// The archive's name before it carried the box type.
inline constexpr char kOlderArchive[] = "quorvibackup.tar.gz";

/// In place of a mount point: the receiver has no storage device.
inline constexpr char kNoDevice[] = "/NA/NA/";
/// In place of a mount point: the device picker was left without a choice.
inline constexpr char kNoChoice[] = "Try device";

}  // namespace firmware::places
