#include "common/xml.hpp"

#include <libxml/parser.h>
#include <libxml/valid.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "common/files.hpp"
#include "common/text.hpp"

namespace xml {
namespace {

/// libxml2 describes each attribute by five pointers.
enum Field { kName, kPrefix, kNamespace, kValueBegin, kValueEnd, kFieldCount };

constexpr std::size_t kBlockSize = 32768;

const char* chars(const xmlChar* text) {
    return reinterpret_cast<const char*>(text);
}

/// Counts the attributes of the tags that may hold many, by their "=" signs, window by window. A tag that
/// ends in the window where it starts holds a few at most: each takes five bytes. The tag that goes on into
/// the next windows starts at the window's last "<", as none stands inside a tag; its signs are counted to
/// the next "<", with those of any text after it, which errs on the safe side.
class TagCensus {
public:
    /// False once a tag has too many.
    bool admits(std::string_view block) {
        for (; !block.empty(); block.remove_prefix(std::min(kWindow, block.size()))) {
            const auto window = block.substr(0, kWindow);
            const auto first = window.find('<');
            signs_ += signsIn(window.substr(0, first));
            if (signs_ > kMostAttributes)
                return false;
            if (first != std::string_view::npos)
                signs_ = signsIn(window.substr(window.rfind('<') + 1));
        }
        return true;
    }

private:
    static constexpr std::size_t kWindow = 512;

    static std::size_t signsIn(std::string_view text) {
        return static_cast<std::size_t>(std::ranges::count(text, '='));
    }

