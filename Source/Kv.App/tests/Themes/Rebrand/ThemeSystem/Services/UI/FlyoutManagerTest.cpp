/*
 * Checks the flyout manager and the light-dismiss service, each apart from the other. The manager
 * is told of opens and closes, and the tests read what it did from a dismiss counter and a chrome
 * recorder, as well as from its own registry. The light-dismiss service is driven with a real
 * Quick window, where the visibility of a full-size layer is the state it reports. Its container
 * has to be set before detection starts, which the second fixture does in SetUp.
 */
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/FlyoutManager.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ManagedLightDismissService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include "KvTesting/QuickWindow.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
namespace flyout_manager_test {

namespace {

using Enumerations::ChromeItemVisualState;
using Enumerations::ChromeRevealStrategy;
using Kestrova::Services::FlyoutLocation;
using Kestrova::Testing::QuickWindow;

// Counts the calls and closes nothing, so a test can tell one dismissal from none or several.
class CountingDismiss final : public Kestrova::Services::IManagedLightDismissService
{
public:
    void DoLightDismiss() override { ++Dismissals; }
    int Dismissals = 0;
};

// Hands the manager the chrome state a test has chosen and records the holds it asks for.
class RecordingChrome final : public IFlyoutChromeState
{
public:
    // The enum needs its namespace here because this member function has the same name and hides
    // it inside the class.
    Enumerations::ChromeRevealStrategy ChromeRevealStrategy() const override { return Strategy; }
    bool IsPointerOverLeftSideBarOrMenu() const override { return PointerOver; }
    ChromeItemVisualState LeftSideBarState() const override { return LeftSideBar; }
    void SetIsUIElementHoldLeftSideBar(bool value) override { HoldLeft = value; }
    void SetIsUIElementHoldTitleBar(bool value) override { HoldTitle = value; }

    Enumerations::ChromeRevealStrategy Strategy = Enumerations::ChromeRevealStrategy::Standard_Toggle;
    bool PointerOver = false;
    ChromeItemVisualState LeftSideBar = ChromeItemVisualState::Docked;
    // Empty until the manager calls the setter, which tells a hold left alone from one released
    // with false.
    std::optional<bool> HoldLeft;
    std::optional<bool> HoldTitle;
};

// A flyout as QML has it: a popup-like object with `visible`.
class Flyout final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible MEMBER visible)

public:
    // Starts visible, as a flyout that has already been opened.
    bool visible = true;
    int Closes = 0;
    // Invokable, so it can be called by name through the meta-object. The object is already hidden
    // when OnClose runs, so an owner reporting from there reports a closed flyout.
    Q_INVOKABLE void close()
    {
        ++Closes;
        visible = false;
        if (OnClose)
            OnClose(this);
    }
    std::function<void(Flyout*)> OnClose;
};

// The manager comes last because its initialiser takes the two members above it.
struct Fixture
{
    std::shared_ptr<CountingDismiss> dismiss = std::make_shared<CountingDismiss>();
    std::shared_ptr<RecordingChrome> chrome = std::make_shared<RecordingChrome>();
    FlyoutManager manager{dismiss, chrome};
};

