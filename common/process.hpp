#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.hpp"

/// Other programs. They inherit none of the GUI's descriptors (it holds the tuners open) and are always
/// reaped. Whatever starts one throws std::system_error when it can't be started.
namespace process {

/// A program, looked up along the PATH, and its arguments.
using Command = std::vector<std::string>;

/// The command that hands `line` to the system shell.
Command shell(std::string line);
/// `word` as one argument of a shell command line, whatever it holds.
std::string quote(std::string_view word);

/// Where a child's standard streams lead. One that is not set is shared with the GUI.
struct Streams {
    files::Descriptor input;
    files::Descriptor output;
    files::Descriptor errors;
};

struct Pipe {
    files::Descriptor reader;
    files::Descriptor writer;
};

Pipe makePipe();

/// The status of a child that a signal ended, or whose end was collected by someone else.
inline constexpr int kNoStatus = -1;

/// The process group that a child joins: the GUI's, unless it leads a new one or joins another child's.
struct Group {
    static constexpr pid_t kNew = 0;
    std::optional<pid_t> id;
};

/// A running program. One that still runs when its owner lets go of it is stopped.
class Child {
public:
    explicit Child(const Command& command, Streams streams = {}, Group group = {});
    Child(Child&& other) noexcept;
    Child& operator=(Child&& other) noexcept;
    ~Child() { stop(); }

    /// Reaps the child if it has ended.
    bool running();
    /// The exit status.
    int wait();
    /// The exit status, or nothing when the child still runs after `limit`.
    std::optional<int> waitFor(std::chrono::milliseconds limit);
    void stop() noexcept;
    /// 0 once it is reaped.
    pid_t id() const { return pid_; }

private:
    void reap(int options) noexcept;

    pid_t pid_ = 0;  ///< 0 once reaped: the number may be another process's by then
    int status_ = kNoStatus;
};

/// Runs `command` to its end and returns its exit status.
int run(const Command& command, Streams streams = {});

struct Output {
    std::string text;
    int status = kNoStatus;
    bool cut = false;  ///< the command would have printed more, had it not been stopped
};

/// More than any screen can show. A command that prints more, such as `cat` of a link to a device, is
/// stopped there and its output cut, with kNoStatus.
inline constexpr std::size_t kMostOutput = 1 << 20;
/// Longer than any of the image's tools needs to answer: the slowest, a ping of three requests that get no
/// answer, ends after 6 s. A command that takes longer, such as one that waits for a FIFO or leaves a child
/// behind that holds its output, is stopped there just as one that prints too much.
inline constexpr std::chrono::seconds kMostTime{8};

/// Runs `command` and returns its standard output, up to kMostOutput bytes and kMostTime.
Output capture(const Command& command);
/// Runs `commands` side by side, each reading what the one before writes, and returns the last one's output,
/// up to kMostOutput bytes and kMostTime. A pipeline that is cut is stopped with every process that it has
/// started meanwhile, all of them being of one process group.
Output capturePipeline(const std::vector<Command>& commands);

}  // namespace process
