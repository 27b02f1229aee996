#include "engine/fixed_vector.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvanta {
namespace {

// Counts how often an element is made: a vector must make only the elements
// it holds, however large its capacity.
struct Counted {
    static inline int constructions = 0;
    static inline int copies = 0;

    Counted() { ++constructions; }
    explicit Counted(int value) : value(value) { ++constructions; }
    Counted(const Counted& other) : value(other.value) { ++copies; }
    Counted& operator=(const Counted& other)
    {
        value = other.value;
        ++copies;
        return *this;
    }

    bool operator==(const Counted&) const = default;

    int value = 0;
};

std::vector<int> valuesOf(const FixedVector<Counted, 64>& vector)
{
    std::vector<int> values;
    for (const Counted& element : vector)
        values.push_back(element.value);
    return values;
}

TEST(FixedVector, MakesAndCopiesOnlyTheElementsInUse)
{
    Counted::constructions = 0;
    Counted::copies = 0;
    FixedVector<Counted, 64> vector;
    EXPECT_EQ(Counted::constructions, 0);

    for (int value = 1; value <= 3; ++value)
        vector.push_back(Counted(value));
    EXPECT_EQ(Counted::constructions, 3);
    EXPECT_EQ(Counted::copies, 3);

    const FixedVector<Counted, 64> copy = vector;
    EXPECT_EQ(Counted::copies, 6);
    EXPECT_EQ(valuesOf(copy), (std::vector<int>{1, 2, 3}));

    FixedVector<Counted, 64> assigned;
    assigned.push_back(Counted(9));
    assigned = copy;
    EXPECT_EQ(Counted::copies, 10);
    EXPECT_EQ(valuesOf(assigned), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Counted::constructions, 4);
}

TEST(FixedVector, KeepsItsElementsThroughCopiesErasuresAndReuse)
{
    FixedVector<int, 4> vector{1, 2, 3, 4, 5};
    EXPECT_EQ(vector.size(), 4u);
    EXPECT_TRUE(vector.full());
    EXPECT_FALSE(vector.push_back(6));
    EXPECT_EQ(vector, (FixedVector<int, 4>{1, 2, 3, 4}));

    vector.eraseIf([](int value) { return value % 2 == 0; });
    EXPECT_EQ(vector, (FixedVector<int, 4>{1, 3}));
    EXPECT_TRUE(vector.push_back(7));
    EXPECT_EQ(vector.back(), 7);

    // What lies beyond the elements in use takes no part in a comparison or copy.
    FixedVector<int, 4> other{1, 3, 7, 8};
    other.eraseIf([](int value) { return value == 8; });
    EXPECT_EQ(vector, other);
    FixedVector<int, 4> copy = other;
    const FixedVector<int, 4>& itself = copy;
    copy = itself;
    EXPECT_EQ(copy, vector);
    copy.clear();
    EXPECT_TRUE(copy.empty());
    EXPECT_NE(copy, vector);
}

} // namespace
} // namespace korvanta
