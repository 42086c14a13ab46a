#include "platform/Spare_Storage.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<char>;
using Spare = plat::Spare_Storage<Bytes>;

Bytes Holding(size_t capacity) {
    Bytes b;
    b.reserve(capacity);
    if (capacity > 0) b.push_back('x');
    return b;
}

// One spare per kind and thread: taken, it is gone until given back; the larger of two is kept,
// within the limit; what is given back is left empty.
TEST(SpareStorage, OneSpareTakenByOneUserAtATime) {
    (void)Spare::Take(); // whatever an earlier test left
    const struct {
        const char* Label;
        size_t Given;
        size_t Kept; // capacity of the next Take
    } cases[] = {
        {"nothing kept yet", 0, 0},
        {"a first buffer", 1000, 1000},
        {"a smaller one after it", 10, 1000},
        {"a larger one", 5000, 5000},
        {"one past the limit", plat::Spare_Limit_Bytes + 1, 5000},
    };
    for (const auto& c : cases) {
        Bytes given = Holding(c.Given);
        Spare::Give_Back(given);
        EXPECT_EQ(given.capacity(), 0u) << c.Label;
        Bytes taken = Spare::Take();
        EXPECT_TRUE(taken.empty()) << c.Label;
        EXPECT_EQ(taken.capacity(), c.Kept) << c.Label;
        // Taken while this user holds the spare: storage of its own.
        const Bytes second = Spare::Take();
        EXPECT_EQ(second.capacity(), 0u) << c.Label;
        Spare::Give_Back(taken);
    }
}

// A text shared with a copy stays with the copy.
TEST(SpareStorage, SharedTextIsNotKept) {
    using Text = plat::Spare_Storage<QString>;
    (void)Text::Take();
    QString text(2000, QLatin1Char('a'));
    const QString copy = text;
    Text::Give_Back(text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(copy, QString(2000, QLatin1Char('a')));
    EXPECT_EQ(Text::Take().capacity(), 0);
    QString own(3000, QLatin1Char('b'));
    Text::Give_Back(own);
    const QString taken = Text::Take();
    EXPECT_TRUE(taken.isEmpty());
    EXPECT_GE(taken.capacity(), 3000);
}

// Lists kept together: they say what they hold and empty themselves, here dropping a list past
// 100 bytes as a reader's own rule would.
struct Lists {
    Bytes Small;
    Bytes Large;
    size_t Bytes_Held() const { return Small.capacity() + Large.capacity(); }
    void Clear() {
        Small.clear();
        Large.clear();
        if (Large.capacity() > 100) Bytes().swap(Large);
    }
};

TEST(SpareStorage, ListsKeptTogetherEmptyThemselves) {
    using Spare_Lists = plat::Spare_Storage<Lists>;
    (void)Spare_Lists::Take();
    Lists given{Holding(50), Holding(1000)};
    Spare_Lists::Give_Back(given);
    EXPECT_EQ(given.Bytes_Held(), 0u);
    Lists taken = Spare_Lists::Take();
    EXPECT_TRUE(taken.Small.empty() && taken.Large.empty());
    EXPECT_EQ(taken.Small.capacity(), 50u);
    EXPECT_EQ(taken.Large.capacity(), 0u);
    // Taken while this user holds the spare: lists of its own.
    EXPECT_EQ(Spare_Lists::Take().Bytes_Held(), 0u);
    Spare_Lists::Give_Back(taken);
    EXPECT_EQ(Spare_Lists::Take().Small.capacity(), 50u);
}

} // namespace
