#include "common/host/fetch.hpp"

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

/// The client's own time-out starts anew with every byte.
std::optional<std::string> readBody(py::handle response, Clock::time_point deadline) {
    constexpr std::size_t kLargest = 1 << 20;

    std::string body;
    while (body.size() < kLargest && Clock::now() < deadline) {
        const auto block = response.attr("read1")(kLargest).cast<std::string>();
        if (block.empty())
            return truthy(response.attr("length")) ? std::nullopt : std::optional(body);  // more was promised
        body += block;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> fetchPage(const std::string& url, std::chrono::seconds patience) {
    std::optional<std::string> body;
    attempt([&] {
        const py::object response = from("urllib.request", "urlopen")(url, "timeout"_a = patience.count());
        attempt([&] { body = readBody(response, Clock::now() + patience); });
        response.attr("close")();
    });
    return body;
}

std::optional<std::vector<std::string>> fetchFtpLines(const FtpLogin& login, py::handle path,
                                                      std::chrono::seconds patience) {
    const py::object client = from("ftplib", "FTP")("timeout"_a = patience.count());
    const py::list lines;
    const bool fetched = attempt([&] {
        client.attr("connect")(login.server);
        client.attr("login")(login.user, login.password);
        client.attr("retrlines")("RETR " + path.cast<std::string>(), lines.attr("append"));
    });
    attempt([&] { client.attr("close")(); });
    if (!fetched)
        return std::nullopt;
    return lines.cast<std::vector<std::string>>();
}

}  // namespace host
