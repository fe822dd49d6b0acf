/*
 * Checks how the title bar facade chooses its metrics, gives up or takes back the system frame,
 * hands colours to its frame model and turns pointer input into window requests. Tests that need a
 * window build a FramedWindow and pass its platform double to the facade. Mouse events then go to
 * the real window, while the resulting requests are counted on the double, so no window manager is
 * involved. Caption items are found by object name, and events are pumped where their layout
 * matters.
 */
#include "Kv.App/Services/WindowManagement/WindowTitleBarFacade.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "PlatformWindowDouble.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Services::WindowManagement {
namespace window_title_bar_facade_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Testing::PlatformWindowDouble;

// A real offscreen window whose platform answers as a window manager that
// lets the client move it would.
struct FramedWindow
{
    // The double is pointed at the real window and given bounds of the same size, so that what it
    // reports agrees with what is laid out.
    explicit FramedWindow(int width = 640, int height = 360) : window(width, height)
    {
        platform->Window = window.Window.get();
        platform->BoundsValue = QRect(0, 0, width, height);
    }

    // Searches the whole tree below the root and gives null when there is no such item, which
    // tests also use to check that something has been removed.
    QQuickItem* Find(const char* name) const { return window.Root()->findChild<QQuickItem*>(QString::fromLatin1(name)); }

    // Declared before the platform double, which holds a plain pointer to this window, so the
    // window is destroyed after this struct has let go of the double.
    QuickWindow window;
    std::shared_ptr<PlatformWindowDouble> platform = std::make_shared<PlatformWindowDouble>();
};

// Moves by way of the midpoint, so the drag arrives as two steps between press and release: from
// (200, 20) to (240, 30) it passes (220, 25).
void Drag(QWindow* window, QPoint from, QPoint to)
{
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window, (from + to) / 2);
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
}

// Each row is checked three times: without a platform, over a laid-out frame, and after dispose,
// when the fallback values must return.
TEST(WindowTitleBarFacadeTest, MetricsFallBackUntilOurCaptionButtonsAreLaidOut)
{
    struct Row
    {
        const char* name;
        bool appWindow;
        double height, inset, disposedHeight, disposedInset;
    };
    const Row rows[] = {
        {"main window", false, 32, 188, 32, 188},
        {"further window", true, 28, 0, 28, 0},
    };
    for (const Row& row : rows) {
        std::shared_ptr<WindowTitleBarFacade> facade = row.appWindow ? std::make_shared<AppWindowTitleBarFacade>()
                                                                     : std::make_shared<WindowTitleBarFacade>();
        EXPECT_EQ(facade->Height(), row.height) << row.name;
        EXPECT_EQ(facade->SystemOverlayRightInset(), row.inset) << row.name;
        EXPECT_TRUE(facade->IsOperatingSystemTitleBarVisible()) << row.name;

        // Over our frame: the caption buttons, the right-most occlusion, measure it.
        FramedWindow framed;
        std::shared_ptr<WindowTitleBarFacade> over = row.appWindow
                                                         ? std::make_shared<AppWindowTitleBarFacade>(framed.platform)
                                                         : std::make_shared<WindowTitleBarFacade>(framed.platform);
        int changes = 0;
        auto connection = over->LayoutMetricsChanged.Subscribe([&] { ++changes; });
        over->SetCustomTitleBar(true);
        // The caption buttons have to be laid out before they can be measured, and that happens
        // while events run.
        QuickWindow::ProcessEvents();
        EXPECT_EQ(over->Height(), 32) << row.name;
        // Three buttons of 46 give 138, which neither fallback inset equals, so the value must
        // have been measured. The height of 32 tells less for the main window, whose fallback is
        // the same, but for a further window it replaces 28.
        EXPECT_EQ(over->SystemOverlayRightInset(), 3 * 46) << row.name;
        // Layout may report more than one change, so the count has a lower bound only.
        EXPECT_GE(changes, 1) << row.name;

        over->Dispose();
        EXPECT_EQ(over->Height(), row.disposedHeight) << row.name;
        EXPECT_EQ(over->SystemOverlayRightInset(), row.disposedInset) << row.name;
        EXPECT_FALSE(framed.Find("CaptionButtons")) << row.name;
    }
}

