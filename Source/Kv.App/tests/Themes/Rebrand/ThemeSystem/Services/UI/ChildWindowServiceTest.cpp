/*
 * Drives the service that opens the settings window, using a fake window and factory that record
 * what they are asked to do. The service gets a window from the factory, calls the content
 * callback, sizes the window to the content and paints the title bar in the colours of the
 * content's theme. The fakes return tasks that are already complete, so no platform window is
 * involved. The tests cover reuse of an open window, closing, a refused window, the choice of
 * colours, and painting before colours have been supplied.
 */
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ChildWindowService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
namespace child_window_service_test {

namespace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

class FakeChildWindow final : public IChildWindow
{
public:
    SharedTask<bool> TryShow() override
    {
        ++Shows;
        // The result is set before the task is handed out, so the caller gets a finished task.
        TaskCompletionSource<bool> done;
        done.TrySetResult(true);
        return done.Task();
    }
    void Resize(QSizeF size) override { Size = size; }
    void SetContent(QQuickItem* content) override { Held = content; }
    QQuickItem* Content() const override { return Held; }
    void SetTitleBarColours(const ChildWindowTitleBarColours& colours) override
    {
        Colours = colours;
        ++Paints;
    }

    int Shows = 0;
    int Paints = 0;
    QSizeF Size;
    // Does not own the content and turns null when the item is deleted, which lets the tests see
    // or carry out the deletion.
    QPointer<QQuickItem> Held;
    ChildWindowTitleBarColours Colours;
};

class FakeFactory final : public IChildWindowFactory
{
public:
    SharedTask<std::shared_ptr<IChildWindow>> TryCreate() override
    {
        TaskCompletionSource<std::shared_ptr<IChildWindow>> done;
        std::shared_ptr<FakeChildWindow> window;
        // A refusal is a task that succeeds with a null window, not one that fails.
        if (!Refuse) {
            window = std::make_shared<FakeChildWindow>();
            Windows.push_back(window);
        }
        done.TrySetResult(window);
        return done.Task();
    }
    bool Refuse = false;
    std::vector<std::shared_ptr<FakeChildWindow>> Windows;
};

std::shared_ptr<const TitleBarColourResources> Colours(const char* bar, const char* button)
{
    const QColor b(bar), k(button);
    // The fixed values differ from one another, so a colour that ends up in the wrong place shows.
    // The checks below place them: #030303 is the hover background, #040404 the pressed one,
    // #050505 the foreground and #060606 the inactive foreground.
    return std::make_shared<TitleBarColourResources>(b, b.darker(110), QColor("#010101"), QColor("#020202"), k,
                                                     k.darker(110), QColor("#030303"), QColor("#040404"),
                                                     QColor("#050505"), QColor("#060606"));
}

class ChildWindowServiceTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        AsyncTest::SetUp();
        // The first set is for the light theme, the second for the dark.
        service.SetOperatingSystemThemeColourResources(std::make_shared<OperatingSystemTitleBarThemeColourResources>(
            Colours("#f0f0f0", "#e0e0e0"), Colours("#101010", "#202020")));
    }

    // Settings content, a fresh item each time it is asked for.
    IChildWindowService::CreateContent Content(bool isTitleBar, bool dark = false)
    {
        return [this, isTitleBar, dark] {
            // Counts the calls, so a test can tell whether the service asked for content at all.
            ++created;
            auto* item = new QQuickItem();
            item->setSize(QSizeF(420, 560));
            // The theme is requested on the item itself, so the title bar colours depend on the
            // content and not on the application's setting.
            KvTheme::For(item)->SetRequestedTheme(dark ? ElementTheme::Dark : ElementTheme::Light);
            return std::pair<QQuickItem*, bool>(item, isTitleBar);
        };
    }

    // Declared before service, which is built from it; members are initialised in the order of
    // declaration.
    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
    ChildWindowService service{factory};
    int created = 0;
};

TEST_F(ChildWindowServiceTest, TheOpenSettingsWindowIsShownAgainAndANewOneFollowsItsClose)
{
    EXPECT_TRUE(Wait(service.TryShowChildWindow(ApplicationChildWindowType::Settings, Content(true))));
    EXPECT_TRUE(Wait(service.TryShowChildWindow(ApplicationChildWindowType::Settings, Content(true))));
    ASSERT_EQ(factory->Windows.size(), 1u);
    auto first = factory->Windows[0];
    // Two requests, one window: the second call shows the open window again and does not create
    // new content.
    EXPECT_EQ(first->Shows, 2);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(first->Size, QSizeF(420, 560));

    // Closing releases the content and forgets the window.
    QPointer<QQuickItem> content = first->Held;
    // Stands in for the platform reporting that the window has closed.
    first->Closed.Raise();
    EXPECT_FALSE(first->Held);
    EXPECT_TRUE(service.SettingsWindowDetails().IsEmpty());
    // A deferred delete happens only when its event is delivered, so it is flushed here before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(content) << "the closed window no longer holds the view";

    EXPECT_TRUE(Wait(service.TryShowChildWindow(ApplicationChildWindowType::Settings, Content(true))));
    EXPECT_EQ(factory->Windows.size(), 2u);
    EXPECT_EQ(created, 2);
}

