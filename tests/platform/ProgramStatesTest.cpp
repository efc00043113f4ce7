/*
 * Tests the store of program values: get<T> makes a value on first use and gives the same object
 * after it, get<Key, T> keeps values of one type apart by their key, and resetAll brings every
 * value back to a fresh state in place, so references taken earlier stay valid.
 */
#include <gtest/gtest.h>

#include <QString>

#include "platform/ProgramStates.h"

namespace vt {
namespace {

struct WindowValues {
    // A default other than zero, so that a fresh value after resetAll can be told from one merely
    // zeroed.
    int size = 2;
    QString text;
};

// A value that owns what cannot be copied (a worker, a lock) empties itself.
struct Cache {
    Cache() = default;
    // With copy and assignment deleted, the reset must still bring held back to 0, as clear()
    // does.
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;
    void clear() { held = 0; }
    int held = 0;
};

// Empty types used only as keys, so that two QString values can be stored apart.
struct FirstTextKey {};
struct SecondTextKey {};

TEST(ProgramStates, AValueIsMadeOnceAndResetToFreshInPlace)
{
    ProgramStates states;
    WindowValues& values = states.get<WindowValues>();
    EXPECT_EQ(values.size, 2);
    values.size = 5;
    values.text = QStringLiteral("kept");
    // A second get gives the same object, not a new one.
    EXPECT_EQ(&states.get<WindowValues>(), &values);
    EXPECT_EQ(states.get<WindowValues>().size, 5);

    states.resetAll();
    // The reference taken before the reset still reaches the value, now fresh.
    EXPECT_EQ(values.size, 2);
    EXPECT_TRUE(values.text.isEmpty());
    EXPECT_EQ(&states.get<WindowValues>(), &values);
}

TEST(ProgramStates, ValuesOfOneTypeUnderTwoKeysAreApart)
{
    ProgramStates states;
    QString& first = states.get<FirstTextKey, QString>();
    QString& second = states.get<SecondTextKey, QString>();
    first = QStringLiteral("one");
    second = QStringLiteral("two");
    EXPECT_EQ(first, QStringLiteral("one"));
    EXPECT_EQ(second, QStringLiteral("two"));
    states.resetAll();
    EXPECT_TRUE(first.isEmpty());
    EXPECT_TRUE(second.isEmpty());
}

TEST(ProgramStates, AValueThatCannotBeReplacedIsEmptied)
{
    ProgramStates states;
    states.get<Cache>().held = 3;
    states.resetAll();
    EXPECT_EQ(states.get<Cache>().held, 0);
}

} // namespace
} // namespace vt
