#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "common/host/python.hpp"

namespace host {

/// A file system that the GUI's storage manager knows to be mounted.
class Partition {
public:
    /// The partitions that the host lists with a mount point, in its order. It lists one whose mount comes
    /// late with None there, and another plugin's stand-in may hold anything, or nothing, or raise.
    static std::vector<Partition> all() {
        std::vector<Partition> partitions;
        for (const auto partition :
             from("Components.Harddisk", "harddiskmanager").attr("getMountedPartitions")()) {
            if (auto listed = of(partition))
                partitions.push_back(std::move(*listed));
        }
        return partitions;
    }

    /// Those whose mount point is a folder, as that of a stick pulled without being unmounted no longer is.
    static std::vector<Partition> reachable() {
        auto partitions = all();
        std::erase_if(partitions, [](const Partition& partition) { return !partition.isReachable(); });
        return partitions;
    }

    /// The partition, if it has a mount point. Its facts are read once, here: what a stand-in lacks, or
    /// raises on, counts as missing.
    static std::optional<Partition> of(py::handle partition) {
        std::optional<std::string> folder;
        attempt([&] {
            if (const auto named = partition.attr("mountpoint"); py::isinstance<py::str>(named))
                folder = files::asFolder(textOf(named));
        });
        if (!folder || folder->empty())
            return std::nullopt;
        const auto fact = [&](const char* name, const char* missing) {
            return attemptOr(std::string(missing), [&] { return textOf(partition.attr(name)); });
        };
        return Partition(std::move(*folder), fact("device", "None"), fact("description", ""));
    }

    bool isReachable() const { return files::isFolder(mountPoint_); }
    const std::string& description() const { return description_; }
    /// As a folder: "/media/hdd/", whether the host gives that or, as /proc/mounts has it, "/media/hdd".
    const std::string& mountPoint() const { return mountPoint_; }
    /// False for network shares and mount points without a disk; and for the flash's root, whatever device
    /// the host names for it.
    bool hasDevice() const { return device_ != "None" && mountPoint() != "/"; }

private:
    Partition(std::string mountPoint, std::string device, std::string description)
        : mountPoint_(std::move(mountPoint)),
          device_(std::move(device)),
          description_(std::move(description)) {}

    std::string mountPoint_;
    std::string device_;  ///< "None" for none
    std::string description_;
};

}  // namespace host
