/*
 * Checks how NotifyBase setters decide that a value changed, and whom they tell. A setter returns
 * false and stays silent for an equal value; otherwise it stores the value, raises the property's
 * name and then the extra names, and returns true. Subscriber exceptions are caught and logged
 * inside the setter, whereas a direct NotifyPropertyChanged passes them on. The fixture collects
 * what subscribers saw in Raised, so the tests can compare order as well as content.
 */
#include "Kv.Shared.Foundation/NotifyBase.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <QString>

#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Foundation {
namespace notify_base_test {

namespace {

using Types::Framework::EventConnection;
using Diagnostics::Logging::Testing::LoggerFixture;

// Compares by Id, so two separately allocated items can be equal. The tests use this to tell
// comparison of the objects from comparison of the pointers.
struct Item
{
    int Id = 0;
    bool operator==(const Item& other) const { return Id == other.Id; }
};

class Model : public NotifyBase
{
public:
    using NotifyBase::NotifyPropertyChanged;
    using NotifyBase::SetProperty;
    using NotifyBase::SetValue;

    QString Title;
    // NaN differs from itself under the built-in ==. Starting from NaN lets a test show that
    // setting NaN again does not count as a change.
    double Zoom = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<Item> Selected;
};

class NotifyBaseTest : public LoggerFixture
{
protected:
    // Every name raised, tagged with the subscriber that saw it.
    std::vector<std::pair<int, QString>> Raised;

    // The handler writes to the fixture's Raised, and the subscriber number tells apart several
    // recorders on one model. The caller holds the returned connection.
    EventConnection Record(Model& model, int subscriber)
    {
        return model.PropertyChanged.Subscribe([this, subscriber](const QString& name) {
            Raised.emplace_back(subscriber, name);
        });
    }
};

TEST_F(NotifyBaseTest, EqualValueIsNeitherStoredNorAnnounced)
{
    Model model;
    const auto first = std::make_shared<Item>(Item{1});
    // Written straight to the fields, so no setter runs while the starting state is prepared.
    model.Selected = first;
    model.Title = "Report";
    auto connection = Record(model, 1);

    EXPECT_FALSE(model.SetProperty(model.Title, QString("Report"), "Title"));
    EXPECT_FALSE(model.SetProperty(model.Zoom, std::numeric_limits<double>::quiet_NaN(), "Zoom"));
    EXPECT_FALSE(model.SetProperty(model.Selected, std::make_shared<Item>(Item{1}), "Selected"));
    // Compares addresses: the equal item passed above must not have replaced the original pointer.
    EXPECT_EQ(model.Selected, first);
    EXPECT_TRUE(Raised.empty());
}

TEST_F(NotifyBaseTest, NullAndNonNullAreChangesBothWays)
{
    Model model;
    auto connection = Record(model, 1);
    // Null to null is no change, so of the three calls two raise a name.
    EXPECT_FALSE(model.SetProperty(model.Selected, nullptr, "Selected"));
    EXPECT_TRUE(model.SetProperty(model.Selected, std::make_shared<Item>(Item{1}), "Selected"));
    EXPECT_TRUE(model.SetProperty(model.Selected, nullptr, "Selected"));
    EXPECT_EQ(Raised.size(), 2u);
}

TEST_F(NotifyBaseTest, RaisesThePropertyThenTheOtherNamesToEverySubscriberInOrder)
{
    Model model;
    auto one = Record(model, 1);
    auto two = Record(model, 2);

    EXPECT_TRUE(model.SetValue(model.Title, "Report", "Title", "A", "B"));

    EXPECT_EQ(model.Title, "Report");
    // One name goes to both subscribers before the next name starts; the order is not one
    // subscriber receiving its three names in a row.
    const std::vector<std::pair<int, QString>> expected{{1, "Title"}, {2, "Title"}, {1, "A"},
                                                        {2, "A"},     {1, "B"},     {2, "B"}};
    EXPECT_EQ(Raised, expected);
}

TEST_F(NotifyBaseTest, FailingSubscriberIsLoggedAndTheSetterStillReportsTheChange)
{
    auto sink = AttachSink();
    Model model;
    auto failing = model.PropertyChanged.Subscribe([](const QString&) { throw std::runtime_error("broken"); });
    auto later = Record(model, 2);

    // The first subscriber throws on "Title", which ends the whole round: the later subscriber
    // sees nothing, and "A" and "B" are not raised. That is why a single entry is logged, yet the
    // result is still true because the value was stored.
    EXPECT_TRUE(model.SetProperty(model.Title, "Report", "Title", "A", "B"));

    EXPECT_EQ(model.Title, "Report");
    EXPECT_TRUE(Raised.empty());
    ASSERT_EQ(sink->Entries.size(), 1u);
    const auto& entry = sink->Entries[0];
    EXPECT_TRUE(entry.IsError);
    EXPECT_TRUE(entry.IsHandled);
    EXPECT_EQ(entry.OtherInfo, "Title=Report");
    EXPECT_TRUE(entry.FilePath.startsWith("Shared/Kv.Shared.Foundation/NotifyBase.")) << entry.FilePath.toStdString();
    EXPECT_EQ(entry.Member, "SetProperty");
    EXPECT_FALSE(entry.Properties.has_value());
    EXPECT_THROW(std::rethrow_exception(entry.Exception), std::runtime_error);
}

TEST_F(NotifyBaseTest, FailingSubscriberOfANullValueLogsAnEmptyText)
{
    auto sink = AttachSink();
    Model model;
    model.Selected = std::make_shared<Item>(Item{1});
    auto failing = model.PropertyChanged.Subscribe([](const QString&) { throw std::runtime_error("broken"); });

    EXPECT_TRUE(model.SetProperty(model.Selected, nullptr, "Selected"));
    ASSERT_EQ(sink->Entries.size(), 1u);
    // A null value adds nothing after the equals sign.
    EXPECT_EQ(sink->Entries[0].OtherInfo, "Selected=");
}

TEST_F(NotifyBaseTest, WithoutSubscribersTheValueIsStillStored)
{
    Model model;
    EXPECT_TRUE(model.SetProperty(model.Title, "Report", "Title"));
    EXPECT_EQ(model.Title, "Report");
}

TEST_F(NotifyBaseTest, NotifyPropertyChangedCalledDirectlyPassesErrorsOn)
{
    Model model;
    auto failing = model.PropertyChanged.Subscribe([](const QString&) { throw std::runtime_error("broken"); });
    EXPECT_THROW(model.NotifyPropertyChanged("Title"), std::runtime_error);
}

} // namespace

} // namespace notify_base_test
} // namespace Kestrova::Shared::Foundation
