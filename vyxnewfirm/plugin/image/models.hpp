#pragma once

#include <string>
#include <string_view>

/// The table of receiver models, "configbox.conf"; docs/configbox.md describes it.
namespace firmware::models {

/// Each is empty when the table doesn't say.
struct Model {
    std::string folder;       ///< on the stick
    std::string instruction;  ///< how to start the flashing, translated
};

Model find(std::string_view table, std::string_view number);

}  // namespace firmware::models