// The deciding condition is ClientMove: without the system frame the window can be moved only on
// the client's request, so where that is not possible the frame has to stay.
TEST(WindowTitleBarFacadeTest, ACustomTitleBarDropsTheSystemFrameOnceWhereTheClientMayMoveItsWindow)
{
    struct Row
    {
        const char* name;
        bool clientMove;
        bool frameless;
        bool systemTitleBar;
    };
    const Row rows[] = {
        {"a window manager that moves on request", true, true, false},
        {"offscreen or no client moves", false, false, true},
    };
    for (const Row& row : rows) {
        FramedWindow framed;
        framed.platform->ClientMove = row.clientMove;
        WindowTitleBarFacade facade(framed.platform);
        QStringList raised;
        auto connection = facade.PropertyChanged.Subscribe([&](const QString& name) { raised << name; });
        facade.SetCustomTitleBar(true);
        // The repeated call must have no effect: the counts below allow one change of frame and
        // one notification, or none at all where the frame stays.
        facade.SetCustomTitleBar(true);
        EXPECT_EQ(framed.platform->Frameless, row.frameless) << row.name;
        EXPECT_EQ(framed.platform->FramelessChanges, row.frameless ? 1 : 0) << row.name;
        EXPECT_EQ(facade.IsOperatingSystemTitleBarVisible(), row.systemTitleBar) << row.name;
        EXPECT_EQ(raised.count(QStringLiteral("IsOperatingSystemTitleBarVisible")), row.systemTitleBar ? 0 : 1)
            << row.name;

        // The system title bar asked for again: our plain strip, still frameless.
        facade.SetCustomTitleBar(false);
        QuickWindow::ProcessEvents();
        EXPECT_TRUE(facade.IsOperatingSystemTitleBarVisible()) << row.name;
        EXPECT_EQ(framed.platform->Frameless, row.frameless) << row.name;
        auto* strip = framed.Find("SystemTitleStrip");
        // A strip that is missing and one that is hidden both count as not shown, which is right
        // where the system still draws its own title bar.
        EXPECT_EQ(strip && strip->isVisible(), row.frameless) << row.name;
        if (auto* title = framed.Find("WindowTitle")) {
            // The double keeps its own title, so both are changed, the double first: a reader
            // woken by the window's title change then finds the new text. The text is checked
            // without pumping events, so the update has to arrive during setTitle.
            framed.platform->TitleValue = QStringLiteral("Renamed.pdf");
            framed.window.Window->setTitle(QStringLiteral("Renamed.pdf"));
            EXPECT_EQ(title->property("text").toString(), QStringLiteral("Renamed.pdf")) << row.name;
        }
    }
}

// The transparent flag overrides the normal and inactive backgrounds only. Hover and pressed keep
// the colours passed in, so the buttons still react visibly to the pointer.
TEST(WindowTitleBarFacadeTest, TheColourTableReachesTheCaptionButtons)
{
    const QColor b("#101010"), h("#202020"), p("#303030"), ib("#404040");
    struct Row
    {
        bool transparent;
        QColor normal, inactive;
    };
    const Row rows[] = {{false, b, ib}, {true, QColor(Qt::transparent), QColor(Qt::transparent)}};
    for (const Row& row : rows) {
        WindowTitleBarFacade facade;
        facade.SetCaptionButtonBackgroundColour(b, h, p, ib, row.transparent);
        facade.SetCaptionButtonForegroundColour(QColor("#aaaaaa"), QColor("#bbbbbb"));
        facade.SetBackgroundColour(QColor("#cccccc"), QColor("#dddddd"));
        facade.SetForegroundColour(QColor("#eeeeee"), QColor("#999999"));
        // This reference is read again after Dispose, so the model has to live as long as the
        // facade and not end with Dispose.
        const WindowFrameModel& m = *facade.FrameModel();
        EXPECT_EQ(m.ButtonNormal, row.normal);
        EXPECT_EQ(m.ButtonInactive, row.inactive);
        EXPECT_EQ(m.ButtonHover, h);
        EXPECT_EQ(m.ButtonPressed, p);
        EXPECT_EQ(m.ButtonForegroundActive, QColor("#aaaaaa"));
        EXPECT_EQ(m.ButtonForegroundInactive, QColor("#bbbbbb"));
        EXPECT_EQ(m.BarBackground, QColor("#cccccc"));
        EXPECT_EQ(m.BarBackgroundInactive, QColor("#dddddd"));
        EXPECT_EQ(m.BarForeground, QColor("#eeeeee"));
        EXPECT_EQ(m.BarForegroundInactive, QColor("#999999"));

        // After dispose the setters touch nothing.
        facade.Dispose();
        facade.SetCaptionButtonBackgroundColour(QColor("red"), QColor("red"), QColor("red"), QColor("red"), false);
        facade.SetBackgroundColour(QColor("red"), QColor("red"));
        EXPECT_EQ(m.ButtonHover, h);
        EXPECT_EQ(m.BarBackground, QColor("#cccccc"));
    }
}

