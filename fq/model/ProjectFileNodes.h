#pragma once
// Finding the project file's elements and attributes by name in pugixml's
// document, at the speed a plan of a million tasks needs: inline, as the
// reader calls them for every element.
#include <pugixml.hpp>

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
// last instead of at the first attribute.
class Attributes {
public:
    explicit Attributes(const pugi::xml_node& element) : element_(element), hint_(element.first_attribute()) {}

    pugi::xml_attribute Find(const char* name) {
        for (pugi::xml_attribute attribute = hint_; attribute; attribute = attribute.next_attribute())
            if (SameName(attribute.name(), name)) return Found(attribute);
        for (pugi::xml_attribute attribute = element_.first_attribute(); attribute != hint_; attribute = attribute.next_attribute())
            if (SameName(attribute.name(), name)) return Found(attribute);
        return {};
    }
    const pugi::xml_node& Element() const { return element_; }

private:
    pugi::xml_attribute Found(const pugi::xml_attribute& attribute) {
        hint_ = attribute.next_attribute();
        return attribute;
    }

    pugi::xml_node element_;
    pugi::xml_attribute hint_;
};

}  // namespace fq::project_file_nodes
