// Tasks whose parent a sync leaves missing move up to where it stood.
#include <gtest/gtest.h>

#include "StrayTasks.h"

namespace fq::sync::test {
namespace {

// The project's identifier. A task whose parent is "P" sits directly under the project, and every
// expected move below that finds no surviving ancestor lands here.
const std::string kProject = "P";

// The staying tasks and the gone tasks each map a task to its parent. The moved field lists only
// the staying tasks whose parent must change, each with the parent it is expected to get.
struct StrayCase {
    const char* name;
    Parents staying;
    Parents gone;
    Parents moved;
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const StrayCase& c, std::ostream* out) { *out << c.name; }

class Strays : public testing::TestWithParam<StrayCase> {};

// The walk climbs through gone parents until it reaches a task that stays. In "a chain of parents
// gone", d's parent c is gone, c's parent b is gone, and b's parent a stays, so d moves to a.
TEST_P(Strays, MoveUpToTheNearestAncestorThatStays) {
    const StrayCase& c = GetParam();
    EXPECT_EQ(NewParentsOfStrays(kProject, c.staying, c.gone), c.moved);
}

// A gone task that no staying task names moves nothing, as "none stray" shows. A ring, whether of
// gone parents or of staying tasks, is broken to the project. In the staying ring x→z→y→x, only x
// is expected to move, while t keeps y as its parent.
INSTANTIATE_TEST_SUITE_P(
    Nestings, Strays,
    testing::Values(
        StrayCase{"none stray", {{"a", "P"}, {"b", "a"}, {"c", "b"}}, {{"x", "a"}}, {}},
        StrayCase{"a parent gone, the grandparent stays", {{"a", "P"}, {"c", "b"}}, {{"b", "a"}}, {{"c", "a"}}},
        StrayCase{"a chain of parents gone",
                  {{"a", "P"}, {"d", "c"}, {"e", "c"}},
                  {{"b", "a"}, {"c", "b"}},
                  {{"d", "a"}, {"e", "a"}}},
        StrayCase{"the whole chain gone", {{"c", "b"}}, {{"a", "P"}, {"b", "a"}}, {{"c", "P"}}},
        StrayCase{"a parent never seen", {{"a", "P"}, {"b", "elsewhere"}}, {}, {{"b", "P"}}},
        StrayCase{"gone parents naming each other", {{"c", "a"}}, {{"a", "b"}, {"b", "a"}}, {{"c", "P"}}},
        StrayCase{"a task its own parent", {{"a", "a"}, {"b", "a"}}, {}, {{"a", "P"}}},
        StrayCase{"a ring of three below a task that stays",
                  {{"r", "P"}, {"x", "z"}, {"y", "x"}, {"z", "y"}, {"t", "y"}},
                  {},
                  {{"x", "P"}}},
        StrayCase{"a stray whose new parent is in a ring",
                  {{"x", "y"}, {"y", "x"}, {"s", "g"}},
                  {{"g", "x"}},
                  {{"s", "x"}, {"x", "P"}}}));

// The chain runs g1 under the project and each gi under g(i-1), giving 19,999 gone tasks. Each si
// hangs under gi, so every staying task must end under the project.
TEST(Strays, ADeepChainGoneIsWalkedOnce) {
    Parents staying;
    Parents gone;
    constexpr int kDepth = 20'000;
    for (int i = 1; i < kDepth; ++i) gone["g" + std::to_string(i)] = i == 1 ? kProject : "g" + std::to_string(i - 1);
    for (int i = 1; i < kDepth; ++i) staying["s" + std::to_string(i)] = "g" + std::to_string(i);
    const Parents moved = NewParentsOfStrays(kProject, staying, gone);
    ASSERT_EQ(moved.size(), staying.size());
    for (const auto& [task, parent] : moved) EXPECT_EQ(parent, kProject) << task;
}

}  // namespace
}  // namespace fq::sync::test
