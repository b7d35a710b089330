#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace weather {

/// An attribute or an element's text: nothing where the attribute is absent or the element empty.
using Value = std::optional<std::string_view>;

class Element;

/// An XML document in three flat arrays. Its elements lie in document order, so all that is below one is a
/// run of its successors, and no search needs recursion.
class Tree {
public:
    /// Throws unless the document is well-formed to its end and declares no entity.
    static Tree parse(std::string_view document);
    /// The same for a regular file of at most `limit` bytes, which is read piece by piece, so that a document
    /// refused at its start costs no more. Throws std::runtime_error for a file that can't be read.
    static Tree parseFile(const std::string& path, std::size_t limit);

    /// Builds the tree piece by piece, in the order of the markup. Throws when it nests absurdly deep.
    void open(std::string_view name);
    void addAttribute(std::string_view name, std::string_view value);
    void addText(std::string_view text);
    void close();

    Element root() const;

private:
    friend class Element;

    static Tree built(bool wellFormed, Tree&& tree);

    using Index = std::uint32_t;

    /// A piece of `characters_`.
    struct Span {
        Index start = 0;
        Index size = 0;
    };

    struct Attribute {
        Span name;
        Span value;
    };

    struct Node {
        Span name;
        Span text;  ///< what precedes the first child
        Index firstAttribute;
        Index endOfAttributes;
        Index end;  ///< the first node that is not below this one
    };

    Span keep(std::string_view piece);
    std::string_view view(Span span) const { return {characters_.data() + span.start, span.size}; }

    std::string characters_;
    std::vector<Node> nodes_;
    std::vector<Attribute> attributes_;
    std::vector<Index> unclosed_;
};

/// A place in a Tree, which must outlive it and every text that it gives.
class Element {
public:
    Value text() const;
    Value attribute(std::string_view name) const;

    /// The first child of that name. Throws without one.
    Element child(std::string_view name) const;
    /// The elements of that name at or below this one, in document order.
    std::vector<Element> all(std::string_view name) const;

    /// Whether this element starts after the end of `other`.
    bool follows(Element other) const { return index_ >= other.node().end; }

private:
    friend class Tree;

    Element(const Tree& tree, Tree::Index index) : tree_(&tree), index_(index) {}
    const Tree::Node& node() const { return tree_->nodes_[index_]; }

    const Tree* tree_;
    Tree::Index index_;
};

}  // namespace weather
