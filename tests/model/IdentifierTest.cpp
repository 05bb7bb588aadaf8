// An identifier reads, compares, copies and moves as the text it was given,
// whether that text lies in the identifier or, past its room, on the heap.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Identifier.h"

namespace fq {
namespace {

// Around the room an identifier has in itself: the empty text, the
// program's own 32 characters, the last length kept in place and the first
// kept on the heap, and a long text from a hand-edited file.
class IdentifierText : public testing::TestWithParam<std::size_t> {
protected:
    std::string Text() const {
        std::string text;
        for (std::size_t i = 0; i < GetParam(); ++i) text += static_cast<char>('A' + i % 26);
        return text;
    }
};

TEST_P(IdentifierText, ReadsAsTheTextItWasGiven) {
    const std::string text = Text();
    const Identifier id(text);
    EXPECT_EQ(id.size(), text.size());
    EXPECT_EQ(id.empty(), text.empty());
    EXPECT_EQ(std::string(id.c_str()), text);
    EXPECT_EQ(id.c_str()[text.size()], '\0');
    EXPECT_TRUE(id == text);
    EXPECT_TRUE(text == id);
    EXPECT_TRUE(id == text.c_str());
    EXPECT_FALSE(id == text + "0");
    EXPECT_EQ(static_cast<std::string>(id), text);
    EXPECT_EQ("<" + id + ">", "<" + text + ">");
}

TEST_P(IdentifierText, CopiesAndMovesKeepTheText) {
    const std::string text = Text();
    Identifier original(text);
    Identifier copy(original);
    EXPECT_EQ(copy, original);
    Identifier moved(std::move(original));
    EXPECT_EQ(moved, text);
    EXPECT_TRUE(original.empty());  // NOLINT(bugprone-use-after-move): what a move leaves is part of the type

    Identifier assigned("something else entirely, longer than the room in place");
    assigned = copy;
    EXPECT_EQ(assigned, text);
    assigned = std::move(copy);
    EXPECT_EQ(assigned, text);
    Identifier& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned, text);
    assigned = std::string_view(assigned.View()).substr(text.size() / 2);
    EXPECT_EQ(assigned, text.substr(text.size() / 2));
}

TEST_P(IdentifierText, ClearsToTheEmptyText) {
    Identifier id(Text());
    id.clear();
    EXPECT_TRUE(id.empty());
    EXPECT_EQ(id, "");
}

INSTANTIATE_TEST_SUITE_P(Lengths, IdentifierText, testing::Values(0, 1, 32, 38, 39, 200));

TEST(Identifier, OrdersAndHashesAsItsText) {
    EXPECT_LT(Identifier("A1"), Identifier("B0"));
    EXPECT_LT(Identifier("A1"), std::string("A10"));
    EXPECT_EQ(std::hash<Identifier>{}(Identifier("0123456789ABCDEF0123456789ABCDEF")),
              std::hash<std::string_view>{}("0123456789ABCDEF0123456789ABCDEF"));
}

}  // namespace
}  // namespace fq
