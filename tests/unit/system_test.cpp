#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <functional>
#include <string>
#include <thread>

#include "common/files.hpp"
#include "common/process.hpp"
#include "common/xml.hpp"

namespace {

using namespace std::chrono_literals;

bool hasChildren() {
    return ::waitpid(-1, nullptr, WNOHANG) != -1;
}

TEST(Files, ReplaceKeepsTheModeAndOnAFullDiskTheOldBytes) {
    ASSERT_EQ(::mount("tmpfs", "/media/usb", "tmpfs", 0, "size=16k"), 0);
    const std::string path = "/media/usb/settings";
    ASSERT_TRUE(files::write(path, "first"));
    ::chmod(path.c_str(), 0640);

    EXPECT_TRUE(files::replace(path, "second", files::Links::Refuse));
    EXPECT_EQ(files::replace(path, std::string(20000, 'x'), files::Links::Refuse).error(),
              std::errc::no_space_on_device);

    struct stat facts {};
    ::stat(path.c_str(), &facts);
    EXPECT_EQ(facts.st_mode & ALLPERMS, 0640U);
    EXPECT_EQ(files::read(path, files::kFewLines), "second");
    EXPECT_EQ(files::list("/media/usb"), std::vector<std::string>{"settings"});
}

TEST(Files, ReplaceFollowsALinkOnlyWhenAsked) {
    const std::string target = "/tmp/target";
    const std::string path = "/tmp/link";
    for (const auto* name : {"/tmp/target", "/tmp/link", "/tmp/link.new", "/tmp/elsewhere"})
        ::unlink(name);
    ASSERT_TRUE(files::write(target, "root's own"));
    ::chmod(target.c_str(), 0600);
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    ASSERT_EQ(::symlink("/tmp/elsewhere", "/tmp/link.new"), 0);  // where the next file is written first

    EXPECT_TRUE(files::replace(path, "new", files::Links::Refuse));
    struct stat facts {};
    ASSERT_EQ(::lstat(path.c_str(), &facts), 0);
    EXPECT_TRUE(S_ISREG(facts.st_mode));
    EXPECT_EQ(files::read(path, files::kFewLines), "new");
    EXPECT_EQ(files::read(target, files::kFewLines), "root's own");
    EXPECT_FALSE(files::exists("/tmp/elsewhere"));

    ::unlink(path.c_str());
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    EXPECT_TRUE(files::replace(path, "through the link", files::Links::Follow));
    ASSERT_EQ(::lstat(path.c_str(), &facts), 0);
    EXPECT_TRUE(S_ISLNK(facts.st_mode));
    EXPECT_EQ(files::read(target, files::kFewLines), "through the link");
}

TEST(Files, AWriteThatRefusesLinksNeverReachesAFileThroughItsOtherName) {
    const std::string path = "/tmp/named";
    const std::string other = "/tmp/other-name";
    const auto written = [&](const std::function<files::Outcome()>& write) {
        for (const auto& name : {path, other, path + ".new"})
            ::unlink(name.c_str());
        files::write(path, "mine\n");
        ::chmod(path.c_str(), 0640);
        ::link(path.c_str(), other.c_str());
        const bool done = static_cast<bool>(write());
        struct stat facts {};
        ::stat(other.c_str(), &facts);
        EXPECT_EQ(files::read(other, files::kFewLines), "mine\n");
        EXPECT_EQ(facts.st_nlink, 1U);
        return done ? files::read(path, files::kFewLines).value_or("unreadable") : "refused";
    };
    EXPECT_EQ(written([&] { return files::write(path, "new\n", files::Links::Refuse); }), "new\n");
    EXPECT_EQ(written([&] { return files::append(path, "more\n", files::Links::Refuse); }), "mine\nmore\n");
    EXPECT_EQ(written([&] { return files::appendOrRecreate(path, "more\n"); }), "mine\nmore\n");

    // The copy keeps the mode.
    written([&] { return files::append(path, "", files::Links::Refuse); });
    struct stat facts {};
    ::stat(path.c_str(), &facts);
    EXPECT_EQ(facts.st_mode & ALLPERMS, 0640U);

    // A file too long to be copied is not appended to, or replaced by a new one.
    const std::string longest(files::kDocument + 1, 'x');
    files::write(path, longest);
    ::unlink(other.c_str());
    ::link(path.c_str(), other.c_str());
    EXPECT_EQ(files::append(path, "more\n", files::Links::Refuse).error(), std::errc::too_many_links);
    EXPECT_TRUE(files::appendOrRecreate(path, "more\n"));
    EXPECT_EQ(files::read(path, files::kFewLines), "more\n");
    EXPECT_EQ(files::read(other, files::kSettings), longest);
}

/// Whether reading `path` fails, in a child process that a freeze or a run on the memory would end.
bool isRefused(const std::string& path) {
    const auto child = ::fork();
    if (child == 0) {
        ::alarm(5);
        ::_exit(files::read(path, files::kFewLines) || errno != EINVAL ? 1 : 0);
    }
    int state = 0;
    ::waitpid(child, &state, 0);
    return WIFEXITED(state) && WEXITSTATUS(state) == 0;
}

TEST(Files, ReadTakesOnlyRegularFilesWithinTheirBound) {
    ::unlink("/tmp/fifo");
    ::unlink("/tmp/device");
    ASSERT_EQ(::mkfifo("/tmp/fifo", 0600), 0);
    ASSERT_EQ(::symlink("/dev/null", "/tmp/device"), 0);
    for (const char* path : {"/tmp/fifo", "/tmp/device", "/tmp"})
        EXPECT_TRUE(isRefused(path)) << path;

    const std::string path = "/tmp/bounded";
    ASSERT_TRUE(files::write(path, std::string(40000, 'x')));
    EXPECT_EQ(files::read(path, 40000).value_or("").size(), 40000U);
    EXPECT_EQ(files::read(path, 39999), std::nullopt);
    EXPECT_EQ(errno, EFBIG);

    // The kernel's files tell no size, yet are read to their end, and within the bound too.
    const auto status = files::read("/proc/self/status", files::kFewLines).value_or("");
    EXPECT_TRUE(status.ends_with("\n"));
    EXPECT_EQ(files::read("/proc/self/status", status.size() / 2), std::nullopt);
}

TEST(Files, AFlushNeverWaitsForTheOtherEndOfAFifo) {
    ::unlink("/tmp/fifo");
    ASSERT_EQ(::mkfifo("/tmp/fifo", 0600), 0);
    const auto child = ::fork();
    if (child == 0) {
        ::alarm(5);
        ::_exit(files::flush("/tmp/fifo") ? 1 : 0);  // a FIFO holds nothing to flush
    }
    int state = 0;
    ::waitpid(child, &state, 0);
    EXPECT_TRUE(WIFEXITED(state) && WEXITSTATUS(state) == 0);
    EXPECT_TRUE(files::flush("/tmp") && files::flushDevice("/tmp"));
}

TEST(Process, QuotedWordsReachTheProgramUnchanged) {
    const std::string word = "it's $(a) \"b\"; c\n\xff*";
    EXPECT_EQ(process::capture(process::shell("printf %s " + process::quote(word))).text, word);
}

TEST(Process, ChildrenInheritNoDescriptorsAndNoIgnoredSignals) {
    const files::Descriptor tuner(::fcntl(STDERR_FILENO, F_DUPFD, 50));
    EXPECT_NE(process::run({"test", "-e", "/proc/self/fd/50"}), 0);

    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(process::run(process::shell("kill -PIPE $$")), process::kNoStatus);
    std::signal(SIGPIPE, previous);
}

TEST(Process, OutputBeyondTheBoundIsCutAndItsCommandEnded) {
    const auto cut = process::capturePipeline({{"head", "-c", "8388608", "/dev/zero"}, {"cat"}});
    EXPECT_EQ(cut.text, std::string(process::kMostOutput, '\0'));
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(cut.status, process::kNoStatus);
    EXPECT_FALSE(hasChildren());

    const auto exact = process::capture({"head", "-c", std::to_string(process::kMostOutput), "/dev/zero"});
    EXPECT_EQ(exact.text.size(), process::kMostOutput);
    EXPECT_FALSE(exact.cut);
    EXPECT_EQ(exact.status, 0);
}

TEST(Process, ACommandThatOutlivesTheBoundIsStoppedWithAllThatItStarted) {
    const auto started = std::chrono::steady_clock::now();
    // The shell ends at once, but leaves a child that holds the pipe.
    const auto cut =
        process::capturePipeline({process::shell("echo one; sleep 60 & echo $! >/tmp/left"), {"cat"}});
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(cut.text, "one\n");
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(cut.status, process::kNoStatus);
    EXPECT_GE(took, process::kMostTime);
    EXPECT_LT(took, process::kMostTime + 2s);
    EXPECT_FALSE(hasChildren());

    const auto left = std::stoi(files::read("/tmp/left", files::kFewLines).value_or("0"));
    ASSERT_GT(left, 0);
    const auto gone = [left] {
        const auto state = files::read("/proc/" + std::to_string(left) + "/stat", files::kFewLines);
        return !state || state->substr(state->rfind(')') + 2, 1) == "Z";
    };
    for (int tries = 0; tries < 100 && !gone(); ++tries)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(gone());

    const auto whole = process::capture(process::shell("echo two"));
    EXPECT_EQ(whole.text, "two\n");
    EXPECT_FALSE(whole.cut);
    EXPECT_EQ(whole.status, 0);
}

TEST(Process, NoChildIsLeftBehind) {
    EXPECT_EQ(process::capturePipeline({{"yes"}, {"head", "-n", "2"}}).text, "y\ny\n");
    EXPECT_THROW(process::capturePipeline({{"sleep", "60"}, {"no-such-program"}}), std::system_error);
    EXPECT_EQ(process::Child({"sleep", "60"}).waitFor(20ms), std::nullopt);
    EXPECT_EQ(process::Child(process::shell("exit 3")).waitFor(60s), 3);
    EXPECT_FALSE(hasChildren());
}

struct Recorder : xml::Handler {
    void open(std::string_view name, const xml::Attributes& attributes) override {
        seen.append(name).append(attributes.find("v").value_or("")).append(":");
    }
    void characters(std::string_view text) override { seen += text; }

