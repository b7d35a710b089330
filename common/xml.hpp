#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

/// A streaming XML reader. It delivers UTF-8, from a document in UTF-8, US-ASCII, ISO-8859-1 or ISO-8859-15,
/// as it declares; a document in any other encoding counts as not well-formed. It expands no entity that the
/// document defines, loads no external one and never uses the network.
namespace xml {

/// libxml2 compares each attribute of a tag with all the others, and with each default that the document
/// declares for it, before a handler can stop it, and looks each prefix up among all the namespaces in scope:
/// a time that grows with their square. A document with a tag of more attributes, more declarations of
/// attributes, or more namespaces in scope counts as not well-formed; so does one that declares a default for
/// an attribute, which would swell every tag of that element.
inline constexpr std::size_t kMostAttributes = 500;
/// It keeps each name that it meets in a table whose buckets stop growing, so that many names cost the same:
/// a document with more different names of elements and attributes counts as not well-formed.
inline constexpr std::size_t kMostNames = 1000;

/// The attributes of a start tag. Like every view handed to a Handler, valid only during the call.
class Attributes {
public:
    Attributes(const unsigned char** fields, std::size_t count) : fields_(fields), count_(count) {}

    std::size_t size() const { return count_; }
    std::string_view name(std::size_t index) const;
    std::string value(std::size_t index) const;
    std::optional<std::string> find(std::string_view wanted) const;

private:
    const unsigned char** fields_;
    std::size_t count_;
};

/// Receives a document piece by piece. Names come without their namespace prefix.
class Handler {
public:
    virtual ~Handler() = default;

    virtual void open(std::string_view name, const Attributes& attributes) = 0;
    /// One run of text may arrive in several calls.
    virtual void characters(std::string_view /*text*/) {}
    virtual void close() {}
};

/// Whether a document that declares an entity counts as not well-formed.
enum class Entities { Allowed, Refused };

/// True when the document is well-formed to its end. The handler may have seen part of one that is not.
[[nodiscard]] bool read(std::string_view document, Handler& handler, Entities entities = Entities::Allowed);
/// The same for a regular file, of which only a few kilobytes are held at a time. One of more than `limit`
/// bytes counts as not well-formed.
[[nodiscard]] bool readFile(const std::string& path, Handler& handler, Entities entities = Entities::Allowed,
                            std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace xml
