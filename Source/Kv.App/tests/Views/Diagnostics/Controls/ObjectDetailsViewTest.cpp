/*
 * Checks how an object is turned into a grid of rows: its properties with their values as text,
 * then its methods that take a single enumeration, offered as choices. The suite registers
 * descriptors for two sample types, and each test hands an object to the view and reads the rows
 * or the items drawn for them. Changes to the object arrive as notifications and refresh the rows
 * later through the dispatcher, so tests look once before and once after the event loop has run.
 */
#include "Kv.App/Views/Diagnostics/Controls/ObjectDetailsView.h"

#include "Kv.App/Services/Threading/ThreadDispatcher.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QObject>

#include <stdexcept>
#include <thread>
#include <typeindex>

namespace object_details_view_test {

// Gives the namespace a meta-object, which Q_ENUM_NS needs. Through it the value names can be read
// at run time and shown as choices.
Q_NAMESPACE

enum class Shade { Pale = 0, Deep = 1, Gone = 2 };
Q_ENUM_NS(Shade)

}

namespace object_details_view_test {

using namespace Kestrova::Views::Diagnostics::Controls;
using Kestrova::Testing::QuickWindow;

// Serves twice: as an inspected object with nothing to show, and as the value of Sample's Part
// property.
class Empty
{
};

// Covers the kinds of member the grid treats differently: plain values, a nested object, a secret,
// a getter that throws, and methods that do or do not become rows.
class Sample final : public Kestrova::Shared::Foundation::NotifyBase2
{
public:
    QString Name() const { return _name; }
    // Raises the change under "Name", the same name the property is registered with.
    void SetName(QString value) { SetValue(_name, std::move(value), "Name"); }
    int Count() const { return 3; }
    std::shared_ptr<Empty> Part() const { return std::make_shared<Empty>(); }
    QString AccessToken() const { return QStringLiteral("abc123"); }
    // Throws on each read, so building the rows has to survive one bad getter and still list the
    // members after it.
    QString Broken() const { throw std::runtime_error("unreadable"); }
    void SetShade(Shade value) { Shades.push_back(value); }
    void SetTwo(Shade, Shade) {}
    void SetNumber(int) {}
    // Takes one enumeration just as SetShade does, yet gets no row; its name is the only
    // difference the descriptor can see.
    void set_Shade(Shade value) { Shades.push_back(value); }

    // Keeps each call in order, repeats included, so a setter called twice for one choice would
    // show.
    std::vector<Shade> Shades;

private:
    QString _name = QStringLiteral("first");
};

class ObjectDetailsViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Descriptors are kept by type, not by object, so registering once serves the whole suite.
        // The order of the calls below is the order of the rows.
        ObjectDescriptorRegistry::Register(std::type_index(typeid(Sample)),
                                      ObjectDescriptorBuilder<Sample>()
                                          .Property("Name", &Sample::Name)
                                          .Property("Count", &Sample::Count)
                                          .Property("AccessToken", &Sample::AccessToken)
                                          .Property("Broken", &Sample::Broken)
                                          .Property("Part", &Sample::Part)
                                          .Method("SetShade", &Sample::SetShade)
                                          .Method("SetTwo", &Sample::SetTwo)
                                          .Method("SetNumber", &Sample::SetNumber)
                                          .Method("set_Shade", &Sample::set_Shade)
                                          .Build());
        ObjectDescriptorRegistry::Register(std::type_index(typeid(Empty)), ObjectDescriptorBuilder<Empty>().Build());
    }
    void SetUp() override { Kestrova::Shared::Diagnostics::UIThreadRegistry::Register(); }

    // The view is built from the window's engine and root item and from the dispatcher, so both
    // are declared above it and are destroyed after it.
    QuickWindow window{500, 300};
    std::shared_ptr<Kestrova::Services::Threading::ThreadDispatcher> dispatcher =
        std::make_shared<Kestrova::Services::Threading::ThreadDispatcher>();
    ObjectDetailsView view{window.Engine, dispatcher, window.Root()};
};

TEST_F(ObjectDetailsViewTest, AnObjectWithoutMembersGivesAnEmptyGrid)
{
    view.SetData(std::make_shared<Empty>());
    EXPECT_TRUE(view.Rows().empty());
    // Empty has no change notifications, so there is nothing to subscribe to.
    EXPECT_FALSE(view.IsSubscribed());
}

