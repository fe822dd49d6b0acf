/*
 * Checks the change sequence of Observable: compare, store, raise PropertyChanged with "Value",
 * then call the Changed subscribers in the order they were added. UpdateValue reports whether
 * there was a change. The two events treat failures differently: a PropertyChanged exception is
 * logged and the sequence goes on, while a Changed exception stops it and reaches the writer. The
 * form with a sender adds a second Changed event, raised after the single-argument one.
 */
#include "Kv.Shared.Foundation/Observable.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Kestrova::Shared::Foundation {
namespace observable_test {

namespace {

using Types::Framework::EventConnection;
using Collections::ValueChangedEventArgs;
using Diagnostics::Logging::Testing::LoggerFixture;

// Equality by Id makes two distinct allocations equal, which the test of shared pointers relies
// on.
struct Item
{
    int Id = 0;
    bool operator==(const Item& other) const { return Id == other.Id; }
};

class ObservableTest : public LoggerFixture
{
protected:
    std::vector<QString> Steps;

    // T must be a type that QString::arg accepts, since both values are written into the step
    // text.
    template <typename T>
    EventConnection RecordChanges(Observable<T>& observable, const QString& tag)
    {
        return observable.Changed.Subscribe([this, tag](const ValueChangedEventArgs<T>& e) {
            Steps.push_back(QStringLiteral("%1 %2->%3").arg(tag).arg(e.OldValue()).arg(e.NewValue()));
        });
    }

    EventConnection RecordNames(INotifyPropertyChanged& source, const QString& tag)
    {
        return source.PropertyChanged.Subscribe([this, tag](const QString& name) { Steps.push_back(tag + " " + name); });
    }
};

TEST_F(ObservableTest, AChangeRaisesValueThenEachSubscriberInOrder)
{
    Observable<int> observable(3);
    EXPECT_EQ(observable.Value(), 3);
    auto names = RecordNames(observable, "property");
    auto first = RecordChanges(observable, "first");
    auto second = RecordChanges(observable, "second");

    EXPECT_TRUE(observable.UpdateValue(4));
    // Writing the current value returns false and adds no step, so the expected list goes straight
    // from 3->4 to 4->5.
    EXPECT_FALSE(observable.UpdateValue(4));
    observable.SetValue(5);

    EXPECT_EQ(Steps, (std::vector<QString>{"property Value", "first 3->4", "second 3->4", "property Value",
                                           "first 4->5", "second 4->5"}));
    EXPECT_EQ(observable.Value(), 5);
}

TEST_F(ObservableTest, AnEqualDifferentObjectIsNotStored)
{
    const auto first = std::make_shared<Item>(Item{1});
    Observable<std::shared_ptr<Item>> observable(first);
    int changes = 0;
    auto connection = observable.Changed.Subscribe([&](const auto&) { ++changes; });
    EXPECT_FALSE(observable.UpdateValue(std::make_shared<Item>(Item{1})));
    // Pointer comparison: the equal item was dropped and the first one is still held.
    EXPECT_EQ(observable.Value(), first);
    EXPECT_EQ(changes, 0);
}

TEST_F(ObservableTest, AttachAndNotifyCallsAtOnceFromTheZeroValueThenSubscribes)
{
    Observable<int> zero;
    auto initial = RecordChanges(zero, "zero");
    Steps.clear();
    // The handler is called before it is subscribed, with a default-constructed old value. Here
    // that gives 0->0, a call made although nothing changed.
    auto attached = zero.AttachAndNotify([this](const ValueChangedEventArgs<int>& e) {
        Steps.push_back(QStringLiteral("attached %1->%2").arg(e.OldValue()).arg(e.NewValue()));
    });
    zero.UpdateValue(2);
    // On the write of 2, "zero" comes first because it was subscribed first.
    EXPECT_EQ(Steps, (std::vector<QString>{"attached 0->0", "zero 0->2", "attached 0->2"}));

    Observable<int> observable(7);
    // The immediate call throws before a subscription is made, so the observable is left without
    // subscribers.
    EXPECT_THROW(auto c = observable.AttachAndNotify([](const auto&) { throw std::runtime_error("broken"); }),
                 std::runtime_error);
    EXPECT_FALSE(observable.Changed.HasSubscribers());
}

TEST_F(ObservableTest, AHandlerAddedTwiceIsCalledTwice)
{
    Observable<int> observable;
    int calls = 0;
    const auto handler = [&](const ValueChangedEventArgs<int>&) { ++calls; };
    auto a = observable.Changed.Subscribe(handler);
    // Subscriptions are not merged by handler; each of the two has its own connection and can be
    // ended alone. The first write gives 2 calls, and after b is disconnected the second write
    // adds 1, making 3.
    auto b = observable.Changed.Subscribe(handler);
    observable.UpdateValue(1);
    EXPECT_EQ(calls, 2);
    b.Disconnect();
    observable.UpdateValue(2);
    EXPECT_EQ(calls, 3);
}

TEST_F(ObservableTest, AFailingChangedSubscriberReachesTheWriterWithTheValueStored)
{
    Observable<int> observable;
    auto failing = observable.Changed.Subscribe([](const auto&) { throw std::runtime_error("broken"); });
    auto later = RecordChanges(observable, "later");
    // The store comes before the calls, so the writer gets an exception although the value is
    // already 1. The later subscriber is skipped.
    EXPECT_THROW(observable.UpdateValue(1), std::runtime_error);
    EXPECT_EQ(observable.Value(), 1);
    EXPECT_TRUE(Steps.empty());
}

TEST_F(ObservableTest, AFailingPropertyChangedSubscriberIsLoggedAndTheChangeGoesOn)
{
    auto sink = AttachSink();
    Observable<QString> observable;
    auto failing = observable.PropertyChanged.Subscribe([](const QString&) { throw std::runtime_error("broken"); });
    auto changes = RecordChanges(observable, "changed");
    EXPECT_TRUE(observable.UpdateValue("Report"));
    // Changed is still raised after the logged failure. The old value is an empty QString, hence
    // nothing before the arrow.
    EXPECT_EQ(Steps, std::vector<QString>{"changed ->Report"});
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].OtherInfo, "Value=Report");
    // The entry names SetProperty because the exception is caught there, not in UpdateValue.
    EXPECT_EQ(sink->Entries[0].Member, "SetProperty");
}