TEST_F(ChildWindowServiceTest, AWindowThePlatformCannotMakeAnswersFalse)
{
    factory->Refuse = true;
    EXPECT_FALSE(Wait(service.TryShowChildWindow(ApplicationChildWindowType::Settings, Content(true))));
    // The window is requested before the content, so a refusal leaves no item behind that somebody
    // would have to delete.
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(service.SettingsWindowDetails().IsEmpty());
}

TEST_F(ChildWindowServiceTest, TheTitleBarTakesTheColoursOfTheContentsResolvedTheme)
{
    struct Row
    {
        const char* name;
        bool dark, isTitleBar;
        QColor bar, button;
    };
    // The third row separates the two choices: the bar still takes the dark #101010, but without a
    // title bar the button background becomes transparent.
    const Row rows[] = {
        {"light with solid buttons", false, true, QColor("#f0f0f0"), QColor("#e0e0e0")},
        {"dark with solid buttons", true, true, QColor("#101010"), QColor("#202020")},
        {"dark without a title bar", true, false, QColor("#101010"), QColor(Qt::transparent)},
    };
    for (const Row& row : rows) {
        // A new factory and service for each row, because a service with an open settings window
        // would show that one again.
        auto rowFactory = std::make_shared<FakeFactory>();
        ChildWindowService rowService(rowFactory);
        rowService.SetOperatingSystemThemeColourResources(std::make_shared<OperatingSystemTitleBarThemeColourResources>(
            Colours("#f0f0f0", "#e0e0e0"), Colours("#101010", "#202020")));
        ASSERT_TRUE(Wait(rowService.TryShowChildWindow(ApplicationChildWindowType::Settings, Content(row.isTitleBar, row.dark))));
        const auto& c = rowFactory->Windows.at(0)->Colours;
        EXPECT_EQ(c.Background, row.bar) << row.name;
        EXPECT_EQ(c.ButtonBackground, row.button) << row.name;
        // Transparent when inactive exactly when the content has no title bar: for the third row
        // both sides are true, for the other two both are false.
        EXPECT_EQ(c.ButtonInactiveBackground.alpha() == 0, !row.isTitleBar) << row.name;
        EXPECT_EQ(c.ButtonHoverBackground, QColor("#030303")) << row.name << ": hover keeps its colour";
        EXPECT_EQ(c.ButtonPressedBackground, QColor("#040404")) << row.name;
        EXPECT_EQ(c.ButtonForeground, QColor("#050505")) << row.name;
        EXPECT_EQ(c.ButtonHoverForeground, QColor("#050505")) << row.name;
        EXPECT_EQ(c.ButtonInactiveForeground, QColor("#060606")) << row.name;

        rowService.ApplyThemeToActiveChildWindowTitleBars();
        // One paint came from showing the window, the second from the call above.
        EXPECT_EQ(rowFactory->Windows.at(0)->Paints, 2) << row.name;
        // The window is never closed in this test, so nothing has released the content, and the
        // fake does not own it.
        delete rowFactory->Windows.at(0)->Held.data();
    }
}

TEST_F(ChildWindowServiceTest, PaintingBeforeTheColoursAreSetIsSkippedAndLogged)
{
    auto log = std::make_shared<RecordingLoggingService>();
    Logger::Attach(log);
    auto rowFactory = std::make_shared<FakeFactory>();
    ChildWindowService bare(rowFactory);
    // Missing colours do not stop the window: it is shown, no paint reaches it, and a single log
    // entry records the skip.
    EXPECT_TRUE(Wait(bare.TryShowChildWindow(ApplicationChildWindowType::Settings, Content(true))));
    EXPECT_EQ(rowFactory->Windows.at(0)->Paints, 0);
    EXPECT_EQ(log->Entries.size(), 1u);
    // Detached before the remaining checks, so that later log entries do not go to this recorder.
    Logger::Detach(log);
    try {
        bare.SetOperatingSystemThemeColourResources(nullptr);
        // Reached only if nothing was thrown, so a silently accepted null fails the test.
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), u"colourResources");
    }
    try {
        // Only the second set is null, so the exception has to name that parameter and not the
        // first.
        OperatingSystemTitleBarThemeColourResources missing(Colours("#ffffff", "#ffffff"), nullptr);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), u"dark");
    }
    delete rowFactory->Windows.at(0)->Held.data();
}

} // namespace

} // namespace child_window_service_test
} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
