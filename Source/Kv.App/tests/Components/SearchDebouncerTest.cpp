// The search box publishes its query once typing pauses, in virtual time.
#include "Kv.App/Components/SearchDebouncer.h"

#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrova::Components {
namespace search_debouncer_test {

namespace {

using namespace std::chrono_literals;
using Shared::Types::Async::VirtualTimeSource;

class SearchDebouncerTest : public ::testing::Test
{
protected:
    void Type(const char* text) { debouncer.TextChanged(QString::fromLatin1(text)); }

    // Declared ahead of the debouncer because members are built in this order: the clock and the
    // list exist before the box takes them, and outlive it on teardown.
    std::shared_ptr<VirtualTimeSource> time = std::make_shared<VirtualTimeSource>();
    std::vector<QString> published;
    // An absent query is recorded as "<null>", which keeps it apart from an empty text in the
    // list.
    SearchDebouncer debouncer{time, [this](const std::optional<QString>& q) { published.push_back(q.value_or("<null>")); }};
};

TEST_F(SearchDebouncerTest, ThreeQuickKeysPublishOnceAfterTheLastOnesDelay)
{
    Type("a");
    time->Advance(200ms);
    Type("ab");
    time->Advance(200ms);
    Type("abc");
    // The default delay is 500 ms from the last key. That key falls at 400 ms, so nothing is due
    // at 899 ms and the text comes at 900 ms.
    time->Advance(499ms);
    EXPECT_TRUE(published.empty());
    time->Advance(1ms);
    EXPECT_EQ(published, std::vector<QString>{"abc"});
    EXPECT_EQ(debouncer.Query(), QString("abc"));
}

TEST_F(SearchDebouncerTest, TypeThenDeleteWithinTheDelayPublishesTheFirstText)
{
    Type("a");
    time->Advance(100ms);
    Type("ab");
    time->Advance(100ms);
    Type("a");
    // Keys fall at 0, 100 and 200 ms, so their waits end by 700 ms. Two seconds runs past them
    // all.
    time->Advance(2s);
    EXPECT_EQ(published, std::vector<QString>{"a"}) << "the two-letter wait publishes nothing; the last wait repeats 'a'";
}

TEST_F(SearchDebouncerTest, EnterPublishesAtOnceAndThePendingWaitRaisesNothing)
{
    Type("report");
    debouncer.Enter();
    EXPECT_EQ(published, std::vector<QString>{"report"});
    time->Advance(1s);
    EXPECT_EQ(published.size(), 1u);
}

TEST_F(SearchDebouncerTest, ZeroDelayPublishesEveryChange)
{
    debouncer.SetDelay(0ms);
    Type("x");
    Type("xy");
    // No time has passed here: with no delay the publishing happens inside TextChanged itself.
    EXPECT_EQ(published, (std::vector<QString>{"x", "xy"}));
    EXPECT_EQ(time->PendingCount(), 0u);
    debouncer.SetDelay(-5ms);
    EXPECT_EQ(debouncer.Delay(), 0ms);
}

TEST_F(SearchDebouncerTest, AHostQueryComesBackWithoutAChange)
{
    debouncer.SetQuery(QStringLiteral("ink"));
    ASSERT_EQ(published, std::vector<QString>{"ink"});
    Type("ink");
    // Typing the text the host has just set starts nothing that publishes it a second time.
    time->Advance(1s);
    EXPECT_EQ(published.size(), 1u);
}

TEST(SearchDebouncer, WaitsOutlivingTheBoxDoNothing)
{
    auto time = std::make_shared<VirtualTimeSource>();
    int calls = 0;
    {
        SearchDebouncer debouncer(time, [&calls](const std::optional<QString>&) { ++calls; });
        debouncer.TextChanged(QStringLiteral("gone"));
    }
    // The clock outlives the box, so the wait falls due after its owner is destroyed.
    time->Advance(1s);
    EXPECT_EQ(calls, 0);
}

} // namespace

} // namespace search_debouncer_test
} // namespace Kestrova::Components
