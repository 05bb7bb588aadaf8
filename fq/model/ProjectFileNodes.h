#pragma once
// Finding the project file's elements and attributes by name in pugixml's
// document, at the speed a plan of a million tasks needs: inline, as the
// reader calls them for every element.
#include <pugixml.hpp>

#include <cstddef>
#include <vector>

namespace fq::project_file_nodes {

// Names are short and compared millions of times in a large plan: inline,
// not through the C library (as pugixml's own look-ups by name go).
inline bool SameName(const char* actual, const char* name) {
    for (; *actual == *name; ++actual, ++name)
        if (*name == '\0') return true;
    return false;
}

inline bool IsNamed(const pugi::xml_node& node, const char* name) { return SameName(node.name(), name); }

// The element's first child of that name, from node on.
inline pugi::xml_node NextNamed(pugi::xml_node node, const char* name) {
    while (node && !IsNamed(node, name)) node = node.next_sibling();
    return node;
}

// Calls read(child) for every child element of that name, in order.
template <class Read>
void ForEachNamed(const pugi::xml_node& parent, const char* name, Read read) {
    for (pugi::xml_node child = NextNamed(parent.first_child(), name); child; child = NextNamed(child.next_sibling(), name))
        read(child);
}

// How many children the element has, of any name: the lists its children
// of one name are read into are made that large at once. Counting them all
// spares comparing their names twice, and only a hand-made file has others.
inline int CountChildren(const pugi::xml_node& parent) {
    int count = 0;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) ++count;
    return count;
}

inline pugi::xml_attribute AttributeNamed(const pugi::xml_node& element, const char* name) {
    pugi::xml_attribute attribute = element.first_attribute();
    while (attribute && !SameName(attribute.name(), name)) attribute = attribute.next_attribute();
    return attribute;
}

// The attributes of one element, looked up by name. They are asked for in the
// order the writer puts them, so each search starts after the one found
// last instead of at the first attribute. Their names are taken from the
// document once, in one pass: an element is asked for more names than it
// holds (those it lacks go round them all), each compared here inline.
class Attributes {
public:
    explicit Attributes(const pugi::xml_node& element) : element_(element) {
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
            if (count_ == kInline && more_.empty()) more_.assign(inline_, inline_ + kInline);
            const Named named{attribute.name(), attribute.internal_object()};
            if (more_.empty())
                inline_[count_] = named;
            else
                more_.push_back(named);
            ++count_;
        }
        held_ = more_.empty() ? inline_ : more_.data();
    }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;

    pugi::xml_attribute Find(const char* name) {
        for (std::size_t at = hint_; at < count_; ++at)
            if (SameName(held_[at].name, name)) return Found(at);
        for (std::size_t at = 0; at < hint_; ++at)
            if (SameName(held_[at].name, name)) return Found(at);
        return {};
    }
    const pugi::xml_node& Element() const { return element_; }

private:
    // The attribute's own object: a handle would be made empty for each
    // place, by a call into the library.
    struct Named {
        const char* name;
        pugi::xml_attribute_struct* object;
    };
    // As many as the program writes on any element; only a hand-made
    // element holds more, kept on the heap.
    static constexpr std::size_t kInline = 16;

    pugi::xml_attribute Found(std::size_t at) {
        hint_ = at + 1;
        return pugi::xml_attribute(held_[at].object);
    }

    pugi::xml_node element_;
    Named inline_[kInline];
    std::vector<Named> more_;
    const Named* held_ = nullptr;
    std::size_t count_ = 0;
    std::size_t hint_ = 0;
};

}  // namespace fq::project_file_nodes
