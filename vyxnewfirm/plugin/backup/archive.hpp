#pragma once

#include <functional>
#include <string>

/// The backup archive: all that survives the flash.
namespace firmware::archive {

/// Whether the file unpacks without a fault right up to the archiver's end mark. Holds little of it at a
/// time.
bool readsBackWhole(const std::string& path);

struct Job {
    std::function<std::string()> compose;  ///< the archiver's command line
    std::function<void(const std::string&)> run;
};

/// Keeps the present archive as ".old", unless it is damaged and the ".old" is whole, and lets `job` fill a
/// new, private file at `path`. Returns once that is whole, lacks no file and is on the device. Otherwise
/// throws, and leaves the previous archive under its own name but nothing of the new one.
void renew(const std::string& path, const Job& job);

/// The path of the archive `name` with a word such as "done" before its ending: the backup search passes it
/// by.
std::string retiredName(const std::string& folder, const std::string& name, const char* word);

}  // namespace firmware::archive
