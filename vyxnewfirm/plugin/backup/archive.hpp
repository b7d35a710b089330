#pragma once

#include <functional>
#include <string>

/// The backup archive: all that survives the flash.
namespace firmware::archive {

/// Whether the file unpacks without a fault right up to the archiver's end mark. Holds little of it at a
/// time. A link is no archive: the backup folder may be on the stick, which is outside input.
bool readsBackWhole(const std::string& path);

struct Job {
    std::function<std::string(const std::string& archive)> compose;  ///< the archiver's command line
    std::function<void(const std::string&)> run;
};

/// Lets `job` fill a new, private file beside `path`. A damaged archive first gives its name to a whole
/// ".old". Once the new file is whole, lacks no file and is on the device, the present archive becomes ".old"
/// and the new one takes its name. Otherwise throws, and leaves the present archive where it is. At every
/// moment `path` holds a whole archive, once there has been one.
void renew(const std::string& path, const Job& job);

/// The path of the archive `name` with a word such as "done" before its ending: the backup search passes it
/// by.
std::string retiredName(const std::string& folder, const std::string& name, const char* word);

}  // namespace firmware::archive
