/*
 * Checks waiting for a named property change against a simulated clock. The task yields true when
 * the service raises that name and false when the time runs out, and either way the handler must
 * be gone from PropertyChanged afterwards. Time moves only through Advance, which makes the limits
 * exact.
 */
#include "Kv.Shared.Foundation/INotifyPropertyChangedExtensions.h"

#include "KvTesting/AsyncTestSupport.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Kestrova::Shared::Foundation {
namespace i_notify_property_changed_extensions_test {

namespace {

using namespace std::chrono_literals;

class Service : public NotifyBase2
{
};

class INotifyPropertyChangedExtensionsTest : public Types::Async::Testing::AsyncTest
{
protected:
    Service service;
};

TEST_F(INotifyPropertyChangedExtensionsTest, TheNamedChangeEndsTheWaitAtOnceAndDetachesTheHandler)
{
    auto wait = INotifyPropertyChangedExtensions::WaitForPropertyChanged(service, "IsAvailableOnlineApi");
    EXPECT_FALSE(wait.IsCompleted());
    EXPECT_TRUE(service.PropertyChanged.HasSubscribers());

    service.RaisePropertyChanged("IsAvailableOnlineApi");

    EXPECT_TRUE(Wait(wait));
    EXPECT_FALSE(service.PropertyChanged.HasSubscribers());
    // No timer may be left pending once the change has ended the wait early.
    EXPECT_EQ(Time->PendingCount(), 0u);
}

TEST_F(INotifyPropertyChangedExtensionsTest, OtherNamesDoNotCountAndTheTimeRunsOut)
{
    auto wait = INotifyPropertyChangedExtensions::WaitForPropertyChanged(service, "IsAvailableOnlineApi", 100);
    service.RaisePropertyChanged("IsSignedIn");
    // An empty name does not stand for a change of all properties, and the next name shows that
    // case matters.
    service.RaisePropertyChanged("");
    service.RaisePropertyChanged("isavailableonlineapi");
    // At 99 of 100 ms the wait is still open; the last millisecond ends it.
    Time->Advance(99ms);
    EXPECT_FALSE(wait.IsCompleted());
    Time->Advance(1ms);
    EXPECT_FALSE(Wait(wait));
    EXPECT_FALSE(service.PropertyChanged.HasSubscribers());
}

TEST_F(INotifyPropertyChangedExtensionsTest, ZeroTimeoutAnswersFalseAtOnce)
{
    auto wait = INotifyPropertyChangedExtensions::WaitForPropertyChanged(service, "IsAvailableOnlineApi", 0);
    // Done without the clock being advanced.
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_FALSE(Wait(wait));
}

TEST_F(INotifyPropertyChangedExtensionsTest, ANegativeTimeoutFailsTheWait)
{
    // The call itself returns normally; the exception is stored in the task and appears when it is
    // awaited.
    auto wait = INotifyPropertyChangedExtensions::WaitForPropertyChanged(service, "IsAvailableOnlineApi", -1);
    EXPECT_THROW(Wait(wait), Diagnostics::ArgumentOutOfRangeException);
}

} // namespace

} // namespace i_notify_property_changed_extensions_test
} // namespace Kestrova::Shared::Foundation
