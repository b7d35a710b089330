#include "image/stick.hpp"

#include <sys/stat.h>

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

}  // namespace firmware::stick
