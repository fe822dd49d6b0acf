/*
 * Drives a DialInputDeviceService through a fake radial controller and checks turns, clicks,
 * selection and screen contacts as its listeners receive them. A test raises the controller's
 * events, such as RotationChanged or ControlAcquired, and the service passes the result to its
 * menu items or its own events. In the other direction, adding, removing or selecting through the
 * service changes the fake's menu and selection, which tests also read or set directly. After such
 * a direct change a test raises ControlAcquired, and the items' selected flags follow. Turns and
 * clicks need a selected item, so tests that expect them select one first.
 */
#include "Kv.App/Services/Dial/DialInputDeviceService.h"

#include "Kv.App/Services/UIThreadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Kestrova::Services::Testing {
namespace dial_input_device_service_test {

namespace {

using Dial::DialInputDeviceMenuItem;
using Dial::IRadialControllerSource;
using Dial::RadialControllerMenuItem;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;
using Shared::Types::Numerics::Angle;

// The device as a test drives it: a menu with a selection, and reports.
class FakeController final : public IRadialControllerSource
{
public:
    void AddMenuItem(const Item& item) override { menu.push_back(item); }
    void RemoveMenuItem(const Item& item) override
    {
        // Dropping the selection along with its entry is what lets the service report no selected
        // item once the chosen one is removed.
        std::erase(menu, item);
        if (selected == item)
            selected = nullptr;
    }
    bool TrySelectMenuItem(const Item& item) override
    {
        // Selection succeeds for an item already in the menu, and a refusal returns before the old
        // selection is touched.
        if (refuses || std::find(menu.begin(), menu.end(), item) == menu.end())
            return false;
        selected = item;
        return true;
    }
    Item SelectedMenuItem() const override { return selected; }

    std::vector<Item> menu;
    Item selected;
    // Makes TrySelectMenuItem fail even for an item that is in the menu.
    bool refuses = false;
};

class DialInputDeviceServiceTest : public ::testing::Test
{
protected:
    // The order of these members matters: the UI thread service takes the address of context, and
    // the service takes both ui and controller. Destruction runs backwards, so the service goes
    // first.
    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
    QObject context;
    std::shared_ptr<UIThreadService> ui = std::make_shared<UIThreadService>(&context);
    DialInputDeviceService service{ui, controller};

