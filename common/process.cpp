#include "common/process.hpp"

#include <fcntl.h>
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

Child::Child(const Command& command, Streams streams) {
    if (command.empty())
        throw std::invalid_argument("a command needs a program");

    Preparation preparation;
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
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (auto pause = 1ms; running(); pause = std::min(pause * 2, 16ms)) {
        if (std::chrono::steady_clock::now() >= deadline)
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

    std::vector<Child> children;
    files::Descriptor upstream;
    for (const auto& command : commands) {
        auto [reader, writer] = makePipe();
        children.emplace_back(command, Streams{.input = std::move(upstream), .output = std::move(writer)});
        upstream = std::move(reader);
    }
    // An earlier program that outlives the last one has no reader left, and is stopped with `children`.
    auto text = upstream.readAtMost(kMostOutput + 1).value_or("");
    if (text.size() <= kMostOutput)
        return {.text = std::move(text), .status = children.back().wait()};
    // Left to run, the command would print on: the reader is closed first, then all are stopped and reaped.
    text.resize(kMostOutput);
    return {.text = std::move(text)};
}

}  // namespace process
