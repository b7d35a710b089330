#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/host/python.hpp"

/// Small documents from the network, by the interpreter's clients. Each call blocks the GUI.
namespace host {

/// The body of a web page; nothing on any failure, and when it is still trickling in after `patience`.
std::optional<std::string> fetchPage(const std::string& url, std::chrono::seconds patience);

struct FtpLogin {
    py::handle server;
    py::handle user;
    py::handle password;
};

/// The lines of a text file; nothing on any failure. Throws only where the interpreter has no FTP client.
std::optional<std::vector<std::string>> fetchFtpLines(const FtpLogin& login, py::handle path,
                                                      std::chrono::seconds patience);

}  // namespace host
