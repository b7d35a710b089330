#pragma once

#include <string>
#include <vector>

#include "common/files.hpp"
#include "common/host/python.hpp"

namespace host {

/// A file system that the GUI's storage manager knows to be mounted.
class Partition {
public:
    explicit Partition(py::handle partition) : partition_(py::reinterpret_borrow<py::object>(partition)) {}

    static std::vector<Partition> all() {
        std::vector<Partition> partitions;
        for (const auto partition :
             from("Components.Harddisk", "harddiskmanager").attr("getMountedPartitions")())
            partitions.emplace_back(partition);
        return partitions;
    }

    std::string description() const { return textOf(partition_.attr("description")); }
    /// As a folder: "/media/hdd/", whether the host gives that or, as /proc/mounts has it, "/media/hdd".
    std::string mountPoint() const { return files::asFolder(textOf(partition_.attr("mountpoint"))); }
    /// False for network shares and mount points without a disk; and for the flash's root, whatever device
    /// the host names for it.
    bool hasDevice() const { return textOf(partition_.attr("device")) != "None" && mountPoint() != "/"; }

private:
    py::object partition_;
};

}  // namespace host
