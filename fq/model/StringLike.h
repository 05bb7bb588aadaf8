/*
 * A base class for text types: the type derives from StringLike of itself and supplies View(). In
 * return it gets implicit conversions to std::string_view and std::string, equality and ordering,
 * '+' with strings and C strings, and stream output, all by forwarding to View().
 */
#pragma once
// What the model's own text types (Identifier, SharedText) read like: a
// std::string. Conversions, comparisons with strings, joining with '+' and
// printing all go through the type's View().
#include <compare>
#include <ostream>
#include <string>
#include <string_view>

namespace fq {

template <class Text>
class StringLike {
public:
    operator std::string_view() const noexcept { return Self().View(); }
    operator std::string() const { return std::string(Self().View()); }
    std::string str() const { return std::string(Self().View()); }

    // These friends are found only by argument-dependent lookup on a Text operand, so two
    // different text types do not share or clash over them.
    friend bool operator==(const Text& a, const Text& b) noexcept { return a.View() == b.View(); }
    friend bool operator==(const Text& a, const std::string& b) noexcept { return a.View() == b; }
    friend bool operator==(const Text& a, std::string_view b) noexcept { return a.View() == b; }
    friend bool operator==(const Text& a, const char* b) noexcept { return a.View() == b; }
    // Ordering is bytewise, as string_view's is: "B" sorts before "a".
    friend std::strong_ordering operator<=>(const Text& a, const Text& b) noexcept { return a.View() <=> b.View(); }
    friend std::strong_ordering operator<=>(const Text& a, const std::string& b) noexcept { return a.View() <=> b; }

    friend std::string operator+(const std::string& a, const Text& b) { return a + std::string(b.View()); }
    // Appends into the string that was moved in and reuses its buffer, so chaining such as s + a +
    // b grows one string instead of making a copy for each step.
    friend std::string operator+(std::string&& a, const Text& b) { return std::move(a.append(b.View())); }
    friend std::string operator+(const char* a, const Text& b) { return a + std::string(b.View()); }
    friend std::string operator+(const Text& a, const std::string& b) { return std::string(a.View()) + b; }
    friend std::string operator+(const Text& a, const char* b) { return std::string(a.View()) + b; }

    friend std::ostream& operator<<(std::ostream& out, const Text& text) { return out << text.View(); }

private:
    // Correct only because Text derives from StringLike<Text>; the static_cast makes no check.
    const Text& Self() const noexcept { return static_cast<const Text&>(*this); }
};

}  // namespace fq
