#include "image/stick.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "common/text.hpp"

namespace firmware::stick {

bool holds(const std::string& top, std::string_view path) {
    struct stat facts {};
    if (top.empty() || ::stat(top.c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode))
        return false;
    const auto device = facts.st_dev;

    auto reached = top.ends_with('/') ? top : top + "/";
    for (const auto part : text::split(path, "/")) {
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            return false;
        reached.append(part);
        if (::lstat(reached.c_str(), &facts) != 0)
            return errno == ENOENT;  // nothing further down exists yet
        if (S_ISLNK(facts.st_mode) || facts.st_dev != device)
            return false;
        reached.push_back('/');
    }
    return true;
}

std::vector<std::string> notYetThere(const std::string& top, const std::vector<std::string>& paths) {
    const auto prefix = top.ends_with('/') ? top : top + "/";
    std::vector<std::string> missing;
    for (const auto& path : paths) {
        std::string reached;
        for (const auto part : text::split(path, "/")) {
            if (part.empty() || part == ".")
                continue;
            reached.append(reached.empty() ? "" : "/").append(part);
            struct stat facts {};
            if (::lstat((prefix + reached).c_str(), &facts) != 0) {
                if (errno == ENOENT && std::ranges::find(missing, reached) == missing.end())
                    missing.push_back(reached);
                break;
            }
        }
    }
    return missing;
}

}  // namespace firmware::stick
