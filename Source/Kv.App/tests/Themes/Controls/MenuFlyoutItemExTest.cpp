/*
 * Checks the tool tip of a menu item through its whole cycle, and the lookup of a UI thread
 * service among several windows. The fixture opens a real menu and replaces the current time
 * source with a virtual one, so the pause before the fade passes when a test calls Advance. The
 * fade itself is a QPropertyAnimation, which does not follow that clock, so tests move it to its
 * end with setCurrentTime. Hover, Leave and Advance each process events, so their effects can be
 * checked straight after the call. The last test stands apart from the fixture and uses services
 * bound to two threads.
 */
#include "Kv.App/Extensions/FrameworkElementExtensions.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Themes/Controls/MenuFlyoutItemEx.h"
#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"

#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPropertyAnimation>
#include <QTest>
#include <QThread>

#include <memory>
#include <thread>

namespace menu_flyout_item_ex_test {

using namespace Kestrova;
using namespace std::chrono_literals;
using Kestrova::Testing::QuickWindow;
using Kestrova::Themes::Controls::MenuFlyoutItemExToolTip;
using Shared::Types::Async::TimeSource;
using Shared::Types::Async::VirtualTimeSource;

// An open menu of two items, the second with a tool tip of its own.
constexpr char MenuScene[] = R"(
import QtQuick
import QtQuick.Controls
import Kestrova.Themes
Item {
    width: 400; height: 240
    Menu {
        objectName: "menu"; x: 10; y: 10; width: 160
        MenuFlyoutItemEx { objectName: "plain"; text: "Plain" }
        MenuFlyoutItemEx { objectName: "tipped"; text: "Tipped"
            customToolTip: Rectangle { objectName: "tip"; width: 90; height: 26; color: "khaki"
                Text { anchors.centerIn: parent; text: "Tip" } } }
    }
}
)";

class MenuFlyoutItemExTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Themes::RegisterThemeTypes();
        // The virtual clock goes in before the scene is loaded, so the items are created and
        // hovered under it. The replaced source is kept for TearDown.
        _previous = TimeSource::SetCurrent(time);
        root.reset(qobject_cast<QQuickItem*>(window.Load(MenuScene)));
        ASSERT_TRUE(root);
        // The menu is closed after loading, and its items have to be on screen before they can be
        // hovered.
        QMetaObject::invokeMethod(Find("menu"), "open");
        QuickWindow::ProcessEvents();
        // The menu spans x 10 to 170, so this point lies outside it and no item starts out
        // hovered.
        QTest::mouseMove(window.Window.get(), QPoint(390, 230));
        QuickWindow::ProcessEvents();
    }
    void TearDown() override
    {
        // The scene goes first, while the virtual clock is still the current one.
        root.reset();
        // A previous source equal to the system one is restored by passing null; a different one
        // is put back as it was.
        TimeSource::SetCurrent(_previous == TimeSource::System() ? nullptr : _previous);
    }

    // Searches the QObject tree and gives null for an unknown name. Host and Hover use the result
    // without a check, so they need a name from the scene.
    QObject* Find(const char* name) const { return root->findChild<QObject*>(QString::fromLatin1(name)); }
    QQuickItem* Item(const char* name) const { return qobject_cast<QQuickItem*>(Find(name)); }
    MenuFlyoutItemExToolTip* Host(const char* item) const
    {
        return Find(item)->property("toolTipHost").value<MenuFlyoutItemExToolTip*>();
    }
    void Hover(const char* item)
    {
        QQuickItem* element = Item(item);
        // Aims at the middle of the item, in scene coordinates, wherever the menu has placed it.
        QTest::mouseMove(window.Window.get(), element->mapToScene({element->width() / 2, element->height() / 2}).toPoint());
        QuickWindow::ProcessEvents();
    }
    void Leave()
    {
        QTest::mouseMove(window.Window.get(), QPoint(390, 230));
        QuickWindow::ProcessEvents();
    }
    void Advance(std::chrono::milliseconds by)
    {
        time->Advance(by);
        QuickWindow::ProcessEvents();
    }
    // Needs an item that has a popup: Popup() is null for one without a custom tool tip.
    bool PopupVisible(const char* item) const { return Host(item)->Popup()->property("visible").toBool(); }
    double PopupOpacity(const char* item) const { return Host(item)->Popup()->property("opacity").toDouble(); }

    std::shared_ptr<VirtualTimeSource> time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previous;
    QuickWindow window{400, 240};
    // Declared after window, so if TearDown has not cleared it, it is still destroyed before the
    // window.
    std::unique_ptr<QQuickItem> root;
};