TEST_F(ObjectDetailsViewTest, PropertiesComeFirstInOrderThenOnlyTheSingleEnumerationSetters)
{
    const auto sample = std::make_shared<Sample>();
    view.SetData(sample);
    const auto rows = view.Rows();
    // Nine members are registered, but SetTwo takes two arguments, SetNumber takes no enumeration
    // and set_Shade is left out, which leaves five properties and one method.
    ASSERT_EQ(rows.size(), 6u);
    QStringList labels;
    for (const auto& row : rows)
        labels << row.Label;
    EXPECT_EQ(labels, (QStringList{"Name", "Count", "AccessToken", "Broken", "Part", "SetShade"}));
    // The numbering runs on from the properties into the methods, so SetShade is row 5. Selections
    // refer to rows by this number.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rows[i].Index, i);
    EXPECT_EQ(rows[0].ValueText, "first");
    EXPECT_EQ(rows[1].ValueText, "3");
    // Secrets are masked; a failing getter shows nothing.
    EXPECT_EQ(rows[2].ValueText, ObjectDescriptor::Mask());
    EXPECT_EQ(rows[3].ValueText, QString());
    // An object shows its type.
    EXPECT_EQ(rows[4].ValueText, "object_details_view_test::Empty");
    EXPECT_EQ(rows[5].Choices, (QStringList{"Pale", "Deep", "Gone"}));
    // Rows can be right while the drawing is not, so the text item named after the property is
    // checked too.
    auto* value = view.Item()->findChild<QQuickItem*>(QStringLiteral("Name"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->property("text").toString(), "first");
}

TEST_F(ObjectDetailsViewTest, EachChoiceCallsTheSetterOnce)
{
    const auto sample = std::make_shared<Sample>();
    view.SetData(sample);
    // Row 5 is SetShade. Choice 1 calls it with Deep, the same choice again is ignored, choice 2
    // calls it with Gone, and 7 lies outside the three choices and does nothing, so two calls
    // remain.
    view.OnSelectionChanged(5, 1);
    view.OnSelectionChanged(5, 1);
    view.OnSelectionChanged(5, 2);
    view.OnSelectionChanged(5, 7);
    EXPECT_EQ(sample->Shades, (std::vector<Shade>{Shade::Deep, Shade::Gone}));
    // The drop-down's own signal reaches the same handler.
    QMetaObject::invokeMethod(view.Item(), "choiceMade", Q_ARG(int, 5), Q_ARG(int, 0));
    EXPECT_EQ(sample->Shades.back(), Shade::Pale);
}

TEST_F(ObjectDetailsViewTest, AnotherObjectStartsAgainFromRowZeroAndNoneKeepsTheRows)
{
    const auto first = std::make_shared<Sample>();
    view.SetData(first);
    EXPECT_TRUE(view.IsSubscribed());
    const auto second = std::make_shared<Sample>();
    // Renamed before it is shown, so the first row tells which of the two objects the grid holds.
    second->SetName(QStringLiteral("second"));
    view.SetData(second);
    auto rows = view.Rows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.front().Index, 0);
    EXPECT_EQ(rows.front().ValueText, "second");

    // An empty object ends the subscription but leaves the six rows standing with their last
    // values.
    view.SetData(InspectedObject{});
    EXPECT_FALSE(view.IsSubscribed());
    rows = view.Rows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.front().ValueText, "second");
    // The old object's changes no longer reach the rows.
    second->SetName(QStringLiteral("third"));
    // Lets any refresh that was queued by mistake run before the rows are checked.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(view.Rows().front().ValueText, "second");
}

TEST_F(ObjectDetailsViewTest, ANotificationFromAnotherThreadRefreshesLaterOnTheUIThread)
{
    const auto sample = std::make_shared<Sample>();
    view.SetData(sample);
    std::thread worker([&] { sample->SetName(QStringLiteral("changed")); });
    worker.join();
    // The change is complete after join, but the refresh needs this thread's event loop, so the
    // row still has its old text.
    EXPECT_EQ(view.Rows().front().ValueText, "first");
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return view.Rows().front().ValueText == "changed"; }));
    auto* value = view.Item()->findChild<QQuickItem*>(QStringLiteral("Name"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->property("text").toString(), "changed");
    // Even on the UI thread it is never inside the notification.
    sample->SetName(QStringLiteral("again"));
    EXPECT_EQ(view.Rows().front().ValueText, "changed");
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return view.Rows().front().ValueText == "again"; }));
}

} // namespace object_details_view_test

#include "ObjectDetailsViewTest.moc"