// Goes from input that must not move the window to input that must, so the zero counts are checked
// before the first real move.
TEST(WindowTitleBarFacadeTest, ADragFromThePressOnTheDragElementItselfAsksForAMove)
{
    FramedWindow framed;
    WindowTitleBarFacade facade(framed.platform);
    facade.SetCustomTitleBar(true);
    // The tab covers the left 100 of the strip's 400 pixels. A press at x = 50 therefore lands on
    // the tab, and one at x = 200 on the bare strip.
    auto* strip = qobject_cast<QQuickItem*>(framed.window.Load(
        "import QtQuick\nRectangle { width: 400; height: 40; color: 'grey'\n"
        "  MouseArea { objectName: 'Tab'; width: 100; height: 40 } }"));
    ASSERT_TRUE(strip);
    facade.SetDragElement(strip);
    QuickWindow::ProcessEvents();

    QTest::mousePress(framed.window.Window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    QTest::mouseMove(framed.window.Window.get(), QPoint(80, 30));
    QTest::mouseRelease(framed.window.Window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 30));
    EXPECT_EQ(framed.platform->MoveRequests, 0) << "the tab takes its own press";

    // A press alone, as a click is, moves nothing.
    QTest::mouseClick(framed.window.Window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));
    EXPECT_EQ(framed.platform->MoveRequests, 0);
    Drag(framed.window.Window.get(), QPoint(200, 20), QPoint(240, 30));
    EXPECT_EQ(framed.platform->MoveRequests, 1);

    QTest::mouseDClick(framed.window.Window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));
    EXPECT_EQ(framed.platform->MaximiseToggles, 1);

    // The caption buttons minimise, maximise and close.
    for (const char* name : {"MinimiseButton", "MaximiseButton", "CloseButton"}) {
        auto* button = framed.Find(name);
        ASSERT_TRUE(button) << name;
        // The click is sent in window coordinates, so a point inside the button is mapped from the
        // button's own coordinates first.
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2 + 4));
        QTest::mouseClick(framed.window.Window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    EXPECT_EQ(framed.platform->Minimises, 1);
    // One toggle from the double click on the strip and one from the maximise button.
    EXPECT_EQ(framed.platform->MaximiseToggles, 2);
    // The request ends at the double, which counts it, so the real window stays available for the
    // rest of the test.
    EXPECT_EQ(framed.platform->CloseRequests, 1);
    facade.Dispose();
}

// Covers a platform that allows client moves in general but turns down the actual request, which
// shows only at the first drag.
TEST(WindowTitleBarFacadeTest, ARefusedMoveReturnsTheSystemFrameOnceAndLogsIt)
{
    auto log = std::make_shared<RecordingLoggingService>();
    Logger::Attach(log);
    FramedWindow framed;
    framed.platform->AcceptMove = false;
    WindowTitleBarFacade facade(framed.platform);
    facade.SetCustomTitleBar(true);
    ASSERT_TRUE(framed.platform->Frameless);
    auto* strip = qobject_cast<QQuickItem*>(framed.window.Load("import QtQuick\nItem { width: 400; height: 40 }"));
    facade.SetDragElement(strip);

    // The first drag is refused and brings the system frame back. The second must not ask again,
    // so one request and one warning are expected after both.
    for (int drag = 0; drag < 2; ++drag)
        Drag(framed.window.Window.get(), QPoint(200, 20), QPoint(240, 30));
    EXPECT_EQ(framed.platform->MoveRequests, 1);
    EXPECT_FALSE(framed.platform->Frameless);
    EXPECT_TRUE(facade.IsOperatingSystemTitleBarVisible());
    int warnings = 0;
    for (const auto& entry : log->Entries)
        warnings += entry.Level == SeverityLevel::Warning && entry.Message.contains(u"refused to move") ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    // A custom title bar asked again keeps the system frame.
    facade.SetCustomTitleBar(false);
    facade.SetCustomTitleBar(true);
    EXPECT_FALSE(framed.platform->Frameless);
    EXPECT_TRUE(facade.IsOperatingSystemTitleBarVisible());
    facade.Dispose();
    Logger::Detach(log);
}