// Each row gives one call and its expected effects. The light dismissal is expected in one case: a
// side menu closing in the standard strategy, with the pointer elsewhere and no force flag. The
// neighbouring rows change one of these conditions and expect none.
TEST(FlyoutManagerTest, OpeningAndClosingHoldsTheChromeAndLightDismissesAwayFromThePointer)
{
    using L = FlyoutLocation;
    // In the expected columns this means that the setter was not called at all.
    constexpr auto no = std::nullopt;
    struct Row
    {
        const char* name;
        L location;
        bool compact, isOpen, pointerOver, forceNoDismiss;
        ChromeItemVisualState leftSideBar;
        bool dismissed;
        std::optional<bool> holdLeft, holdTitle;
    };
    const auto Docked = ChromeItemVisualState::Docked;
    const auto Gone = ChromeItemVisualState::Dismissed;
    const Row rows[] = {
        {"side bar opens", L::LeftSideBar, false, true, false, false, Docked, false, true, no},
        {"side bar closes", L::LeftSideBar, false, false, false, false, Docked, false, false, no},
        {"menu closes away from the pointer", L::LeftSideMenu, false, false, false, false, Docked, true, false, no},
        {"menu closes under the pointer", L::LeftSideMenu, false, false, true, false, Docked, false, false, no},
        {"menu closes, forced to stay", L::LeftSideMenu, false, false, false, true, Docked, false, false, no},
        {"menu opens", L::LeftSideMenu, false, true, false, false, Docked, false, true, no},
        {"menu opens, side bar hidden", L::LeftSideMenu, false, true, false, false, Gone, false, no, no},
        {"compact menu closes away", L::LeftSideMenu, true, false, false, false, Gone, false, false, no},
        {"compact menu closes, forced", L::LeftSideMenu, true, false, false, true, Docked, false, no, no},
        {"compact menu opens, forced", L::LeftSideMenu, true, true, false, true, Gone, false, true, no},
        {"title bar opens", L::TitleBar, false, true, false, false, Docked, false, no, true},
        {"title bar closes", L::TitleBar, true, false, false, false, Docked, false, no, false},
        {"other closes away", L::Other, false, false, false, false, Docked, false, no, no},
    };
    for (const Row& row : rows) {
        // A new fixture per row, so counts and recorded holds start empty.
        Fixture f;
        f.chrome->Strategy = row.compact ? ChromeRevealStrategy::Compact : ChromeRevealStrategy::Standard_Toggle;
        f.chrome->PointerOver = row.pointerOver;
        f.chrome->LeftSideBar = row.leftSideBar;
        // No flyout object is passed, and still the open state must follow the call.
        f.manager.DoFlyoutOpenClose(nullptr, row.isOpen, row.location, row.forceNoDismiss);
        EXPECT_EQ(f.manager.IsManagedFlyoutOpen(), row.isOpen) << row.name;
        EXPECT_EQ(f.dismiss->Dismissals, row.dismissed ? 1 : 0) << row.name;
        // Compares optionals, so a row expecting no call fails if the manager releases the hold
        // with false.
        EXPECT_EQ(f.chrome->HoldLeft, row.holdLeft) << row.name;
        EXPECT_EQ(f.chrome->HoldTitle, row.holdTitle) << row.name;
    }
}

// Registers a twice, then gone and b, which makes three entries from four calls. Deleting gone
// leaves two after the next lookup, and closing a leaves one.
TEST(FlyoutManagerTest, TheRegistryKeepsEachFlyoutOnceAndPrunesCollectedOnes)
{
    Fixture f;
    Flyout a, b;
    // On the heap, so it can be destroyed while the manager still has an entry for it.
    auto* gone = new Flyout();
    f.manager.DoFlyoutOpenClose(&a, true, FlyoutLocation::Other, false);
    f.manager.DoFlyoutOpenClose(&a, true, FlyoutLocation::Other, false);
    f.manager.DoFlyoutOpenClose(gone, true, FlyoutLocation::Other, false);
    f.manager.DoFlyoutOpenClose(&b, true, FlyoutLocation::Other, false);
    EXPECT_EQ(f.manager.RegisteredCount(), 3u);
    delete gone;
    // The lookup itself prunes: the count falls from 3 to 2 with no open or close in between.
    EXPECT_EQ(f.manager.GetExistingFlyout(&a), &a);
    EXPECT_EQ(f.manager.RegisteredCount(), 2u) << "the scan passed the collected one";
    f.manager.DoFlyoutOpenClose(&a, false, FlyoutLocation::Other, false);
    EXPECT_EQ(f.manager.GetExistingFlyout(&a), nullptr);
    EXPECT_EQ(f.manager.RegisteredCount(), 1u);
    EXPECT_EQ(f.manager.GetExistingFlyout(nullptr), nullptr);
}

// The flyouts report their closing from inside close(), so the registry shrinks while
// CloseOpenFlyouts is still working through it. The manager must neither skip nor repeat one
// because of that.
TEST(FlyoutManagerTest, CloseOpenFlyoutsHidesEveryOpenOneNewestFirst)
{
    Fixture f;
    Flyout first, second, third;
    // An item has no close() method, so it takes the other path and is hidden through its
    // visibility.
    QQuickItem item;
    std::vector<Flyout*> order;
    for (Flyout* flyout : {&first, &second, &third}) {
        // The owner reports the close, which deregisters it.
        flyout->OnClose = [&](Flyout* closed) {
            order.push_back(closed);
            f.manager.DoFlyoutOpenClose(closed, false, FlyoutLocation::Other, false);
        };
        f.manager.DoFlyoutOpenClose(flyout, true, FlyoutLocation::Other, false);
    }
    f.manager.DoFlyoutOpenClose(&item, true, FlyoutLocation::Other, false);
    f.manager.CloseOpenFlyouts();
    // Opened first, second, third and closed in the reverse order, once each.
    EXPECT_EQ(order, (std::vector<Flyout*>{&third, &second, &first}));
    EXPECT_FALSE(item.isVisible());
    // Hiding alone does not deregister; an entry leaves when its owner reports the close or when
    // the object is destroyed.
    EXPECT_EQ(f.manager.RegisteredCount(), 1u) << "the item's owner did not report it closed";
}

