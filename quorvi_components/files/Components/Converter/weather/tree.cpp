/*
 * Builds a flat tree from the events of the XML reader and searches it by index. Names, values and
 * texts are appended to one character array, and nodes and attributes refer to them by offset.
 * Calls must follow the markup: open, then that element's attributes, then its text and children,
 * then close, which sets the end that searches depend on.
 */
#include "weather/tree.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/files.hpp"
#include "common/xml.hpp"

namespace weather {
namespace {

/// The services' documents nest five deep. The limit keeps searches within searches short.
constexpr std::size_t kDeepest = 32;

// Passes the reader's events on to the tree, attributes directly after their element.
struct Builder final : xml::Handler {
    void open(std::string_view name, const xml::Attributes& attributes) override {
        tree.open(name);
        for (std::size_t index = 0; index < attributes.size(); ++index)
            tree.addAttribute(attributes.name(index), attributes.value(index));
    }
    void characters(std::string_view text) override { tree.addText(text); }
    void close() override { tree.close(); }

    Tree tree;
};

}  // namespace

Tree Tree::parse(std::string_view document) {
    Builder builder;
    // Room for the whole document spares the array from growing again and again.
    builder.tree.characters_.reserve(document.size());
    // std::move only casts here and built takes a reference, so the tree is still in place while
    // the reader fills it, whichever argument is evaluated first.
    return built(xml::read(document, builder, xml::Entities::Refused), std::move(builder.tree));
}

Tree Tree::parseFile(const std::string& path, std::size_t limit) {
    const auto status = files::status(path);
    // An oversized file is refused before it is opened for reading; cmp_greater compares correctly
    // even if the signedness differs.
    if (!status || std::cmp_greater(status->size, limit))
        throw std::runtime_error("can't read " + path);
    Builder builder;
    return built(xml::readFile(path, builder, xml::Entities::Refused, limit), std::move(builder.tree));
}

// A parsed tree thus has at least one node, which root relies on.
Tree Tree::built(bool wellFormed, Tree&& tree) {
    if (!wellFormed || tree.nodes_.empty())
        throw std::invalid_argument("the document is not well-formed");
    return std::move(tree);
}

void Tree::open(std::string_view name) {
    if (unclosed_.size() == kDeepest)
        throw std::invalid_argument("the document nests too deep");
    unclosed_.push_back(static_cast<Index>(nodes_.size()));
    // The range starts out empty at the end of the array, and addAttribute widens it. This works
    // only while no other element is opened in between.
    const auto attributes = static_cast<Index>(attributes_.size());
    nodes_.push_back({.name = keep(name), .firstAttribute = attributes, .endOfAttributes = attributes});
}

void Tree::addAttribute(std::string_view name, std::string_view value) {
    attributes_.push_back({keep(name), keep(value)});
    ++nodes_.back().endOfAttributes;
}

void Tree::addText(std::string_view text) {
    // The innermost open element is the last node only until its first child opens. Text after a
    // child is dropped.
    const bool precedesChildren = !unclosed_.empty() && unclosed_.back() + 1 == nodes_.size();
    if (!precedesChildren)
        return;
    auto& whole = nodes_.back().text;
    const auto piece = keep(text);
    // With a first piece of 5 bytes at 40 and a second of 3 at 45, the text becomes 8 bytes at 40.
    whole = {piece.start - whole.size, whole.size + piece.size};  // its pieces are kept side by side
}

void Tree::close() {
    nodes_[unclosed_.back()].end = static_cast<Index>(nodes_.size());
    unclosed_.pop_back();
}

Element Tree::root() const {
    return {*this, 0};
}

// Offsets stay valid when the array grows and moves, as pointers would not.
Tree::Span Tree::keep(std::string_view piece) {
    const Span span{static_cast<Index>(characters_.size()), static_cast<Index>(piece.size())};
    characters_.append(piece);
    return span;
}

Value Element::text() const {
    return node().text.size > 0 ? Value(tree_->view(node().text)) : std::nullopt;
}

Value Element::attribute(std::string_view name) const {
    for (auto index = node().firstAttribute; index < node().endOfAttributes; ++index) {
        const auto& attribute = tree_->attributes_[index];
        if (tree_->view(attribute.name) == name)
            return tree_->view(attribute.value);
    }
    return std::nullopt;
}

Element Element::child(std::string_view name) const {
    // Going from one node's end to the next skips whatever lies below each child. A leaf ends at
    // its own index plus 1, so the loop doesn't run.
    for (auto index = index_ + 1; index < node().end; index = tree_->nodes_[index].end) {
        if (tree_->view(tree_->nodes_[index].name) == name)
            return {*tree_, index};
    }
    throw std::invalid_argument(std::string("the document lacks ").append(name));
}

std::vector<Element> Element::all(std::string_view name) const {
    std::vector<Element> found;
    // The run up to the end holds all depths, so matches within matches are found too.
    for (auto index = index_; index < node().end; ++index) {
        if (tree_->view(tree_->nodes_[index].name) == name)
            found.push_back({*tree_, index});
    }
    return found;
}

}  // namespace weather