    std::string seen;
};

TEST(Xml, HonoursTheEncodingAndRefusesACutDocument) {
    const std::string document =
        "<?xml version='1.0' encoding='ISO-8859-15'?><a v='&amp;\xa4'><b>\xf1&lt;</b></a>";
    Recorder recorder;
    EXPECT_TRUE(xml::read(document, recorder));
    EXPECT_EQ(recorder.seen, "a&€:b:ñ<");
    for (std::size_t size = 0; size < document.size(); ++size)
        EXPECT_FALSE(xml::read(document.substr(0, size), recorder)) << size;
}

TEST(Xml, RefusesTooManyAttributesOrNames) {
    const auto names = [](std::size_t count, std::string_view form) {
        std::string listed;
        for (std::size_t number = 0; number < count; ++number)
            listed += " a" + std::to_string(number) + std::string(form);
        return listed;
    };
    // The tag straddles two of the blocks that are parsed at a time.
    const std::string acrossBlocks(32760, ' ');
    for (const auto count : {xml::kMostAttributes, xml::kMostAttributes + 1}) {
        Recorder recorder;
        const bool fits = count <= xml::kMostAttributes;
        EXPECT_EQ(xml::read("<r>" + acrossBlocks + "<a" + names(count, "=''") + "/></r>", recorder), fits);
        EXPECT_EQ(
            xml::read("<!DOCTYPE a [<!ATTLIST a" + names(count, " CDATA #IMPLIED") + ">]><a/>", recorder),
            fits);
    }

    const auto elements = [](std::size_t count) {
        std::string listed = "<r>";
        for (std::size_t number = 0; number < count; ++number)
            listed += "<e" + std::to_string(number) + "/>";
        return listed + "</r>";
    };
    Recorder recorder;
    EXPECT_TRUE(xml::read(elements(xml::kMostNames / 2), recorder));
    EXPECT_FALSE(xml::read(elements(2 * xml::kMostNames), recorder));

    const auto declaring = [](std::size_t first) {
        std::string tag = "<e";
        for (auto number = first; number < first + 300; ++number)
            tag += " xmlns:p" + std::to_string(number) + "='u'";
        return tag + ">";
    };
    EXPECT_TRUE(xml::read("<r>" + declaring(0) + "</e>" + declaring(300) + "</e></r>", recorder));
    EXPECT_FALSE(xml::read("<r>" + declaring(0) + declaring(300) + "</e></e></r>", recorder));
}

TEST(Xml, ReadsOnlyTheEncodingsInWhichItCountsAttributes) {
    using namespace std::string_literals;
    struct Case {
        std::string document;
        std::string seen;  ///< nothing when it is refused
    };
    const auto cases = std::to_array<Case>({
        {"<a v='\xc3\xb1'/>", "a\xc3\xb1:"},
        {"\xEF\xBB\xBF<a v='\xc3\xb1'/>", "a\xc3\xb1:"},
        {"<?xml version='1.0' encoding='ISO-8859-1'?><a v='\xf1'/>", "a\xc3\xb1:"},
        {"<?xml version=\"1.0\"\n encoding = \"iso-8859-15\" standalone='yes'?><a v='\xa4'/>",
         "a\xe2\x82\xac:"},
        {"<?xml version='1.0' encoding='US-ASCII'?><a v='n'/>", "an:"},
        {"<?xml-model href='m'?><a/>", "a:"},
        // In each of these, a "=" or a "<" is some other byte, or a byte of another character.
        {"<?xml version='1.0' encoding='UTF-7'?><a v+AD0-'n'/>", ""},
        {"<?xml version='1.0' encoding='UTF-16'?><a/>", ""},
        {"\xFF\xFE<\0a\0 \0v\0=\0'\0n\0'\0/\0>\0"s, ""},
        {"\x4C\x6F\xA7\x94\x93\x40\xA5\x85\x99\xA2\x89\x96\x95\x7E\x7D\xF1\x4B\xF0\x7D\x40\x85\x95\x83\x96"
         "\x84"
         "\x89\x95\x87\x7E\x7D\xC9\xC2\xD4\xF0\xF3\xF7\x7D\x6F\x6E\x4C\x81\x61\x6E",  // IBM037
         ""},
        // Declarations that are not read here as libxml2 reads them.
        {"<?xml version='1.0' standalone='encoding=\"UTF-8\"' encoding='UTF-7'?><a/>", ""},
        {"<?xml version='1.0' encoding=UTF-7?><a/>", ""},
        {"<?xml version='1.0' encoding='UTF-8'<a/>", ""},
    });
    for (const auto& [document, seen] : cases) {
        Recorder recorder;
        EXPECT_EQ(xml::read(document, recorder), !seen.empty()) << document;
        EXPECT_EQ(recorder.seen, seen) << document;
    }
}

TEST(Xml, RefusesADeclaredDefaultAndOnRequestAnEntity) {
    for (const auto* declared : {"v CDATA 'x'", "v CDATA #FIXED 'x'", "v (x|y) 'x'"}) {
        Recorder recorder;
        EXPECT_FALSE(xml::read(std::string("<!DOCTYPE a [<!ATTLIST a ") + declared + ">]><a/>", recorder));
        EXPECT_EQ(recorder.seen, "") << declared;
    }
    Recorder recorder;
    EXPECT_TRUE(
        xml::read("<!DOCTYPE a [<!ATTLIST a v CDATA #IMPLIED w CDATA #REQUIRED>]><a w=''/>", recorder));

    for (const auto* declared : {"<!ENTITY e 'x'>", "<!ENTITY % p 'x'>", "<!ENTITY e SYSTEM 'u' NDATA n>"}) {
        const auto document = std::string("<!DOCTYPE a [") + declared + "]><a/>";
        EXPECT_TRUE(xml::read(document, recorder)) << declared;
        EXPECT_FALSE(xml::read(document, recorder, xml::Entities::Refused)) << declared;
    }
}

TEST(Xml, LoadsNoExternalEntity) {
    Recorder recorder;
    std::ignore = xml::read("<!DOCTYPE a [<!ENTITY e SYSTEM '/etc/passwd'>]><a>&e;</a>", recorder);
    EXPECT_EQ(recorder.seen, "a:");
}

}  // namespace
