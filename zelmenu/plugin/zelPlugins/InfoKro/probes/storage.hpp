#pragma once

#include <string>
#include <vector>

#include "probes/info_row.hpp"

namespace panel {

struct Volume {
    std::string description;
    std::string mountPoint;  ///< as a folder, "/media/hdd/"
};

/// A row for each volume that is still there. Of several with one description only the first counts.
std::vector<InfoRow> storageRows(const std::vector<Volume>& volumes);

}  // namespace panel
