// The title bar on screen over its real view model and a fake window: the
// fixture of the title bar's view and drag tests.
#pragma once

#include "Views/Diagnostics/DiagnosticsThemeFakes.h"
#include "Views/Workspace/Chrome/ChromeItemFakes.h"

#include "Kv.App/Services/WindowManagement/IWindowTitleBarFacade.h"
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarView.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"

#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Chrome::Testing {

using Kestrova::Testing::QuickWindow;

// A window whose full-screen answer the test sets; it counts what it is asked.
class FullScreenWindow final : public ::Kestrova::Services::WindowManagement::IApplicationWindowFacade
{
public:
    QQuickItem* Content() const override { return nullptr; }
    void SetContent(QQuickItem*) override {}
    SharedTask<void> Close() override { co_return; }
    void RegisterCloseWindowHandler(CloseWindowHandler) override {}
    const Shared::Foundation::Observable<bool>& IsFullScreenMode() const override { return FullScreen; }
    // A refused try is counted too, and Attempts keeps the argument of the latest call. With Allow
    // false the observable stays as it was and the result is false.
    SharedTask<bool> TryEnterFullScreenMode(int attempts) override
    {
        ++Enters;
        Attempts = attempts;
        if (Allow)
            FullScreen.SetValue(true);
        co_return Allow;
    }
    // Counts every call, even one made when the window is not in full screen.
    void ExitFullScreenMode() override
    {
        ++Exits;
        FullScreen.SetValue(false);
    }
    QRectF Size() const override { return QRectF(0, 0, 900, 700); }

    Shared::Foundation::Observable<bool> FullScreen{false};
    bool Allow = true;
    int Enters = 0;
    int Exits = 0;
    int Attempts = 0;
};

// The getters answer from the public fields and the setters do nothing, so colours or drag
// elements set by the view leave no trace here.
class CaptionArea final : public ::Kestrova::Services::WindowManagement::IWindowTitleBarFacade, public Shared::Foundation::NotifyBase2
{
public:
    double Height() const override { return 32; }
    double SystemOverlayRightInset() const override { return Inset; }
    bool IsOperatingSystemTitleBarVisible() const override { return System; }
    void SetCustomTitleBar(bool) override {}
    void SetDragElement(QQuickItem*) override {}
    void SetCaptionButtonBackgroundColour(QColor, QColor, QColor, QColor, bool) override {}
    void SetCaptionButtonForegroundColour(QColor, QColor) override {}
    void SetBackgroundColour(QColor, QColor) override {}
    void SetForegroundColour(QColor, QColor) override {}
    // Both values are stored before the event is raised, so a handler that reads them back sees
    // the new pair. Writing Inset or System directly notifies nobody.
    void Change(double inset, bool system)
    {
        Inset = inset;
        System = system;
        LayoutMetricsChanged.Raise();
    }
    double Inset = 138;
    bool System = false;
};

// The fakes exist as soon as the fixture does, so a test can adjust them before Open builds the
// bar over them. After that the test drives the view and runs W->UIThread itself wherever posted
// work has to take effect.
class TitleBarViewFixture : public ::testing::Test
{
protected:
    // The item goes first, while the window with its QML engine and the view model are still
    // alive. view is only cleared, as it must not be used once its item is gone. Running this
    // twice does no harm after Renew: the pointers are null by then, and titleBar stays null if
    // Open never ran.
    void TearDown() override
    {
        delete item;
        item = nullptr;
        view = nullptr;
        if (titleBar)
            titleBar->Dispose();
    }
    // A window of its own for the next case.
    void Renew()
    {
        TearDown();
        // The window owns the engine that made the item, so it may go only after TearDown has
        // deleted the item.
        window.reset();
        titleBar.reset();
        Hosts.clear();
        Delayed.clear();
        // W is replaced before chrome is made, because chrome is built on the new window's
        // settings. Now keeps its value, and applicator stays until the next Open.
        W = std::make_unique<ChromeWindow>();
        facade = std::make_shared<FullScreenWindow>();
        caption = std::make_shared<CaptionArea>();
        chrome = std::make_shared<AppData::Chrome::AppChromeState>(W->Settings);
    }