TEST_F(ObservableTest, SenderAwareSubscribersFollowTheSingleArgumentOnesWithTheSender)
{
    int owner = 0;
    Observable<int*, int> observable(&owner, 1);
    EXPECT_EQ(observable.Sender(), &owner);
    // The sender-aware type has its own Changed taking two arguments, so the single-argument event
    // is reached through a reference to the base.
    Observable<int>& plain = observable;
    auto single = RecordChanges(plain, "single");
    auto aware = observable.Changed.Subscribe([&](int* const& sender, const ValueChangedEventArgs<int>& e) {
        Steps.push_back(QStringLiteral("aware %1 %2->%3").arg(sender == &owner).arg(e.OldValue()).arg(e.NewValue()));
    });
    auto attached = observable.AttachAndNotify([&](int* const& sender, const ValueChangedEventArgs<int>& e) {
        Steps.push_back(QStringLiteral("attached %1 %2->%3").arg(sender == &owner).arg(e.OldValue()).arg(e.NewValue()));
    });

    observable.UpdateValue(2);

    // The immediate call reports 0->1: its old value is int's zero, not an earlier value of the
    // observable. On the write, the single-argument subscriber precedes both sender-aware ones.
    EXPECT_EQ(Steps, (std::vector<QString>{"attached 1 0->1", "single 1->2", "aware 1 1->2", "attached 1 1->2"}));
}

} // namespace

} // namespace observable_test
} // namespace Kestrova::Shared::Foundation
