#pragma once

#include <string>
#include <vector>

#include "common/host/python.hpp"

namespace host {

/// A file system that the GUI's storage manager knows to be mounted.
class Mount {
public:
    explicit Mount(py::handle partition) : partition_(py::reinterpret_borrow<py::object>(partition)) {}

    static std::vector<Mount> all() {
        std::vector<Mount> mounts;
        for (const auto partition :
             from("Components.Harddisk", "harddiskmanager").attr("getMountedPartitions")())
            mounts.emplace_back(partition);
        return mounts;
    }

    std::string description() const { return textOf(partition_.attr("description")); }
    std::string mountPoint() const { return textOf(partition_.attr("mountpoint")); }

private:
    py::object partition_;
};

}  // namespace host
