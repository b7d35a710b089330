#include "restore/unpacking.hpp"

#include <filesystem>

#include "backup/archive.hpp"
#include "common/translation.hpp"
#include "shell/tools.hpp"

namespace firmware::unpacking {

std::optional<std::string> overRoot(const std::string& path) {
    if (!archive::readsBackWhole(path))
        return _("ERROR restoring. The backup file is missing or damaged");
    // The archive is retired next, so a power cut must no longer be able to take the files back.
    if (shell::failureOf({"tar", "-xvzf", path, "-C", "/"}) || !files::flushDevice("/"))
        return _("ERROR restoring. The backup file could not be unpacked");
    return std::nullopt;
}

files::Outcome retire(const std::string& path, const std::string& retiredPath) {
    // A link that brought a retired archive back into use must not take the place of its own target.
    std::error_code ignored;
    if (std::filesystem::is_symlink(path, ignored) && std::filesystem::equivalent(path, retiredPath, ignored))
        return files::remove(path);
    return files::rename(path, retiredPath);
}

}  // namespace firmware::unpacking
