// Preloaded into the simulated receiver's process: stands in for a power cut at any change that this process
// makes to the disks. Armed for the n-th such change, it runs a command (which copies the disks aside) just
// before that change happens, and lets everything go on; the test then boots the receiver from the copy.
//
// A change is a call that creates, truncates, writes, renames, links or removes something under /media or
// /etc. Nothing else is counted, so that every count is a state of the disks worth cutting at.

#undef _FILE_OFFSET_BITS  // the wrappers below take each of libc's names as it is declared
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

extern "C" char** environ;

#define QUORVI_EXPORT __attribute__((visibility("default")))

namespace {

constexpr const char* kWatched[] = {"/media/", "/etc/"};

long countdown = 0;             ///< changes still to come before the cut; 0 while disarmed
long counted = 0;               ///< changes seen since the last arming
bool fired = false;             ///< the cut has happened
char* const* freeze = nullptr;  ///< the command that copies the disks aside, as an argument list

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool watched(const char* path) {
    for (const char* prefix : kWatched) {
        if (std::strncmp(path, prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

/// Whether `path` lies on a watched disk: when it is absolute, by its text; else by the folder that it is
/// relative to, the descriptor `folder` or the working folder. Without a path, whether the descriptor
/// `folder` does.
bool watchedAt(int folder, const char* path) {
    if (path != nullptr && path[0] == '/')
        return watched(path);
    char place[4096];
    if (folder == AT_FDCWD) {
        if (getcwd(place, sizeof place - 1) == nullptr)
            return false;
    } else {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", folder);
        const auto length = readlink(link, place, sizeof place - 2);
        if (length <= 0)
            return false;
        place[length] = '\0';
    }
    std::strcat(place, "/");
    return watched(place);
}

bool watchedFile(int file) {
    struct stat facts {};
    return fstat(file, &facts) == 0 && S_ISREG(facts.st_mode) && watchedAt(file, nullptr);
}

/// Called before each call that may change a disk, with a test of whether it does: freezes the disks when the
/// change is the one armed for. Disarmed, it costs one comparison.
template <typename Test>
void change(Test&& relevant) {
    if (countdown <= 0 || !relevant())
        return;
    ++counted;
    if (--countdown > 0)
        return;
    fired = true;
    const int saved = errno;
    pid_t child = 0;
    if (posix_spawn(&child, freeze[0], nullptr, nullptr, freeze, environ) == 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    errno = saved;
}

/// A name of libc's, as a template argument.
template <std::size_t N>
struct Name {
    constexpr Name(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N]{};
};

/// Calls libc's function `name` with `arguments`, once `change` has seen whether the call changes a disk.
template <Name name, typename Result, typename Test, typename... Arguments>
Result pass(Test&& relevant, Arguments... arguments) {
    change(relevant);
    static const auto real = next<Result (*)(Arguments...)>(name.text);
    return real(arguments...);
}

bool changes(int flags) {
    return (flags & (O_CREAT | O_TRUNC)) != 0;
}

mode_t modeOf(int flags, va_list& rest) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(rest, int)) : 0;
}

}  // namespace

extern "C" {

/// Arms the cut for the n-th change from now on, which `command` (a null-ended argument list, kept by the
/// caller) freezes; 0 disarms. Returns the changes counted since the last arming.
QUORVI_EXPORT long quorvi_cut_arm(long nth, char* const* command) {
    const long seen = counted;
    countdown = nth;
    counted = 0;
    fired = false;
    freeze = command;
    return seen;
}

QUORVI_EXPORT int quorvi_cut_fired() {
    return fired ? 1 : 0;
}

QUORVI_EXPORT int openat(int folder, const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = modeOf(flags, rest);
    va_end(rest);
    change([&] { return changes(flags) && watchedAt(folder, path); });
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    return real(folder, path, flags, mode);
}

QUORVI_EXPORT int open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = modeOf(flags, rest);
    va_end(rest);
    return openat(AT_FDCWD, path, flags, mode);
}

QUORVI_EXPORT int creat(const char* path, mode_t mode) {
    return pass<"creat", int>([&] { return watchedAt(AT_FDCWD, path); }, path, mode);
}

QUORVI_EXPORT ssize_t write(int file, const void* bytes, size_t count) {
    return pass<"write", ssize_t>([&] { return watchedFile(file); }, file, bytes, count);
}

QUORVI_EXPORT ssize_t pwrite(int file, const void* bytes, size_t count, off_t offset) {
    return pass<"pwrite", ssize_t>([&] { return watchedFile(file); }, file, bytes, count, offset);
}

QUORVI_EXPORT ssize_t writev(int file, const struct iovec* pieces, int count) {
    return pass<"writev", ssize_t>([&] { return watchedFile(file); }, file, pieces, count);
}

QUORVI_EXPORT int ftruncate(int file, off_t length) {
    return pass<"ftruncate", int>([&] { return watchedFile(file); }, file, length);
}

QUORVI_EXPORT int truncate(const char* path, off_t length) {
    return pass<"truncate", int>([&] { return watchedAt(AT_FDCWD, path); }, path, length);
}

QUORVI_EXPORT ssize_t sendfile(int to, int from, off_t* offset, size_t count) {
    return pass<"sendfile", ssize_t>([&] { return watchedFile(to); }, to, from, offset, count);
}

QUORVI_EXPORT ssize_t copy_file_range(int from, off64_t* from_offset, int to, off64_t* to_offset,
                                      size_t count, unsigned flags) {
    change([&] { return watchedFile(to); });
    static const auto real =
        next<ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned)>("copy_file_range");
    return real(from, from_offset, to, to_offset, count, flags);
}

QUORVI_EXPORT int rename(const char* from, const char* to) {
    return pass<"rename", int>([&] { return watchedAt(AT_FDCWD, from) || watchedAt(AT_FDCWD, to); }, from,
                               to);
}

QUORVI_EXPORT int renameat(int from_folder, const char* from, int to_folder, const char* to) {
    return pass<"renameat", int>([&] { return watchedAt(from_folder, from) || watchedAt(to_folder, to); },
                                 from_folder, from, to_folder, to);
}

QUORVI_EXPORT int renameat2(int from_folder, const char* from, int to_folder, const char* to,
                            unsigned flags) {
    return pass<"renameat2", int>([&] { return watchedAt(from_folder, from) || watchedAt(to_folder, to); },
                                  from_folder, from, to_folder, to, flags);
}

QUORVI_EXPORT int link(const char* from, const char* to) {
    return pass<"link", int>([&] { return watchedAt(AT_FDCWD, to); }, from, to);
}

QUORVI_EXPORT int linkat(int from_folder, const char* from, int to_folder, const char* to, int flags) {
    return pass<"linkat", int>([&] { return watchedAt(to_folder, to); }, from_folder, from, to_folder, to,
                               flags);
}

QUORVI_EXPORT int symlink(const char* target, const char* path) {
    return pass<"symlink", int>([&] { return watchedAt(AT_FDCWD, path); }, target, path);
}

QUORVI_EXPORT int symlinkat(const char* target, int folder, const char* path) {
    return pass<"symlinkat", int>([&] { return watchedAt(folder, path); }, target, folder, path);
}

QUORVI_EXPORT int unlink(const char* path) {
    return pass<"unlink", int>([&] { return watchedAt(AT_FDCWD, path); }, path);
}

QUORVI_EXPORT int unlinkat(int folder, const char* path, int flags) {
    return pass<"unlinkat", int>([&] { return watchedAt(folder, path); }, folder, path, flags);
}

QUORVI_EXPORT int rmdir(const char* path) {
    return pass<"rmdir", int>([&] { return watchedAt(AT_FDCWD, path); }, path);
}

QUORVI_EXPORT int mkdir(const char* path, mode_t mode) {
    return pass<"mkdir", int>([&] { return watchedAt(AT_FDCWD, path); }, path, mode);
}

QUORVI_EXPORT int mkdirat(int folder, const char* path, mode_t mode) {
    return pass<"mkdirat", int>([&] { return watchedAt(folder, path); }, folder, path, mode);
}

QUORVI_EXPORT int chmod(const char* path, mode_t mode) {
    return pass<"chmod", int>([&] { return watchedAt(AT_FDCWD, path); }, path, mode);
}

QUORVI_EXPORT int fchmodat(int folder, const char* path, mode_t mode, int flags) {
    return pass<"fchmodat", int>([&] { return watchedAt(folder, path); }, folder, path, mode, flags);
}

QUORVI_EXPORT int fchmod(int file, mode_t mode) {
    return pass<"fchmod", int>([&] { return watchedFile(file); }, file, mode);
}

// The interpreter and the modules call the 64-bit names, which on a 64-bit machine are the same calls.
QUORVI_EXPORT int open64(const char* path, int flags, ...) __attribute__((alias("open")));
QUORVI_EXPORT int openat64(int folder, const char* path, int flags, ...) __attribute__((alias("openat")));
QUORVI_EXPORT ssize_t pwrite64(int file, const void* bytes, size_t count, off64_t offset)
    __attribute__((alias("pwrite")));
QUORVI_EXPORT int ftruncate64(int file, off64_t length) __attribute__((alias("ftruncate")));
QUORVI_EXPORT int truncate64(const char* path, off64_t length) __attribute__((alias("truncate")));
QUORVI_EXPORT ssize_t sendfile64(int to, int from, off64_t* offset, size_t count)
    __attribute__((alias("sendfile")));

}  // extern "C"