// Renders the caption buttons in both colour sets, saves the pictures and samples pixels to
// confirm that the minimise bar is really drawn.
TEST(WindowTitleBarFacadeTest, TheCaptionButtonsInTheLightAndTheDarkColours)
{
    struct Row
    {
        const char* file;
        QColor bar, foreground, hover, pressed;
    };
    const Row rows[] = {
        {"caption-buttons-light.png", QColor("#f3f3f3"), QColor("#1b1b1b"), QColor("#e0e0e0"), QColor("#cccccc")},
        {"caption-buttons-dark.png", QColor("#202020"), QColor("#ffffff"), QColor("#2d2d2d"), QColor("#3a3a3a")},
    };
    for (const Row& row : rows) {
        FramedWindow framed(480, 96);
        // The button backgrounds are transparent at rest, so the window's own colour shows through
        // and has to match the bar.
        framed.window.Window->setColor(row.bar);
        framed.platform->TitleValue = QStringLiteral("Quarterly report.pdf");
        WindowTitleBarFacade facade(framed.platform);
        facade.SetBackgroundColour(row.bar, row.bar);
        facade.SetForegroundColour(row.foreground, row.foreground);
        facade.SetCaptionButtonBackgroundColour(row.bar, row.hover, row.pressed, row.bar, true);
        facade.SetCaptionButtonForegroundColour(row.foreground, row.foreground);
        facade.SetCustomTitleBar(false);
        QuickWindow::ProcessEvents();
        auto* close = framed.Find("CloseButton");
        ASSERT_TRUE(close);
        // The pointer over the close button shows its hover.
        QTest::mouseMove(framed.window.Window.get(), QPoint(5, 60));
        QuickWindow::ProcessEvents();
        // The middle of a button 46 wide and 32 high.
        QTest::mouseMove(framed.window.Window.get(), close->mapToScene(QPointF(23, 16)).toPoint());
        QuickWindow::ProcessEvents();

        const QImage shot = framed.window.Window->grabWindow();
        ASSERT_FALSE(shot.isNull());
        QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
        // KV_TEST_ARTIFACTS has to be defined as a string literal, because it is joined with the
        // slash at compile time.
        EXPECT_TRUE(shot.save(QStringLiteral(KV_TEST_ARTIFACTS "/") + QLatin1String(row.file)));
        // The minimise bar is drawn in the foreground across the button's middle.
        auto* minimise = framed.Find("MinimiseButton");
        // Starts at the largest possible lightness difference, so that a sample can only bring it
        // down.
        int nearest = 255;
        // Scans a few rows either side of the middle at 16, so that a bar drawn slightly higher or
        // lower is still found.
        for (int y = 12; y <= 20; ++y) {
            // The grabbed image is in device pixels: at a ratio of 2, a scene point at y = 16 is
            // read at y = 32.
            const QPoint at = minimise->mapToScene(QPointF(23, y)).toPoint() * shot.devicePixelRatio();
            nearest = std::min(nearest, std::abs(shot.pixelColor(at).lightness() - row.foreground.lightness()));
        }
        // Bare background cannot pass: the lightness of bar and foreground differs by 216 in the
        // light colours (243 and 27) and by 223 in the dark ones (32 and 255). The margin of 60
        // leaves room for a smoothed line.
        EXPECT_LT(nearest, 60) << row.file;
        facade.Dispose();
    }
}

} // namespace

} // namespace window_title_bar_facade_test
} // namespace Kestrova::Services::WindowManagement