// One argument is null in each call, so the name in the exception must be that argument's.
TEST(FlyoutManagerTest, MissingDependenciesAreNamed)
{
    try {
        FlyoutManager manager(nullptr, std::make_shared<RecordingChrome>());
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), u"managedLightDismissService");
    }
    try {
        FlyoutManager manager(std::make_shared<CountingDismiss>(), std::shared_ptr<IFlyoutChromeState>());
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), u"appModelChrome");
    }
}

// Gives the service a real window and a layer. Detection shows the layer and dismissal hides it,
// so a test can act on either side and check the other.
class ManagedLightDismissServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Hidden at first, which the service reads as not awaiting a dismissal. It fills its
        // parent so that a press inside the window lands on it.
        layer = qobject_cast<QQuickItem*>(window.Load("import QtQuick\nItem { anchors.fill: parent; visible: false }"));
        ASSERT_TRUE(layer);
        service.SetUIContainer(layer);
    }

    QuickWindow window;
    QQuickItem* layer = nullptr;
    // Declared after the window because its initialiser uses it.
    ManagedLightDismissService service{std::make_shared<Kestrova::Services::UIThreadService>(window.Window.get())};
    int dismissed = 0;
};

TEST_F(ManagedLightDismissServiceTest, TheLayerMovesBetweenAwaitingAndCollapsed)
{
    QStringList raised;
    auto connection = service.PropertyChanged.Subscribe([&](const QString& name) { raised << name; });
    EXPECT_FALSE(service.IsAwaitingLightDismiss());
    // Nothing has been started, so there is no callback to run and no change to announce.
    service.DoLightDismiss();
    EXPECT_EQ(dismissed, 0);

    // The callback runs on dismissal and not on starting, so the count is still 0 until the next
    // call.
    service.StartLightDismissDetection([&] { ++dismissed; });
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(service.IsAwaitingLightDismiss());
    service.DoLightDismiss();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(service.IsAwaitingLightDismiss());
    EXPECT_EQ(dismissed, 1);
    service.DoLightDismiss();
    EXPECT_EQ(dismissed, 1) << "nothing awaits a dismissal";

    // A press on the visible layer dismisses once.
    service.StartLightDismissDetection([&] { ++dismissed; });
    // The press travels through the window to the layer, which receives it only while visible.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(dismissed, 2);
    EXPECT_FALSE(service.IsAwaitingLightDismiss());

    // Stopping collapses the layer without calling back.
    service.StartLightDismissDetection([&] { ++dismissed; });
    // Unlike DoLightDismiss, this leaves the count at 2.
    service.StopLightDismissDetection();
    EXPECT_FALSE(service.IsAwaitingLightDismiss());
    EXPECT_EQ(dismissed, 2);

    // The layer's visibility is the only source, whoever sets it.
    layer->setVisible(true);
    EXPECT_TRUE(service.IsAwaitingLightDismiss());
    // Runs the callback given before the stop, as the layer was shown here without a new one.
    service.DoLightDismiss();
    EXPECT_EQ(dismissed, 3) << "the callback stays set after a stop";
    // Eight changes of visibility: start and dismiss, start and press, start and stop, then shown
    // by hand and dismissed. The two dismissals with nothing awaited add none.
    EXPECT_EQ(raised.count(QStringLiteral("IsAwaitingLightDismiss")), 8);
}

TEST_F(ManagedLightDismissServiceTest, TheContainerIsSetOnce)
{
    QQuickItem other;
    try {
        // SetUp has already given the service its layer, so even a valid item is refused.
        service.SetUIContainer(&other);
        FAIL();
    } catch (const Shared::Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("lightDismissContainer can only be set once"));
    }
    // A service without a container, so the null argument is the sole reason to refuse.
    ManagedLightDismissService fresh(std::make_shared<Kestrova::Services::UIThreadService>(window.Window.get()));
    try {
        fresh.SetUIContainer(nullptr);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), u"lightDismissContainer");
    }
}

// Disposes while the layer is showing. Neither the press nor the hiding may reach the service
// afterwards, so the callback stays uncalled and the awaiting flag keeps its last value, true.
TEST_F(ManagedLightDismissServiceTest, DisposeLetsTheLayerGo)
{
    service.StartLightDismissDetection([&] { ++dismissed; });
    service.Dispose();
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    layer->setVisible(false);
    EXPECT_EQ(dismissed, 0);
    EXPECT_TRUE(service.IsAwaitingLightDismiss()) << "no longer follows the layer";
}

} // namespace

} // namespace flyout_manager_test
} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI

#include "FlyoutManagerTest.moc"
