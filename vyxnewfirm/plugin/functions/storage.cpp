// The choice of the backup device and of the stick.

#include <algorithm>

#include "common/host/partitions.hpp"
#include "failure.hpp"
#include "functions/functions.hpp"
#include "media.hpp"
#include "names.hpp"
#include "places.hpp"

namespace firmware {
namespace {

// In place of a mount point when no partition has a device.
constexpr char kNoHardDisk[] = "net";
constexpr char kOnlyShare[] = "nothing";

void chkDevices() {
    auto partitions = host::Partition::reachable();
    const bool hardDisk = files::exists(places::kHardDisk) &&
                          std::ranges::count(partitions, places::kHardDisk, &host::Partition::mountPoint) > 0;
    std::erase_if(partitions, [](const host::Partition& partition) { return !partition.hasDevice(); });

    plugin::net = !hardDisk;
    plugin::mont = static_cast<int>(partitions.size());
    if (partitions.size() > 1)
        plugin::selectdevice = true;
    if (partitions.empty())
        plugin::useDevice(hardDisk ? kOnlyShare : kNoHardDisk);
    else
        plugin::useDevice(partitions.front().mountPoint());
}

bool getRutaBk() {
    plugin::chkDevices();
    if (*plugin::mediapath != kNoHardDisk && *plugin::mediapath != kOnlyShare)
        return true;
    plugin::mediapath = places::kNoDevice;
    plugin::backuppath = *plugin::mediapath + "NA/";
    return false;
}

bool getRutaRes() {
    plugin::getRutaBk();
    const auto device = media::findBackup(plugin::mediapath, plugin::backupfile);
    if (device)
        plugin::useDevice(*device);
    return device.has_value();
}

py::object Freespace(const std::string& dev) {
    if (!files::exists(dev))
        return py::int_(0);
    const auto space = files::space(dev);
    if (!space)
        throwErrno(dev);
    return py::float_(static_cast<double>(space->available) / 1024);
}

}  // namespace

void plugin::useDevice(const std::string& device) {
    // A caller may name a mount point without its final "/"; the texts in place of one don't begin with "/".
    mediapath = device.starts_with('/') ? files::asFolder(device) : device;
    backuppath = *mediapath + places::kBackupFolder;
}

void defineStorageFunctions(host::Module& module) {
    module.def("chkDevices", chkDevices)
        .def("getRutaBk", getRutaBk)
        .def("getRutaRes", getRutaRes)
        .def("SearchUSBcanidate", media::findStick)
        .def("Freespace", Freespace, "dev"_a);
}

}  // namespace firmware