TEST_F(MenuFlyoutItemExTest, WithoutACustomToolTipNothingShowsAndNoPopupIsMade)
{
    ASSERT_NE(Host("plain"), nullptr);
    ASSERT_TRUE(Item("plain")->isVisible()) << "the menu is open";
    Hover("plain");
    // Twice the 500 ms pause, so a fade that was going to start would have started by now.
    Advance(1000ms);
    EXPECT_EQ(Host("plain")->Popup(), nullptr);
    EXPECT_EQ(Host("plain")->FadeAnimation(), nullptr);
    EXPECT_NE(Host("tipped")->Popup(), nullptr) << "the item with a tool tip made its popup on load";
}

TEST_F(MenuFlyoutItemExTest, TheTipSitsAgainstTheRightEdgeFadesInAfterAPauseAndOutAtOnce)
{
    QQuickItem* item = Item("tipped");
    QObject* popup = Host("tipped")->Popup();
    ASSERT_NE(popup, nullptr);

    Hover("tipped");
    EXPECT_TRUE(PopupVisible("tipped")) << "the popup opens at once, still transparent";
    // The popup's x is the item's left edge plus its width, both taken in the coordinates of the
    // item's parent.
    EXPECT_EQ(popup->property("x").toDouble(), item->x() + item->width());
    EXPECT_EQ(popup->property("y").toDouble(), item->y());
    EXPECT_EQ(PopupOpacity("tipped"), 0.0);
    Advance(499ms);
    // At 499 ms the fade object does not exist yet; one more millisecond reaches 500 and creates
    // it. The two steps pin the pause from both sides.
    EXPECT_EQ(Host("tipped")->FadeAnimation(), nullptr) << "the fade waits 500 ms";
    Advance(1ms);
    QPropertyAnimation* in = Host("tipped")->FadeAnimation();
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->state(), QAbstractAnimation::Running);
    EXPECT_EQ(in->duration(), 300);
    EXPECT_EQ(in->easingCurve().type(), QEasingCurve::InSine);
    EXPECT_EQ(in->endValue().toDouble(), 1.0);
    // Jumps to the end of the 300 ms fade without waiting in real time.
    in->setCurrentTime(300);
    EXPECT_EQ(PopupOpacity("tipped"), 1.0);

    const QString folder = QString::fromLatin1(KV_TEST_ARTIFACTS);
    QDir().mkpath(folder);
    window.Window->grabWindow().save(folder + QStringLiteral("/menu-flyout-item-tool-tip.png"));

    Leave();
    // Fetched again after leaving, because the fade out has its own end value and easing curve.
    QPropertyAnimation* out = Host("tipped")->FadeAnimation();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->state(), QAbstractAnimation::Running) << "the fade out has no pause";
    EXPECT_EQ(out->duration(), 300);
    EXPECT_EQ(out->easingCurve().type(), QEasingCurve::OutSine);
    EXPECT_EQ(out->endValue().toDouble(), 0.0);
    EXPECT_TRUE(PopupVisible("tipped")) << "the popup closes when the fade ends";
    // Reaching the end finishes the animation, and that is what hides the popup.
    out->setCurrentTime(300);
    EXPECT_FALSE(PopupVisible("tipped"));
}

