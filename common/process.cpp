#include "common/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "common/text.hpp"

namespace process {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

void check(int error, const std::string& what) {
    if (error != 0)
        throw std::system_error(error, std::generic_category(), what);
}

/// What posix_spawn does between the fork and the exec.
class Preparation {
public:
    Preparation() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);

        // The interpreter ignores SIGPIPE, without which the head of a pipeline would never end.
        sigset_t signals;
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&attributes_, &signals);
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes_, &signals);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;
    ~Preparation() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }

    void join(Group group) {
        if (!group.id)
            return;
        check(posix_spawnattr_setpgroup(&attributes_, *group.id), "setpgroup");
        short flags = 0;
        check(posix_spawnattr_getflags(&attributes_, &flags), "getflags");
        check(posix_spawnattr_setflags(&attributes_, static_cast<short>(flags | POSIX_SPAWN_SETPGROUP)),
              "setflags");
    }

    void redirect(int stream, const files::Descriptor& to) {
        if (to)
            check(posix_spawn_file_actions_adddup2(&actions_, to.number(), stream), "dup2");
    }

    pid_t spawn(const Command& command) {
        check(posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1), "closefrom");

        std::vector<char*> arguments;
        for (const auto& word : command)
            arguments.push_back(const_cast<char*>(word.c_str()));
        arguments.push_back(nullptr);

        pid_t pid = 0;
        check(posix_spawnp(&pid, arguments[0], &actions_, &attributes_, arguments.data(), environ),
              command[0]);
        return pid;
    }

private:
    posix_spawn_file_actions_t actions_{};
    posix_spawnattr_t attributes_{};
};

std::chrono::milliseconds left(Clock::time_point deadline) {
    return std::max(0ms, std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()));
}

struct Received {
    std::string bytes;
    bool ended = false;  ///< the writers have closed the pipe
};

/// What `pipe` yields up to its end, `limit` bytes or `deadline`, whichever comes first.
Received receive(const files::Descriptor& pipe, std::size_t limit, Clock::time_point deadline) {
    Received received;
    std::array<char, 16384> block;
    while (received.bytes.size() < limit) {
        pollfd ready{.fd = pipe.number(), .events = POLLIN, .revents = 0};
        const int count = ::poll(&ready, 1, static_cast<int>(left(deadline).count()));
        if (count < 0 && errno == EINTR)
            continue;
        if (count == 0)
            break;
        const auto wanted = std::min(block.size(), limit - received.bytes.size());
        const auto read = count < 0 ? -1 : TEMP_FAILURE_RETRY(::read(pipe.number(), block.data(), wanted));
        if (read <= 0) {  // a pipe that fails is no output known whole: it counts as cut
            received.ended = read == 0;
            break;
        }
        received.bytes.append(block.data(), read);
    }
    return received;
}

}  // namespace

Pipe makePipe() {
    std::array<int, 2> ends{};
    check(::pipe2(ends.data(), O_CLOEXEC) == 0 ? 0 : errno, "pipe");
    return {files::Descriptor(ends[0]), files::Descriptor(ends[1])};
}

Command shell(std::string line) {
    return {"/bin/sh", "-c", std::move(line)};
}

std::string quote(std::string_view word) {
    constexpr std::string_view kHarmless =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_@%+=:,./-";
    if (!word.empty() && word.find_first_not_of(kHarmless) == std::string_view::npos)
        return std::string(word);
    return "'" + text::replaceAll(word, "'", R"('"'"')") + "'";
}

Child::Child(const Command& command, Streams streams, Group group) {
    if (command.empty())
        throw std::invalid_argument("a command needs a program");

    Preparation preparation;
    preparation.join(group);
    preparation.redirect(STDIN_FILENO, streams.input);
    preparation.redirect(STDOUT_FILENO, streams.output);
    preparation.redirect(STDERR_FILENO, streams.errors);
    pid_ = preparation.spawn(command);
    streams = {};  // the child's alone now, so that a pipe's reader sees its end
}

Child::Child(Child&& other) noexcept : pid_(std::exchange(other.pid_, 0)), status_(other.status_) {}

Child& Child::operator=(Child&& other) noexcept {
    if (this != &other) {
        stop();
        pid_ = std::exchange(other.pid_, 0);
        status_ = other.status_;
    }
    return *this;
}

bool Child::running() {
    reap(WNOHANG);
    return pid_ != 0;
}

int Child::wait() {
    reap(0);
    return status_;
}

std::optional<int> Child::waitFor(std::chrono::milliseconds limit) {
    // Polled: receivers' kernels are too old for process descriptors, and SIGCHLD belongs to the GUI.
    const auto deadline = Clock::now() + limit;
    // Most children are done within the first pause.
    for (std::chrono::microseconds pause = 100us; running(); pause = std::min(pause * 2, 16000us)) {
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(pause);
    }
    return status_;
}

void Child::stop() noexcept {
    if (running()) {
        ::kill(pid_, SIGKILL);
        reap(0);
    }
}

void Child::reap(int options) noexcept {
    if (pid_ == 0)
        return;
    int state = 0;
    const auto ended = TEMP_FAILURE_RETRY(::waitpid(pid_, &state, options));
    if (ended == 0)
        return;
    status_ = ended > 0 && WIFEXITED(state) ? WEXITSTATUS(state) : kNoStatus;
    pid_ = 0;
}

int run(const Command& command, Streams streams) {
    return Child(command, std::move(streams)).wait();
}

Output capture(const Command& command) {
    return capturePipeline({command});
}

Output capturePipeline(const std::vector<Command>& commands) {
    if (commands.empty())
        return {};

    const auto deadline = Clock::now() + kMostTime;
    std::vector<Child> children;
    pid_t group = Group::kNew;  // the first program's number, once it runs
    files::Descriptor upstream;
    for (const auto& command : commands) {
        auto [reader, writer] = makePipe();
        children.emplace_back(command, Streams{.input = std::move(upstream), .output = std::move(writer)},
                              Group{group});
        group = children.front().id();
        upstream = std::move(reader);
    }
    auto [text, ended] = receive(upstream, kMostOutput + 1, deadline);
    const bool whole = ended && text.size() <= kMostOutput;
    // An earlier program that outlives the last one has no reader left, and is stopped with `children`.
    const auto status = whole ? children.back().waitFor(left(deadline)) : std::nullopt;
    if (status)
        return {.text = std::move(text), .status = *status};

    // Left to run, the command would print on, or hold the GUI. The reader is closed first; then the
    // programs are stopped with all that they have started, and reaped with `children`.
    upstream.close();
    if (group > 0)  // as kill(0) would stop the GUI's own group
        ::kill(-group, SIGKILL);
    text.resize(std::min(text.size(), kMostOutput));
    return {.text = std::move(text), .cut = !whole};
}

}  // namespace process