    std::size_t signs_ = 0;  ///< of the tag that the last window left open
};

/// The encodings of the services' documents and of the receiver's lists. In each, every ASCII character is
/// its own byte and no other character uses one of those bytes, as the census counts them. libxml2 reads many
/// more, but in UTF-16, UTF-7 or EBCDIC a "<" or a "=" is another byte, and the census would be blind.
constexpr auto kCountedEncodings =
    std::to_array<std::string_view>({"utf-8", "us-ascii", "iso-8859-1", "iso-8859-15"});

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view skipSpaces(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

/// The encoding that libxml2 will read the document in, from its first bytes and its declaration; "utf-8"
/// when it declares none. Nothing for a declaration that isn't read here as libxml2 would read it.
std::optional<std::string_view> encodingOf(std::string_view start) {
    const auto detected = xmlDetectCharEncoding(reinterpret_cast<const xmlChar*>(start.data()),
                                                static_cast<int>(std::min<std::size_t>(start.size(), 4)));
    if (detected != XML_CHAR_ENCODING_NONE && detected != XML_CHAR_ENCODING_UTF8)
        return std::nullopt;
    if (start.starts_with("\xEF\xBB\xBF"))
        start.remove_prefix(3);
    constexpr std::string_view kOpening = "<?xml";
    if (!start.starts_with(kOpening) || start.size() == kOpening.size() || !isSpace(start[kOpening.size()]))
        return "utf-8";

    const auto end = start.find("?>");
    if (end == std::string_view::npos)
        return std::nullopt;
    // Its pseudo-attributes, one by one: a name, "=" and a quoted value.
    for (auto rest = skipSpaces(start.substr(kOpening.size(), end - kOpening.size())); !rest.empty();) {
        const auto name = rest.substr(0, rest.find_first_of(" \t\n\r="));
        rest = skipSpaces(rest.substr(name.size()));
        if (!rest.starts_with('='))
            return std::nullopt;
        rest = skipSpaces(rest.substr(1));
        if (!rest.starts_with('"') && !rest.starts_with('\''))
            return std::nullopt;
        const auto close = rest.find(rest.front(), 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        if (name == "encoding")
            return rest.substr(1, close - 1);
        rest = skipSpaces(rest.substr(close + 1));
    }
    return "utf-8";
}

bool isCounted(std::string_view start) {
    const auto encoding = encodingOf(start);
    return encoding &&
           std::ranges::find(kCountedEncodings, text::lowerAscii(*encoding)) != kCountedEncodings.end();
}

/// One run of libxml2's push parser. Errors are routed here and nowhere global: the GUI uses the library too.
class Parser {
public:
    Parser(Handler& handler, Entities entities) : handler_(handler) {
        xmlSAXHandler events{};
        events.initialized = XML_SAX2_MAGIC;
        events.startElementNs = onOpen;
        events.endElementNs = onClose;
        events.characters = events.cdataBlock = events.ignorableWhitespace = onCharacters;
        events.attributeDecl = onAttributeDeclaration;
        if (entities == Entities::Refused) {
            events.entityDecl = [](void* data, auto...) { static_cast<Parser*>(data)->refuse(); };
            events.unparsedEntityDecl = [](void* data, auto...) { static_cast<Parser*>(data)->refuse(); };
        }
        events.serror = [](void*, auto) {};

        context_.reset(xmlCreatePushParserCtxt(&events, this, nullptr, 0, nullptr));
        if (!context_)
            throw std::bad_alloc();
        xmlCtxtUseOptions(context_.get(), XML_PARSE_NONET);
    }

    /// Takes the next block; an empty one ends the document. False once the document is known to be bad.
    bool feed(std::string_view block) {
        if (std::exchange(first_, false) && !isCounted(block))
            return false;
        if (!census_.admits(block))
            return false;
        const int error =
            xmlParseChunk(context_.get(), block.data(), static_cast<int>(block.size()), block.empty());
        if (failure_)
            std::rethrow_exception(failure_);
        return error == XML_ERR_OK && context_->wellFormed != 0 && !refused_ &&
               static_cast<std::size_t>(xmlDictSize(context_->dict)) <= kMostNames;
    }

private:
    /// Stops at a shape that would take a time that grows with the square of its size.
    void refuse() {
        refused_ = true;
        xmlStopParser(context_.get());
    }

    /// An exception must not unwind through C: it is kept until the library has returned.
    template <class Event>
    static void deliver(void* data, Event event) noexcept {
        auto& parser = *static_cast<Parser*>(data);
        try {
            event(parser.handler_);
        } catch (...) {
            parser.failure_ = std::current_exception();
            xmlStopParser(parser.context_.get());
        }
    }

    static void onOpen(void* data, const xmlChar* name, const xmlChar*, const xmlChar*, int, const xmlChar**,
                       int count, int, const xmlChar** fields) {
        auto& parser = *static_cast<Parser*>(data);
        // Each prefix is looked up among all the namespaces declared around it.
        if (static_cast<std::size_t>(parser.context_->nsNr / 2) > kMostAttributes)
            return parser.refuse();
        deliver(data, [&](Handler& handler) { handler.open(chars(name), Attributes(fields, count)); });
    }

    static void onClose(void* data, const xmlChar*, const xmlChar*, const xmlChar*) {
        deliver(data, [](Handler& handler) { handler.close(); });
    }

    static void onCharacters(void* data, const xmlChar* text, int size) {
        deliver(data, [&](Handler& handler) { handler.characters(std::string_view(chars(text), size)); });
    }

    /// Only counted, unless it gives a default. The library hands over the list of the values that the
    /// declaration allows.
    static void onAttributeDeclaration(void* data, const xmlChar*, const xmlChar*, int, int,
                                       const xmlChar* byDefault, xmlEnumeration* allowed) {
        xmlFreeEnumeration(allowed);
        auto& parser = *static_cast<Parser*>(data);
        if (++parser.declarations_ > kMostAttributes || byDefault != nullptr)
            parser.refuse();
    }

    static void release(xmlParserCtxt* context) {
        xmlFreeDoc(context->myDoc);  // made only to hold the entities that a document declares
        xmlFreeParserCtxt(context);
    }

    Handler& handler_;
    TagCensus census_;
    std::size_t declarations_ = 0;
    bool first_ = true;  ///< the next block is the document's first
    bool refused_ = false;
    std::exception_ptr failure_;
    std::unique_ptr<xmlParserCtxt, decltype(&release)> context_{nullptr, release};
};

}  // namespace

std::string_view Attributes::name(std::size_t index) const {
    return chars(fields_[index * kFieldCount + kName]);
}

std::string Attributes::value(std::size_t index) const {
    const auto* const field = fields_ + index * kFieldCount;
    const std::string_view raw(chars(field[kValueBegin]), chars(field[kValueEnd]));
    // With entity expansion off, libxml2 leaves an ampersand in this form.
    return text::contains(raw, "&") ? text::replaceAll(raw, "&#38;", "&") : std::string(raw);
}

std::optional<std::string> Attributes::find(std::string_view wanted) const {
    for (std::size_t index = 0; index < count_; ++index) {
        if (name(index) == wanted)
            return value(index);
    }
    return std::nullopt;
}

bool read(std::string_view document, Handler& handler, Entities entities) {
    Parser parser(handler, entities);
    for (std::size_t start = 0; start < document.size(); start += kBlockSize) {
        if (!parser.feed(document.substr(start, kBlockSize)))
            return false;
    }
    return parser.feed({});
}

bool readFile(const std::string& path, Handler& handler, Entities entities, std::size_t limit) {
    const auto file = files::openRegularFile(path);
    if (!file)
        return false;

    Parser parser(handler, entities);
    std::array<char, kBlockSize> block;
    for (std::size_t total = 0;;) {
        const auto count = TEMP_FAILURE_RETRY(::read(file.number(), block.data(), block.size()));
        if (count <= 0)
            return count == 0 && parser.feed({});
        total += static_cast<std::size_t>(count);
        if (total > limit || !parser.feed(std::string_view(block.data(), count)))
            return false;
    }
}

}  // namespace xml