    // Hosts named by names with the one at shown displayed, and the bar over them.
    void Open(const QStringList& names, int shown, int width = 900, int themeValue = 1)
    {
        // Hosts keeps the order of names, so Hosts[1] is the second tab's host. Hosts are
        // appended: a second Open without Renew would add to the earlier ones.
        for (const auto& name : names)
            Hosts.append(W->AddHost(name));
        // A negative index leaves no document displayed.
        if (shown >= 0)
            W->Display->SetDocumentHost(Hosts[shown]);
        titleBar = W->MakeTitleBar();
        // Work posted so far runs now, so the view is built over a settled model.
        W->UIThread->RunPosted();
        // The theme is stored before the applicator is made from the same settings.
        W->Settings->Set(AppData::Settings::Keys::CurrentTheme, int32_t(themeValue));
        applicator = std::make_shared<Themes::Rebrand::ThemeSystem::Services::UI::ThemeApplicatorService>(
            std::make_shared<Kestrova::Testing::Diagnostics::LightDesktop>(), W->Settings);
        window = std::make_unique<QuickWindow>(width, 420);
        QQmlComponent component(&window->Engine, TitleBarView::ViewUrl());
        item = qobject_cast<QQuickItem*>(component.create());
        // create gives null when the QML does not load. The assertion then leaves Open with view
        // still null, so callers wrap Open in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
        item->setParentItem(window->Root());
        // The strip is 40 px high. The drag tests count on it: a press at y 35 moved down by 10
        // ends at 45, outside the strip.
        item->setSize(QSizeF(width, 40));
        view = new TitleBarView(*item, facade, caption, W->HostService, W->UIThread, W->Display,
                                [this](HostPtr host) {
                                    return std::make_shared<TabMoveDetails>(W->Workspace, W->HostService, facade,
                                                                            std::move(host));
                                },
                                applicator, chrome, W->Settings, titleBar);
        // Delayed work is only recorded with its delay; a test runs it when it chooses and needs
        // no real waiting.
        view->SetDelay([this](int ms, std::function<void()> work) { Delayed.emplace_back(ms, std::move(work)); });
        // The clock reads Now at each call, so adding to Now lets time pass for the view at once.
        view->SetClock([this] { return Now; });
        QuickWindow::ProcessEvents();
    }

    // Searches depth first, starting with under itself, and returns the first match, visible or
    // not. Without under it starts at the window's root, so Open must have run.
    QQuickItem* Find(const QString& name, QQuickItem* under = nullptr) const
    {
        under = under ? under : window->Root();
        if (under->objectName() == name)
            return under;
        for (auto* child : under->childItems())
            if (auto* found = Find(name, child))
                return found;
        return nullptr;
    }
    QQuickItem* Tab(int index) const { return Find(QStringLiteral("TitleBarTab_%1").arg(index)); }
    QString TabText(int index) const
    {
        auto* tab = Tab(index);
        auto* name = tab ? Find(QStringLiteral("TabName"), tab) : nullptr;
        return name ? name->property("text").toString() : QString();
    }
    // A frame has to be drawn first, so that the layout is done and the item's centre is where the
    // click will land.
    void Click(QQuickItem* at) const
    {
        ASSERT_NE(at, nullptr);
        ASSERT_TRUE(window->Settle()) << "the window drew no frame";
        QTest::mouseClick(window->Window.get(), Qt::LeftButton, Qt::NoModifier,
                          at->mapToScene(QPointF(at->width() / 2, at->height() / 2)).toPoint());
        QuickWindow::ProcessEvents();
    }
    // Reads the index the QML strip holds, not the view model's, so the two can be compared.
    int StripIndex() const { return item->property("selectedIndex").toInt(); }
    void Shoot(const QString& name) const
    {
        QuickWindow::ProcessEvents();
        const QImage shot = window->Window->grabWindow();
        ASSERT_TRUE(Kestrova::Testing::Diagnostics::KeepShot(shot, name));
    }

    // Has to stay declared before chrome: members are initialised in the order of declaration, and
    // chrome's initialiser reads W->Settings.
    std::unique_ptr<ChromeWindow> W = std::make_unique<ChromeWindow>();
    QList<std::shared_ptr<ChromeHost>> Hosts;
    std::shared_ptr<TitleBarViewModel> titleBar;
    std::shared_ptr<FullScreenWindow> facade = std::make_shared<FullScreenWindow>();
    std::shared_ptr<CaptionArea> caption = std::make_shared<CaptionArea>();
    std::shared_ptr<AppData::Chrome::AppChromeState> chrome = std::make_shared<AppData::Chrome::AppChromeState>(W->Settings);
    std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::ThemeApplicatorService> applicator;
    std::unique_ptr<QuickWindow> window;
    QQuickItem* item = nullptr;
    TitleBarView* view = nullptr;
    std::vector<std::pair<int, std::function<void()>>> Delayed;
    std::chrono::steady_clock::time_point Now = std::chrono::steady_clock::now();
};

} // namespace Kestrova::Views::Workspace::Chrome::Testing
