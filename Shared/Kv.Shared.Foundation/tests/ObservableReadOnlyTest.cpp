/*
 * Checks that a read-only view follows the observable it creates for its owner. The view
 * subscribes to its source on construction, and a write to the source passes through the view to
 * the view's own subscribers before it reaches handlers added to the source later. Dispose cuts
 * this forwarding but leaves reading intact. Exceptions from view subscribers travel back through
 * the source to the writer.
 */
#include "Kv.Shared.Foundation/ObservableReadOnly.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Kestrova::Shared::Foundation {
namespace observable_read_only_test {

namespace {

using Types::Framework::EventConnection;
using Collections::ValueChangedEventArgs;

struct Owner
{
    // Must stay declared before PageCount: members are initialized in this order, and the view's
    // constructor puts the new source into this pointer. The other way round, the pointer would be
    // initialized after it had been filled.
    std::shared_ptr<Observable<Owner*, int>> PageCountSource;
    ObservableReadOnly<Owner*, int> PageCount{this, PageCountSource, 3};
};

class ObservableReadOnlyTest : public ::testing::Test
{
protected:
    Owner owner;
    std::vector<QString> Steps;
    std::vector<const void*> Arguments;

    EventConnection RecordNames(INotifyPropertyChanged& source, const QString& tag)
    {
        return source.PropertyChanged.Subscribe([this, tag](const QString& name) { Steps.push_back(tag + " " + name); });
    }

    // Builds a handler that writes 1 for the expected sender and 0 for another, so "view 1 3->4"
    // means the sender was owner. The argument's address is kept for comparison and not read
    // through later.
    auto SenderAware(const QString& tag)
    {
        return [this, tag](Owner* const& sender, const ValueChangedEventArgs<int>& e) {
            Steps.push_back(QStringLiteral("%1 %2 %3->%4").arg(tag).arg(sender == &owner).arg(e.OldValue()).arg(e.NewValue()));
            Arguments.push_back(&e);
        };
    }
};

TEST_F(ObservableReadOnlyTest, TheViewReadsTheSourceCreatedForIt)
{
    EXPECT_EQ(owner.PageCount.Value(), 3);
    ASSERT_NE(owner.PageCountSource, nullptr);
    EXPECT_EQ(owner.PageCountSource->Value(), 3);
    EXPECT_EQ(owner.PageCountSource->Sender(), &owner);
}

TEST_F(ObservableReadOnlyTest, AWriteRaisesSourceThenViewThenTheOwnersSubscribers)
{
    auto& source = *owner.PageCountSource;
    auto sourceNames = RecordNames(source, "source");
    auto single = static_cast<Observable<int>&>(source).Changed.Subscribe([this](const ValueChangedEventArgs<int>& e) {
        Steps.push_back(QStringLiteral("single %1->%2").arg(e.OldValue()).arg(e.NewValue()));
        Arguments.push_back(&e);
    });
    auto ownerSubscriber = source.Changed.Subscribe(SenderAware("owner"));
    auto viewNames = RecordNames(owner.PageCount, "view");
    auto viewSubscriber = owner.PageCount.Changed.Subscribe(SenderAware("view"));

    source.UpdateValue(4);

    // The view comes before "owner" although the test subscribed "owner" first, because the view's
    // own subscription dates from the construction of owner. Handlers taking a single argument run
    // before the sender-aware ones.
    EXPECT_EQ(Steps, (std::vector<QString>{"source Value", "single 3->4", "view Value", "view 1 3->4", "owner 1 3->4"}));
    EXPECT_EQ(owner.PageCount.Value(), 4);
    // The view passes on the change object it got: one object for both.
    ASSERT_EQ(Arguments.size(), 3u);
    // Index 0 belongs to the single-argument handler, 1 to the view's subscriber and 2 to the
    // owner's.
    EXPECT_EQ(Arguments[1], Arguments[2]);

    Steps.clear();
    source.UpdateValue(4);
    EXPECT_TRUE(Steps.empty());
}

TEST_F(ObservableReadOnlyTest, AfterDisposeTheViewIsQuietButStillReadsTheSource)
{
    auto& source = *owner.PageCountSource;
    auto ownerSubscriber = source.Changed.Subscribe(SenderAware("owner"));
    auto viewNames = RecordNames(owner.PageCount, "view");
    auto viewSubscriber = owner.PageCount.Changed.Subscribe(SenderAware("view"));

    owner.PageCount.Dispose();
    // Disposing a second time must do no harm.
    owner.PageCount.Dispose();
    source.UpdateValue(9);

    EXPECT_EQ(owner.PageCount.Value(), 9);
    EXPECT_EQ(Steps, std::vector<QString>{"owner 1 3->9"});
}

TEST_F(ObservableReadOnlyTest, AttachAndNotifyWithoutASenderSubscribesToTheViewOnly)
{
    std::shared_ptr<Observable<Owner*, int>> source;
    ObservableReadOnly<Owner*, int> view(nullptr, source, 5);
    std::vector<QString> calls;
    auto attached = view.AttachAndNotify([&](Owner* const& sender, const ValueChangedEventArgs<int>& e) {
        calls.push_back(QStringLiteral("%1 %2->%3").arg(sender == nullptr).arg(e.OldValue()).arg(e.NewValue()));
    });
    source->UpdateValue(6);
    // The first call comes from AttachAndNotify itself, with int's zero as the old value; the
    // second comes from the write of 6. Both carry the null sender.
    EXPECT_EQ(calls, (std::vector<QString>{"1 0->5", "1 5->6"}));
    view.Dispose();
    // The handler hangs on the view, so this write does not reach it. Had it been attached to the
    // source, there would be a third call.
    source->UpdateValue(7);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ObservableReadOnlyTest, AFailingViewSubscriberStopsTheSourcesLaterSubscribers)
{
    auto& source = *owner.PageCountSource;
    auto ownerSubscriber = source.Changed.Subscribe(SenderAware("owner"));
    auto failing = owner.PageCount.Changed.Subscribe([](Owner* const&, const auto&) { throw std::runtime_error("x"); });
    // The view forwards from inside the source's round of calls, so the exception ends that round
    // before "owner" runs. The value was stored beforehand and stays 4.
    EXPECT_THROW(source.UpdateValue(4), std::runtime_error);
    EXPECT_EQ(owner.PageCount.Value(), 4);
    EXPECT_TRUE(Steps.empty());

    // Removed so that the next exception can come from the PropertyChanged subscriber alone. The
    // view does not catch that one either.
    failing.Disconnect();
    auto failingName = owner.PageCount.PropertyChanged.Subscribe([](const QString&) { throw std::runtime_error("x"); });
    EXPECT_THROW(source.UpdateValue(5), std::runtime_error);
}

} // namespace

} // namespace observable_read_only_test
} // namespace Kestrova::Shared::Foundation
