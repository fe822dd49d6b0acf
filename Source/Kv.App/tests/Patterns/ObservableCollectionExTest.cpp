/*
 * Checks that a bulk insert or append raises a single Add event followed by a Count notification,
 * however many items it places. A log subscribed to both events writes them down as lines, which
 * the tests compare together with the resulting contents. Further tests feed the list from
 * generators, to show what happens when the input fails or reads the list half way, and change the
 * list from inside its own notification.
 */
#include "Kv.App/Patterns/ObservableCollectionEx.h"
#include "Kv.App/Themes/Patterns/ObservableCollectionEx.h"

#include "Kv.Shared.Types/Collections/Generator.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Kestrova::Patterns {
namespace observable_collection_ex_test {

namespace {

using Shared::Diagnostics::ArgumentOutOfRangeException;
using Shared::Diagnostics::InvalidOperationException;
using Shared::Types::Collections::CollectionChangedEventArgs;
using Shared::Types::Collections::Generator;

// The themes name the same type, not a subclass of it.
static_assert(std::is_same_v<ObservableCollectionEx<int>, Themes::Patterns::ObservableCollectionEx<int>>);

QStringList Contents(const ObservableCollectionEx<QString>& list)
{
    return QStringList(list.begin(), list.end());
}

// "Add [x,y] @1" and "Count" lines, in the order raised.
struct Log
{
    // Both handlers capture this object, so it has to stay where it was made while they are
    // subscribed. Actions other than Add become "other", which matches no expected line.
    explicit Log(const ObservableCollectionEx<QString>& list)
        : changes(list.CollectionChanged.Subscribe([this](const CollectionChangedEventArgs<QString>& e) {
            Lines << (e.Action() == Shared::Types::Collections::NotifyCollectionChangedAction::Add
                          ? "Add [" + e.NewItems().join(',') + "] @" + QString::number(e.NewStartingIndex())
                          : QStringLiteral("other"));
        }))
        , properties(list.PropertyChanged.Subscribe([this](const QString& name) { Lines << name; }))
    {
    }
    // Declared before the connections, so it exists before a handler can write to it and is
    // destroyed after them.
    QStringList Lines;
    Shared::Types::Framework::EventConnection changes;
    Shared::Types::Framework::EventConnection properties;
};

// The items are taken by value because the coroutine reads them lazily, after the caller's
// temporary list may be gone.
Generator<QString> FailingAfter(QStringList items)
{
    for (const auto& item : items)
        co_yield item;
    // Thrown when the item after the last is asked for, so the items before it have already been
    // handed over.
    throw std::runtime_error("input failed");
}

TEST(ObservableCollectionExTest, BulkOperationsRaiseOneAddThenCount)
{
    struct Case
    {
        const char* name;
        std::function<void(ObservableCollectionEx<QString>&)> change;
        QStringList contents;
        QStringList lines;
    };
    // The list starts as a and b. Index 2 is its end and allowed; index 3 is out of range, but
    // with no items to insert nothing is thrown or raised.
    const std::vector<Case> cases = {
        {"Insert inside", [](auto& l) { l.Insert(1, {"x", "y", "z"}); }, {"a", "x", "y", "z", "b"},
         {"Add [x,y,z] @1", "Count"}},
        {"Insert at the end", [](auto& l) { l.Insert(2, {"x"}); }, {"a", "b", "x"}, {"Add [x] @2", "Count"}},
        {"Insert empty out of range", [](auto& l) { l.Insert(3, QStringList()); }, {"a", "b"}, {}},
        {"AddRange", [](auto& l) { l.AddRange(QStringList{"c", "d"}); }, {"a", "b", "c", "d"},
         {"Add [c,d] @2", "Count"}},
        {"AddRange empty", [](auto& l) { l.AddRange(QStringList()); }, {"a", "b"}, {}},
    };
    for (const auto& c : cases) {
        ObservableCollectionEx<QString> list;
        list.AddRange({"a", "b"});
        // Subscribed after the list is filled, so the log holds only what the case itself raises.
        Log log(list);
        c.change(list);
        EXPECT_EQ(Contents(list), c.contents) << c.name;
        EXPECT_EQ(log.Lines, c.lines) << c.name;
    }
}

TEST(ObservableCollectionExTest, InsertOutOfRangeFailsBeforeAnythingChanges)
{
    // With two items, 3 is the first index past the end and -1 the first below the start.
    for (int index : {3, -1}) {
        ObservableCollectionEx<QString> list;
        list.AddRange({"a", "b"});
        Log log(list);
        EXPECT_THROW(list.Insert(index, {"x"}), ArgumentOutOfRangeException) << index;
        EXPECT_EQ(Contents(list), QStringList({"a", "b"})) << index;
        EXPECT_TRUE(log.Lines.isEmpty()) << index;
    }
}

TEST(ObservableCollectionExTest, AnInputFailingPartWayKeepsAndReportsWhatWasPlaced)
{
    ObservableCollectionEx<QString> list;
    list.Add("a");
    Log log(list);

    // x and y are in the list when the input throws. They stay, are reported as one Add at 0, and
    // the exception still reaches the caller.
    EXPECT_THROW(list.Insert(0, FailingAfter({"x", "y"})), std::runtime_error);

    EXPECT_EQ(Contents(list), QStringList({"x", "y", "a"}));
    EXPECT_EQ(log.Lines, QStringList({"Add [x,y] @0", "Count"}));
    // With two subscribers a change made during a notification is refused. The Add after this
    // would throw if the failed insert had left the list marked as notifying.
    auto second = list.CollectionChanged.Subscribe([](const auto&) {});
    list.Add("z");
    EXPECT_EQ(list.Count(), 4);
}

TEST(ObservableCollectionExTest, TheInputSeesTheItemsPlacedSoFar)
{
    ObservableCollectionEx<QString> list;
    list.Add("a");
    // The generator reaches the list through the lambda's capture, so the lambda is kept in a
    // variable that outlives the insert.
    auto reading = [&list]() -> Generator<QString> {
        co_yield QStringLiteral("x");
        co_yield QString::number(list.Count());
    };
    list.Insert(1, reading());
    // The second item is made after the first was placed, so it counts a and x and reads 2.
    EXPECT_EQ(Contents(list), QStringList({"a", "x", "2"}));
}

TEST(ObservableCollectionExTest, ReentrancyFromASubscriber)
{
    ObservableCollectionEx<QString> list;
    QStringList outcomes;
    auto reentrant = list.CollectionChanged.Subscribe([&](const CollectionChangedEventArgs<QString>& e) {
        if (e.NewItems().value(0) == "bulk")
            list.AddRange({"nested bulk"});
        // The nested changes raise this handler again; their items are neither "bulk" nor
        // "single", so the recursion ends here.
        if (e.NewItems().value(0) != "single")
            return;
        try {
            list.Add("nested single");
            outcomes << "let through";
        } catch (const InvalidOperationException&) {
            outcomes << "refused";
        }
    });

    list.AddRange({"bulk"});
    EXPECT_EQ(Contents(list), QStringList({"bulk", "nested bulk"}));

    // This handler is the only subscriber, so its nested Add is let through.
    list.AddRange({"single"});
    // A second subscriber is enough to have the same nested Add refused. The handler catches the
    // exception, so the outer AddRange is not disturbed.
    auto second = list.CollectionChanged.Subscribe([](const auto&) {});
    list.AddRange({"single"});
    EXPECT_EQ(outcomes, QStringList({"let through", "refused"}));
}

TEST(ObservableCollectionExTest, TheThemesCollectionBehavesAlike)
{
    // Goes through the themes' header and name; inserting at 0 puts b before a.
    Themes::Patterns::ObservableCollectionEx<QString> list;
    list.AddRange({"a"});
    list.Insert(0, {"b"});
    EXPECT_EQ(QStringList(list.begin(), list.end()), QStringList({"b", "a"}));
}

} // namespace

} // namespace observable_collection_ex_test
} // namespace Kestrova::Patterns
