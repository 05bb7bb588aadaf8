// The lists' items in shared blocks: every item is destroyed exactly once,
// when it leaves, and stays where it is until then, also after the list that
// made it is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "uProject.h"

namespace fq {
namespace {

// Tells, on its way out, which item it was.
struct Tracked {
    std::vector<int>* gone = nullptr;
    int id = 0;
    ~Tracked() {
        if (gone != nullptr) gone->push_back(id);
    }
};

void AddTracked(TCollection<Tracked>& list, std::vector<int>& gone, int count) {
    for (int i = 0; i < count; ++i) {
        Tracked& item = list.Add();
        item.gone = &gone;
        item.id = list.Count();
    }
}

std::vector<int> Ids(const TCollection<Tracked>& list) {
    std::vector<int> ids;
    for (int i = 0; i < list.Count(); ++i) ids.push_back(list.Items(i).id);
    return ids;
}

TEST(ItemPool, ItemsHandedOverOutliveTheListThatMadeThem) {
    std::vector<int> gone;
    std::optional<TCollection<Tracked>> maker(std::in_place);
    maker->Reserve(3);
    AddTracked(*maker, gone, 5);  // two past the room made
    TCollection<Tracked>::Handed handed = maker->TakeAll();
    maker.reset();
    EXPECT_TRUE(gone.empty());

    TCollection<Tracked> taker;
    handed.erase(handed.begin() + 1);
    taker.Adopt(std::move(handed));
    EXPECT_EQ(gone, (std::vector<int>{2}));
    EXPECT_EQ(Ids(taker), (std::vector<int>{1, 3, 4, 5}));
    taker.Clear();
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(gone, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(ItemPool, AddressesStayWhileTheListGrowsLosesItemsAndIsHandedOver) {
    std::vector<int> gone;
    TCollection<Tracked> list;
    AddTracked(list, gone, 1000);
    std::vector<const Tracked*> addresses;
    for (int i = 0; i < list.Count(); ++i) addresses.push_back(&list.Items(i));
    list.Delete(0);
    list.DeleteUnless([](const Tracked& item) { return item.id % 3 != 0; });
    TCollection<Tracked> other;
    other.Adopt(list.TakeAll());
    ASSERT_EQ(other.Count(), 1000 - 1 - 333);
    for (int i = 0; i < other.Count(); ++i) {
        const Tracked& item = other.Items(i);
        EXPECT_EQ(&item, addresses[static_cast<std::size_t>(item.id - 1)]) << item.id;
    }
    EXPECT_EQ(gone.size(), 334u);
}

// A list whose items are all gone makes new ones in its old room: each new
// one starts with empty fields, and the items still alive elsewhere keep
// theirs.
TEST(ItemPool, AListMakesFreshItemsAfterItsItemsLeft) {
    std::vector<int> gone;
    TCollection<Tracked> list;
    list.Reserve(4);
    AddTracked(list, gone, 2);
    list.Clear();
    Tracked& fresh = list.Add();
    EXPECT_EQ(fresh.gone, nullptr);
    EXPECT_EQ(fresh.id, 0);

    fresh.gone = &gone;
    fresh.id = 7;
    TCollection<Tracked> keeper;
    keeper.Adopt(list.TakeAll());
    Tracked& next = list.Add();
    EXPECT_EQ(next.id, 0);
    EXPECT_NE(&next, &keeper.Items(0));
    EXPECT_EQ(keeper.Items(0).id, 7);
}

TEST(ItemPool, AnItemMadeAloneJoinsAList) {
    std::vector<int> gone;
    TCollection<Tracked> list;
    AddTracked(list, gone, 2);
    TCollection<Tracked>::Handed items = list.TakeAll();
    items.insert(items.begin(), PooledItem<Tracked>::Make());
    items.front()->gone = &gone;
    items.front()->id = 9;
    list.Adopt(std::move(items));
    EXPECT_EQ(Ids(list), (std::vector<int>{9, 1, 2}));
    list.Delete(0);
    EXPECT_EQ(gone, (std::vector<int>{9}));
}

}  // namespace
}  // namespace fq
