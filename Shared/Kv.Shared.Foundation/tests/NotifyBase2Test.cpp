/*
 * Checks the order in which NotifyBase2 handles a property change: compare, store, run the
 * caller's callback, then raise PropertyChanged. An equal value ends the sequence at the
 * comparison. Two kinds of failure are told apart: an exception from a subscriber is logged as
 * handled and the set completes, while one from the callback reaches the caller before a
 * notification goes out. A direct RaisePropertyChanged does no such logging and lets the exception
 * through.
 */
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Kestrova::Shared::Foundation {
namespace notify_base2_test {

namespace {

using Diagnostics::Logging::Testing::LoggerFixture;

// Republishes SetValue so that the tests can call it from outside the class, on plain fields they
// can also read directly.
class Model : public NotifyBase2
{
public:
    using NotifyBase2::SetValue;

    QString Title;
    std::shared_ptr<QString> Note = std::make_shared<QString>("note");
};

class NotifyBase2Test : public LoggerFixture
{
};

TEST_F(NotifyBase2Test, OneChangeComparesStoresCallsBackThenNotifies)
{
    Model model;
    std::vector<QString> steps;
    auto connection = model.PropertyChanged.Subscribe([&](const QString& name) { steps.push_back("raised " + name); });

    model.SetValue(model.Title, "Report", [&](const QString& value) {
        steps.push_back("callback " + value + " stored " + model.Title);
    }, "Title");
    // Title already holds "Report", so this call must stop at the comparison; otherwise "callback
    // again" would show up in steps.
    model.SetValue(model.Title, "Report", [&](const QString&) { steps.push_back("callback again"); }, "Title");

    EXPECT_EQ(steps, (std::vector<QString>{"callback Report stored Report", "raised Title"}));
}

TEST_F(NotifyBase2Test, FailingSubscriberIsLoggedWithTheNameAndValue)
{
    auto sink = AttachSink();
    Model model;
    bool called = false;
    auto failing = model.PropertyChanged.Subscribe([](const QString&) { throw std::runtime_error("broken"); });

    model.SetValue(model.Title, "Report", [&](const QString&) { called = true; }, "Title");

    EXPECT_EQ(model.Title, "Report");
    EXPECT_TRUE(called);
    ASSERT_EQ(sink->Entries.size(), 1u);
    const auto& entry = sink->Entries[0];
    EXPECT_TRUE(entry.IsError);
    EXPECT_TRUE(entry.IsHandled);
    EXPECT_EQ(entry.OtherInfo, "RaisePropertyChanged event failed for 'Title'");
    ASSERT_TRUE(entry.Properties.has_value());
    EXPECT_EQ(entry.Properties->Value("propertyName"), "Title");
    EXPECT_EQ(entry.Properties->Value("newValue"), "Report");
    // The prefix stops at the dot, so the entry may name the header or the source file.
    EXPECT_TRUE(entry.FilePath.startsWith("Shared/Kv.Shared.Foundation/NotifyBase2.")) << entry.FilePath.toStdString();
    EXPECT_EQ(entry.Member, "SetValue");
}

TEST_F(NotifyBase2Test, FailingSubscriberOfANullValueLogsNullText)
{
    auto sink = AttachSink();
    Model model;
    auto failing = model.PropertyChanged.Subscribe([](const QString&) { throw std::runtime_error("broken"); });
    // Note starts non-null, so null is a real change and reaches the failing subscriber. There is
    // no value to turn into text, so the entry carries a fixed marker instead.
    model.SetValue(model.Note, nullptr, "Note");
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].Properties->Value("newValue"), "<null>");
}

TEST_F(NotifyBase2Test, FailingCallbackReachesTheCallerWithTheValueStoredAndNothingRaised)
{
    Model model;
    int raised = 0;
    auto connection = model.PropertyChanged.Subscribe([&](const QString&) { ++raised; });

    // The callback runs after the store and before the notification, so its exception leaves the
    // new value in Title and raised at 0.
    EXPECT_THROW(model.SetValue(model.Title, "Report", [](const QString&) { throw std::logic_error("no"); }, "Title"),
                 std::logic_error);
    EXPECT_EQ(model.Title, "Report");
    EXPECT_EQ(raised, 0);
}

TEST_F(NotifyBase2Test, WithoutSubscribersStoresAndCallsBack)
{
    Model model;
    bool called = false;
    model.SetValue(model.Title, "Report", [&](const QString&) { called = true; }, "Title");
    EXPECT_EQ(model.Title, "Report");
    EXPECT_TRUE(called);
}

TEST_F(NotifyBase2Test, RaisePropertyChangedCalledDirectlyPassesErrorsOn)
{
    Model model;
    auto failing = model.PropertyChanged.Subscribe([](const QString&) { throw std::runtime_error("broken"); });
    EXPECT_THROW(model.RaisePropertyChanged("Title"), std::runtime_error);
}

} // namespace

} // namespace notify_base2_test
} // namespace Kestrova::Shared::Foundation
