/*
 * Checks the arguments that describe a change to a collection, and the event that delivers them.
 * The first test tries combinations of action, items and index that must be refused; the next ones
 * check what a reset, an add, a remove and a move carry on their new and old sides, where -1
 * stands for no index. The last two raise the event and follow the order of the handlers and what
 * an exception in one of them does.
 */
#include "Kv.DataModel/NotifyCollectionChangedEventArgs.h"
#include "Kv.DataModel/NotifyCollectionChangedEventHandler.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

namespace Kestrova {
namespace notify_collection_changed_event_args_test {

namespace {

using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::ArgumentNullException;
using Args = NotifyCollectionChangedEventArgs<QString>;
using Kind = NotifyCollectionChangedAction;

// Reaches the constructors the Create functions stand for.
struct Construct : Args
{
    explicit Construct(Kind action) : Args(action) {}
    Construct(Kind action, ItemList items, int startingIndex = -1) : Args(action, std::move(items), startingIndex) {}
    Construct(Kind action, QString item, int index, int oldIndex) : Args(action, std::move(item), index, oldIndex) {}
};

// Each call makes a list of its own, so the tests can compare pointers to tell a kept list from a
// copied one.
Args::ItemList Items(QStringList items)
{
    return std::make_shared<QList<QString>>(std::move(items));
}

TEST(NotifyCollectionChangedEventArgsTest, ConstructorsRefuseWhatTheirKindCannotCarry)
{
    struct Case
    {
        const char* name;
        // Held as a function so that the constructor runs inside the try block of the loop.
        // Building the arguments in the table itself would throw before the first row is checked.
        std::function<void()> construct;
        // True where the error has to be an ArgumentNullException, false where it has to be an
        // ArgumentException that is not one.
        bool missingArgument;
        QString message;
        QString paramName;
    };
    // CreateAdd takes a list or a single item, so its null is passed as an ItemList to pick the
    // list. The index row uses -2 because -1 is allowed and means that no index is given.
    const std::vector<Case> cases = {
        {"reset with Add", [] { Construct(Kind::Add); }, false, "Action must be Reset", "action"},
        {"items with Move", [] { Construct(Kind::Move, Items({"a"})); }, false,
         "Action must be Reset, Add, or Remove", "action"},
        {"items with Replace", [] { Construct(Kind::Replace, Items({"a"})); }, false,
         "Action must be Reset, Add, or Remove", "action"},
        {"Reset with items", [] { Construct(Kind::Reset, Items({"a"})); }, false,
         "When action is Reset, changedItems must be null and startingIndex must be -1", "action"},
        {"Reset with an index", [] { Construct(Kind::Reset, nullptr, 0); }, false,
         "When action is Reset, changedItems must be null and startingIndex must be -1", "action"},
        {"Add without items", [] { Args::CreateAdd(Args::ItemList()); }, true,
         "When action is Add or Remove, changedItems must not null.", "changedItems"},
        {"Remove without items", [] { Args::CreateRemove(nullptr); }, true,
         "When action is Add or Remove, changedItems must not null.", "changedItems"},
        {"Add below -1", [] { Construct(Kind::Add, Items({"a"}), -2); }, false,
         "When action is Add or Remove, startingIndex must not be less than -1.", "startingIndex"},
        {"Move to -1", [] { Args::CreateMove("a", -1, 0); }, false, "Action must be Move and index >= 0.", {}},
        {"item with Add", [] { Construct(Kind::Add, "a", 0, 0); }, false, "Action must be Move and index >= 0.", {}},
    };
    for (const auto& c : cases) {
        try {
            c.construct();
            // Reached when nothing was thrown. It marks the test as failed but does not end it, so
            // the remaining rows are still checked.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ArgumentException& e) {
            // The handler catches both error types through their base, and the cast tells them
            // apart. It is compared in both directions, so a null-argument error in a row that
            // expects the plain one fails too.
            EXPECT_EQ(dynamic_cast<const ArgumentNullException*>(&e) != nullptr, c.missingArgument) << c.name;
            EXPECT_EQ(e.Message(), c.message) << c.name;
            EXPECT_EQ(e.ParamName(), c.paramName) << c.name;
        }
    }
}

TEST(NotifyCollectionChangedEventArgsTest, AResetCarriesNothing)
{
    const auto reset = Args::CreateReset();
    EXPECT_EQ(reset.Action(), Kind::Reset);
    EXPECT_EQ(reset.NewItems(), nullptr);
    EXPECT_EQ(reset.OldItems(), nullptr);
    EXPECT_EQ(reset.NewStartingIndex(), -1);
    EXPECT_EQ(reset.OldStartingIndex(), -1);

    // Naming the null list and -1 outright is allowed, since these are the values a reset has
    // anyway; the table above shows that any list or an index of 0 is refused.
    const Construct accepted(Kind::Reset, nullptr, -1);
    EXPECT_EQ(accepted.Action(), Kind::Reset);
}

TEST(NotifyCollectionChangedEventArgsTest, AnAddOfOneItemWrapsItInANewList)
{
    const auto add = Args::CreateAdd(QString("a"));
    EXPECT_EQ(add.Action(), Kind::Add);
    // Ends the test on a null list, which the next line would otherwise dereference.
    ASSERT_NE(add.NewItems(), nullptr);
    EXPECT_EQ(*add.NewItems(), QStringList({"a"}));
    EXPECT_EQ(add.NewStartingIndex(), -1);
    EXPECT_EQ(add.OldItems(), nullptr);
    EXPECT_EQ(add.OldStartingIndex(), -1);
}

TEST(NotifyCollectionChangedEventArgsTest, GivenListsAreKeptNotCopied)
{
    auto added = Items({"a"});
    const auto add = Args::CreateAdd(added);
    // The list grows after the arguments were made, and they show the new item too, because they
    // share the list. Whoever raises a change must not alter the list while handlers still rely on
    // it.
    added->append("b");
    EXPECT_EQ(add.NewItems(), added);
    EXPECT_EQ(*add.NewItems(), QStringList({"a", "b"}));

    // An empty list is accepted for a removal; what is refused is a null one.
    auto removed = Items({});
    const auto remove = Args::CreateRemove(removed);
    EXPECT_EQ(remove.Action(), Kind::Remove);
    EXPECT_EQ(remove.OldItems(), removed);
    EXPECT_EQ(remove.NewItems(), nullptr);
    EXPECT_EQ(remove.OldStartingIndex(), -1);
}

TEST(NotifyCollectionChangedEventArgsTest, AMoveHoldsTheItemOnBothSides)
{
    // The new index comes before the old one: this item moves from 5 to 0.
    const auto move = Args::CreateMove("a", 0, 5);
    EXPECT_EQ(move.Action(), Kind::Move);
    EXPECT_EQ(*move.NewItems(), QStringList({"a"}));
    EXPECT_EQ(*move.OldItems(), QStringList({"a"}));
    // Compares pointers, not contents: each side has its own list, though both hold the same
    // single item.
    EXPECT_NE(move.NewItems(), move.OldItems());
    EXPECT_EQ(move.NewStartingIndex(), 0);
    EXPECT_EQ(move.OldStartingIndex(), 5);

    // The old index is passed on as given, even when negative, while a new index of -1 is refused.
    EXPECT_EQ(Args::CreateMove("a", 3, -7).OldStartingIndex(), -7);
}

TEST(NotifyCollectionChangedEventArgsTest, HandlersAreCalledInOrderWithTheSameArguments)
{
    // With two type arguments the handlers get the source and the change; with the item type alone
    // they get just the change.
    NotifyCollectionChangedEventHandler<const QStringList&, QString> changed;
    NotifyCollectionChangedEventHandler<QString> withoutSource;
    const QStringList source{"a"};
    QStringList log;
    auto first = changed.Subscribe([&](const QStringList& s, const Args& e) {
        log << "first " + s.join(',') + " " + e.NewItems()->join(',');
    });
    auto second = changed.Subscribe([&](const QStringList& s, const Args& e) {
        log << "second " + s.join(',') + " " + e.NewItems()->join(',');
    });
    auto only = withoutSource.Subscribe([&](const Args& e) { log << "typed " + e.NewItems()->join(','); });

    changed.Raise(source, Args::CreateAdd(QString("x")));
    withoutSource.Raise(Args::CreateAdd(QString("y")));

    EXPECT_EQ(log, QStringList({"first a x", "second a x", "typed y"}));
}

TEST(NotifyCollectionChangedEventArgsTest, AFailingHandlerEndsTheRaise)
{
    NotifyCollectionChangedEventHandler<const QStringList&, QString> changed;
    QStringList log;
    // The exception passes through Raise to the caller, and handlers subscribed later are not
    // called for that change, so the log ends at "first".
    auto first = changed.Subscribe([&](const QStringList&, const Args&) {
        log << "first";
        throw std::runtime_error("handler failed");
    });
    auto second = changed.Subscribe([&](const QStringList&, const Args&) { log << "second"; });

    // A reset has no list of new items. That does no harm here, since these handlers do not look
    // at their arguments.
    EXPECT_THROW(changed.Raise(QStringList(), Args::CreateReset()), std::runtime_error);
    EXPECT_EQ(log, QStringList({"first"}));
}

} // namespace

} // namespace notify_collection_changed_event_args_test
} // namespace Kestrova
