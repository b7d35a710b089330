#pragma once

#include <string>
#include <vector>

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
    std::string mountPoint() const { return textOf(partition_.attr("mountpoint")); }
    /// False for the flash and for network shares.
    bool hasDevice() const { return textOf(partition_.attr("device")) != "None"; }

private:
    py::object partition_;
};

}  // namespace host
