#include "backup/census.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "failure.hpp"

namespace firmware::backup {
namespace {

/// Most of the listed paths are on no one receiver, and running programs remove files at any moment.
void requireAbsence(int error, const std::string& path) {
    if (error != ENOENT && error != ENOTDIR && error != ENAMETOOLONG && error != ELOOP)
        throw std::system_error(error, std::generic_category(), path);
}

/// Some archivers put zeros in place of what they can't read, so it is not enough that the file opens.
std::uint64_t countFile(const std::string& path, std::int64_t size) {
    const auto file = files::openForReading(path);
    if (!file) {
        requireAbsence(errno, path);
        return 0;
    }
    std::array<char, 32768> buffer;
    for (ssize_t count = 1; size > 0 && count > 0; size -= count) {
        count = TEMP_FAILURE_RETRY(::read(file.number(), buffer.data(), buffer.size()));
        if (count < 0)
            throwErrno(path);
    }
    return 1;
}

std::uint64_t countFrom(const std::string& path, const struct stat& archive) {
    struct stat facts {};
    if (::lstat(path.c_str(), &facts) != 0) {
        requireAbsence(errno, path);
        return 0;
    }
    if (facts.st_dev == archive.st_dev && facts.st_ino == archive.st_ino)
        return 0;
    if (S_ISREG(facts.st_mode))
        return countFile(path, facts.st_size);
    if (!S_ISDIR(facts.st_mode))
        return S_ISLNK(facts.st_mode) ? 1 : 0;

    std::uint64_t count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(path, error), end; entry != end; entry.increment(error))
        count += countFrom(entry->path(), archive);
    if (error)
        requireAbsence(error.value(), path);
    return count;
}

}  // namespace

std::uint64_t census(const std::vector<std::string>& paths, const std::string& archive) {
    struct stat facts {};
    if (::stat(archive.c_str(), &facts) != 0)
        throwErrno(archive);

    std::uint64_t count = 0;
    // The archiver takes a link to a folder as a link, even when it is named with a final "/".
    for (const auto& path : paths)
        count += countFrom(std::string(text::trimRight(path, "/")), facts);
    return count;
}

}  // namespace firmware::backup