    struct Heard
    {
        std::vector<double> turns;
        std::vector<Point2D> clicks;
        // Declared after the vectors the handlers write to, so the connections are destroyed
        // before them.
        Shared::Types::Framework::EventConnection a, b;
    };
    void Listen(const std::shared_ptr<Shared::Canvas::Model::Hardware::Dial::IDialInputDeviceMenuItem>& item,
                Heard& heard)
    {
        // The handlers hold a reference to heard, so the caller's object must stay in place for as
        // long as the item may raise events.
        heard.a = item->Rotated.Subscribe([&heard](auto&, Angle delta) { heard.turns.push_back(delta.Radians()); });
        heard.b = item->Actioned.Subscribe([&heard](auto&, Point2D at) { heard.clicks.push_back(at); });
    }
};

TEST_F(DialInputDeviceServiceTest, AClockwiseTurnReachesTheSelectedItemAsANegativeAngle)
{
    const auto item = service.AddMenuItem(1, QStringLiteral("Protractor"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Label(), QStringLiteral("Protractor"));
    EXPECT_NEAR(item->Resolution().Degrees(), 1, 1e-12);
    Heard heard;
    Listen(item, heard);
    // The selection has to come before the turn, because a turn without a selected item is not
    // delivered.
    service.TrySelectMenuItem(item);
    EXPECT_TRUE(item->IsSelected());
    EXPECT_EQ(service.SelectedMenuItem(), item);
    // The controller reports degrees with clockwise positive, while the item reports radians with
    // the opposite sign: 10 becomes -10 * pi / 180, about -0.1745.
    controller->RotationChanged.Raise(10.0);
    ASSERT_EQ(heard.turns.size(), 1u);
    EXPECT_NEAR(heard.turns[0], -10 * std::numbers::pi / 180, 1e-12);
    EXPECT_NEAR(heard.turns[0], -0.1745, 1e-4);
}

TEST_F(DialInputDeviceServiceTest, NothingIsRaisedWithoutASelectedItem)
{
    const auto item = service.AddMenuItem(5, QStringLiteral("Rotate Page"));
    Heard heard;
    Listen(item, heard);
    controller->RotationChanged.Raise(10.0);
    controller->ButtonClicked.Raise(Point2D(3, 4));
    EXPECT_TRUE(heard.turns.empty());
    EXPECT_TRUE(heard.clicks.empty());
    // A menu that refuses the selection leaves it as it was.
    controller->refuses = true;
    service.TrySelectMenuItem(item);
    // The item is in the menu, so the refusal comes from the flag and not from the lookup.
    EXPECT_FALSE(item->IsSelected());
    EXPECT_EQ(service.SelectedMenuItem(), nullptr);
}

TEST_F(DialInputDeviceServiceTest, InvokingAnItemSelectsItAndOnlyIt)
{
    const auto a = service.AddMenuItem(2, QStringLiteral("Opacity"));
    const auto b = service.AddMenuItem(3, QStringLiteral("Thickness"));
    // The wrapped item is the one the controller's menu holds. The raw pointers stay valid because
    // a and b keep their items alive.
    auto* wrappedA = static_cast<DialInputDeviceMenuItem*>(a.get())->WrappedMenuItem().get();
    auto* wrappedB = static_cast<DialInputDeviceMenuItem*>(b.get())->WrappedMenuItem().get();
    // Raised on the test's own thread, the invocation has selected the item by the time Raise
    // returns, with no event loop run needed.
    wrappedA->Invoked.Raise(*wrappedA);
    EXPECT_TRUE(a->IsSelected());
    wrappedB->Invoked.Raise(*wrappedB);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(service.SelectedMenuItem(), b);
    // Two items were added and the selected one is removed, so one entry is left and the selection
    // is empty rather than passing to the other item.
    service.RemoveMenuItem(b);
    EXPECT_EQ(service.SelectedMenuItem(), nullptr);
    EXPECT_EQ(controller->menu.size(), 1u);
}

TEST_F(DialInputDeviceServiceTest, AcquiringWithAPlatformItemSelectedClearsOurs)
{
    const auto ours = service.AddMenuItem(4, QStringLiteral("Grid"));
    service.TrySelectMenuItem(ours);
    ASSERT_TRUE(ours->IsSelected());
    // Set directly because this item was never added to the menu, so TrySelectMenuItem would
    // refuse it.
    controller->selected = std::make_shared<RadialControllerMenuItem>(QStringLiteral("Volume"), QString());
    controller->ControlAcquired.Raise();
    EXPECT_FALSE(ours->IsSelected());
    EXPECT_EQ(service.SelectedMenuItem(), nullptr);
    // Acquired again on our item: it is selected once more.
    controller->selected = static_cast<DialInputDeviceMenuItem*>(ours.get())->WrappedMenuItem();
    controller->ControlAcquired.Raise();
    EXPECT_TRUE(ours->IsSelected());
}

TEST_F(DialInputDeviceServiceTest, AClickOffTheScreenReportsTheOrigin)
{
    const auto item = service.AddMenuItem(1, QStringLiteral("Protractor"));
    service.TrySelectMenuItem(item);
    Heard heard;
    Listen(item, heard);
    // A click without a position is still delivered, as (0, 0), so a listener cannot tell it from
    // a click at the origin.
    controller->ButtonClicked.Raise(std::nullopt);
    controller->ButtonClicked.Raise(Point2D(120, 80));
    ASSERT_EQ(heard.clicks.size(), 2u);
    EXPECT_EQ(heard.clicks[0], Point2D(0, 0));
    EXPECT_EQ(heard.clicks[1], Point2D(120, 80));
}

TEST_F(DialInputDeviceServiceTest, ScreenContactsArePassedOn)
{
    std::vector<Rectangle2D> started, continued;
    int ended = 0;
    // Contacts belong to the service and not to a menu item, so no item is added or selected here.
    auto c1 = service.ScreenContactStarted.Subscribe([&](Rectangle2D r) { started.push_back(r); });
    auto c2 = service.ScreenContactContinued.Subscribe([&](Rectangle2D r) { continued.push_back(r); });
    auto c3 = service.ScreenContactEnded.Subscribe([&] { ++ended; });
    controller->ScreenContactStarted.Raise(Rectangle2D(0, 0, 10, 10));
    controller->ScreenContactContinued.Raise(Rectangle2D(5, 5, 15, 15));
    controller->ScreenContactEnded.Raise();
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(continued.size(), 1u);
    EXPECT_EQ(ended, 1);
}

TEST_F(DialInputDeviceServiceTest, KindsResolutionsAndRefusals)
{
    struct Case
    {
        int kind;
        double degrees;
        bool feedback;
    };
    // Kind 1 is the odd one out, with a fine step of one degree and no feedback; kind 4 has the
    // coarsest step, 20 degrees.
    for (const Case c : {Case{1, 1, false}, Case{2, 5, true}, Case{3, 5, true}, Case{4, 20, true}, Case{5, 5, true}}) {
        const auto item = service.AddMenuItem(c.kind, QStringLiteral("x"));
        auto* ours = static_cast<DialInputDeviceMenuItem*>(item.get());
        EXPECT_NEAR(ours->Resolution().Degrees(), c.degrees, 1e-12) << c.kind;
        EXPECT_EQ(ours->UseFeedback(), c.feedback) << c.kind;
    }
    // The accepted kinds run from 1 to 5, so 0 and 6 are the nearest values on either side.
    for (const int unknown : {0, 6, -1})
        EXPECT_THROW(service.AddMenuItem(unknown, QStringLiteral("x")), Shared::Diagnostics::ArgumentOutOfRangeException);
    // Eight calls were made and three threw. A count of five shows that a refused kind leaves no
    // entry behind.
    EXPECT_EQ(controller->menu.size(), 5u);

    for (const double bad : {0.0, -0.1}) {
        try {
            DialInputDeviceMenuItem item(QStringLiteral("x"), QString(), Angle(bad), false);
            // Reached when the constructor accepts the value. Zero must throw as well, since the
            // lower bound is exclusive.
            ADD_FAILURE() << bad;
        } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), QStringLiteral("resolution"));
            EXPECT_EQ(e.Message(), QStringLiteral("Must be greater than zero."));
        }
    }
    EXPECT_THROW(DialInputDeviceService(nullptr, controller), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(DialInputDeviceServiceTest, ASelectionFromAnotherThreadIsMadeOnTheUIThread)
{
    const auto item = service.AddMenuItem(1, QStringLiteral("Protractor"));
    auto* wrapped = static_cast<DialInputDeviceMenuItem*>(item.get())->WrappedMenuItem().get();
    std::unique_ptr<QThread> worker(QThread::create([wrapped] { wrapped->Invoked.Raise(*wrapped); }));
    worker->start();
    // Waiting blocks this thread without running its event loop, so the selection asked for by the
    // worker is still pending at the next check.
    worker->wait();
    EXPECT_FALSE(item->IsSelected());
    // Runs the queued work on the thread that owns context, and the item becomes selected here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(item->IsSelected());
}

} // namespace

} // namespace dial_input_device_service_test
} // namespace Kestrova::Services::Testing