TEST_F(MenuFlyoutItemExTest, LeavingDuringThePauseCancelsTheFadeIn)
{
    Hover("tipped");
    Advance(200ms);
    Leave();
    // 200 ms plus 1000 ms is well past the 500 ms pause. A fade in that was still pending would
    // have started by now and left an end value of 1.0 instead of 0.0.
    Advance(1000ms);
    QPropertyAnimation* fade = Host("tipped")->FadeAnimation();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->endValue().toDouble(), 0.0);
    fade->setCurrentTime(300);
    EXPECT_FALSE(PopupVisible("tipped"));
    EXPECT_EQ(PopupOpacity("tipped"), 0.0);
}

TEST_F(MenuFlyoutItemExTest, AFadeAskedForOffTheUIThreadRunsOnIt)
{
    MenuFlyoutItemExToolTip* host = Host("tipped");
    Hover("tipped");
    Advance(500ms);
    // Completes the fade in, so the end value of 1.0 marks the state before the other thread asks
    // for the fade out.
    host->FadeAnimation()->setCurrentTime(300);
    // The join matters: FadeOut has returned on the other thread before the next check, so an
    // unchanged animation shows that the request was only queued.
    std::thread([host] { host->FadeOut(); }).join();
    EXPECT_EQ(host->FadeAnimation()->endValue().toDouble(), 1.0) << "nothing changed on the other thread";
    // Delivers the queued request on this thread, which then creates the fade out here.
    QuickWindow::ProcessEvents();
    ASSERT_NE(host->FadeAnimation(), nullptr);
    EXPECT_EQ(host->FadeAnimation()->endValue().toDouble(), 0.0);
    EXPECT_EQ(host->FadeAnimation()->thread(), QThread::currentThread());
}

TEST(FrameworkElementExtensionsTest, TheFirstWindowWhoseServiceRunsOnTheCallingThreadAnswers)
{
    QThread other;
    other.start();
    QObject elsewhere;
    // Moving the object binds otherThread to a thread other than the caller's. The object has no
    // parent, which moveToThread requires.
    elsewhere.moveToThread(&other);
    QObject here;
    auto otherThread = std::make_shared<Services::UIThreadService>(&elsewhere);
    auto thisThread = std::make_shared<Services::UIThreadService>(&here);
    // A second service on the same thread, so that the checks can tell which window gave the
    // answer.
    auto thisThreadToo = std::make_shared<Services::UIThreadService>(&here);

    auto windows = std::make_shared<AppData::Window::AppModelWindows>();
    // Created first and given no service, so the lookup has to pass over it to reach the later
    // windows.
    auto unregistered = AppData::Window::AppModelWindow::Create(windows);
    auto onOther = AppData::Window::AppModelWindow::Create(windows);
    FrameworkElementExtensions::SetUIThreadService(onOther, otherThread);
    EXPECT_EQ(FrameworkElementExtensions::GetUIThreadService(*windows), nullptr) << "no window runs on this thread";

    auto onThis = AppData::Window::AppModelWindow::Create(windows);
    auto alsoOnThis = AppData::Window::AppModelWindow::Create(windows);
    FrameworkElementExtensions::SetUIThreadService(onThis, thisThread);
    FrameworkElementExtensions::SetUIThreadService(alsoOnThis, thisThreadToo);
    EXPECT_EQ(FrameworkElementExtensions::GetUIThreadService(*windows), thisThread) << "the first in order";
    EXPECT_EQ(FrameworkElementExtensions::UIThreadServiceOf(*unregistered), nullptr);

    // Disposing the window takes it out of the lookup, so the next one on this thread answers.
    onThis->Dispose();
    EXPECT_EQ(FrameworkElementExtensions::GetUIThreadService(*windows), thisThreadToo) << "a window that left is passed";

    other.quit();
    // The thread has to finish before it goes out of scope, because Qt aborts when a running
    // QThread is destroyed.
    other.wait();
    for (const auto& window : {unregistered, onOther, alsoOnThis})
        window->Dispose();
}

} // namespace menu_flyout_item_ex_test
