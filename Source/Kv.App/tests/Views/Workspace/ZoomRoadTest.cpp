// The whole application in this process: the zoom buttons, the fits and
// the zoom box of the strip under the document change the page's size on
// screen, and the box reads the zoom the document is shown at.
#include "WholeAppRoad.h"

#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"



namespace Kestrova::App {
namespace zoom_road_test {

namespace {

using Kestrova::Testing::QuickWindow;

// Fixture for tests that drive the running application through clicks and keys and then judge it
// by what is measured on screen or held by the viewer. Each test starts the application with the
// document first, acts, and then polls with a time limit, because the effect of a click or key
// need not be there when the call returns. The helpers look the items up again at each call, so a
// poll sees the strip and the box as they are at that moment.
class ZoomRoad : public whole_app_road::WholeAppRoad
{
protected:
    // The page's width on screen, in window pixels.
    double PageWidthOnScreen() const
    {
        // Both points are mapped from the page to the window, so a scroll offset cancels out in
        // the difference: edges at x 100 and 712 give 612, and so do edges at -50 and 562.
        return std::abs(WindowAt(612, 0).x() - WindowAt(0, 0).x());
    }
    // Covers only the zoom controls of the strip. The floating ones have another name and must be
    // looked up separately.
    QQuickItem* Strip() const { return Shown(Content(), QStringLiteral("zoomControlsSection")); }
    // Null while the strip itself is not shown, so that a poll may call it before the strip
    // appears.
    QQuickItem* InStrip(const QString& name) const { return Strip() ? Shown(Strip(), name) : nullptr; }
    // The percent the zoom box shows.
    int Shown_Percent() const
    {
        auto* box = InStrip(QStringLiteral("ZoomRangeInput"));
        // A missing box reads as -1, which no positive zoom gives in TruePercent. A wait for the
        // two to agree therefore goes on until the box is there.
        return box ? box->property("value").toInt() : -1;
    }
    // The percent the box should show for the viewer's zoom: 100 % is the
    // page at twice its size in points.
    int TruePercent() const { return static_cast<int>(std::lround(Viewer()->ZoomLevel() * 50.0)); }
    // Measures the page anew at each poll and gives false after ten seconds. The width to compare
    // with must be taken before the click or key, or it may already hold the change.
    bool WaitForWidth(const std::function<bool(double)>& wanted) const
    {
        return QuickWindow::WaitUntil([&] { return wanted(PageWidthOnScreen()); }, 10000);
    }
};

TEST_F(ZoomRoad, TheStripsButtonsAndFitsChangeThePagesSizeAndTheBoxReadsTheTrueZoom)
{
    // A fatal assertion inside a helper returns only from that helper. This wrapper makes the test
    // stop as well instead of going on with no document.
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    // The clicks below pass the result of InStrip on directly, so the button has to be there
    // first.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return InStrip(QStringLiteral("ZoomInButton")) != nullptr; }, 10000))
        << "the zoom strip shows";
    // Both sides are read again at each poll. A viewer zoom of 2.0 must show as 100 and one of
    // 1.25 as 63, since 62.5 is rounded away from zero.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown_Percent() == TruePercent(); }, 5000))
        << Shown_Percent() << " shown at " << TruePercent();

    double width = PageWidthOnScreen();
    ASSERT_NO_FATAL_FAILURE(Click(InStrip(QStringLiteral("ZoomInButton"))));
    // The margin of five percent keeps rounding from passing as a zoom step: from a width of 800
    // the page has to grow beyond 840.
    EXPECT_TRUE(WaitForWidth([&](double now) { return now > width * 1.05; })) << "+ makes the page larger";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown_Percent() == TruePercent(); }, 5000))
        << Shown_Percent() << " shown at " << TruePercent();

    // The base is now the enlarged page. Two clicks out follow, so the page has to end up clearly
    // smaller than it was after the single click in.
    width = PageWidthOnScreen();
    ASSERT_NO_FATAL_FAILURE(Click(InStrip(QStringLiteral("ZoomOutButton"))));
    ASSERT_NO_FATAL_FAILURE(Click(InStrip(QStringLiteral("ZoomOutButton"))));
    EXPECT_TRUE(WaitForWidth([&](double now) { return now < width * 0.95; })) << "- makes the page smaller";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown_Percent() == TruePercent(); }, 5000))
        << Shown_Percent() << " shown at " << TruePercent();

    // The fits are in the box's popup, which its percent sign opens; a
    // press on one used to end the box's editing and close the popup
    // before the click.
    const auto fit = [&](const QString& button) {
        // This lambda returns nothing because the ASSERT macros need a void function. They leave
        // only the lambda, so each call is wrapped to stop the test too.
        auto* box = InStrip(QStringLiteral("ZoomRangeInput"));
        ASSERT_NE(box, nullptr);
        ASSERT_NO_FATAL_FAILURE(Click(FindItem(box, QStringLiteral("PART_Percent"))));
        QQuickItem* entry = nullptr;
        // The entry is searched for under the whole content and not under the box. The assignment
        // sits inside the condition, so the item clicked later is the one the last poll found.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (entry = Shown(Content(), button)) != nullptr; }, 5000)) << button.toStdString();
        // The result is left unused on purpose of the flow: the wait gives the popup up to two
        // seconds to become opaque, and the click is tried either way.
        QuickWindow::WaitUntil([&] { return entry->opacity() >= 1.0; }, 2000);
        ASSERT_NO_FATAL_FAILURE(Click(entry));
    };
    const auto* viewer = Viewer();
    ASSERT_NO_FATAL_FAILURE(fit(QStringLiteral("ZoomToPageButton")));
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] {
            // The height is taken from the page's top and bottom edges in the same way as the
            // width. In a viewer 1000 high, anything strictly between 900 and 1100 counts as
            // fitted, which leaves room for margins around the page.
            const double height = std::abs(WindowAt(0, 792).y() - WindowAt(0, 0).y());
            return std::abs(height - viewer->height()) < viewer->height() * 0.1;
        },
        10000))
        << "Fit page shows the whole page's height";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown_Percent() == TruePercent(); }, 5000))
        << Shown_Percent() << " shown at " << TruePercent();

    ASSERT_NO_FATAL_FAILURE(fit(QStringLiteral("ZoomToWidthButton")));
    // The width is held against the viewer with the same ten percent. The width in the message is
    // measured again, and only when the expectation fails.
    EXPECT_TRUE(WaitForWidth([&](double now) { return std::abs(now - viewer->width()) < viewer->width() * 0.1; }))
        << "Fit width fills the width: " << PageWidthOnScreen() << " of " << viewer->width();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown_Percent() == TruePercent(); }, 5000))
        << Shown_Percent() << " shown at " << TruePercent();
}

// Typing a zoom puts the canvas in its zoom-edit mode, from the strip and
// from the floating controls alike, and the mode ending elsewhere ends the
// field's editing: the two are bound both ways.
TEST_F(ZoomRoad, EditingTheZoomPutsTheCanvasInItsZoomEditModeFromEitherHost)
{
    using Shared::Canvas::Model::UI::State::EditMode;
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    // The test relies on the main window's scope handing out the very objects the window works
    // with. Modes set or read here would otherwise say nothing about the controls.
    auto canvas = app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>();
    auto chrome = app->MainWindowScope()->Resolve<AppData::Chrome::AppChromeState>();
    // Pairs a place for the controls with the name of the item that holds them there.
    struct Host
    {
        Enumerations::UtilityFeaturesDisplayLocation location;
        const char* name;
    };
    // Both places are tried in one running application, so the first round must end with the edit
    // mode at None. A mode left over would let the second round's check pass without its click.
    for (const Host& host : {Host{Enumerations::UtilityFeaturesDisplayLocation::UtilityBar, "zoomControlsSection"},
                             Host{Enumerations::UtilityFeaturesDisplayLocation::FloatingOverlays, "Zoom"}}) {
        SCOPED_TRACE(host.name);
        chrome->SetUtilityDisplayLocation(host.location);
        // Starts as null in each round, so that the item of the previous place is not used again.
        QQuickItem* controls = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                // Waits for the controls and the box within them together, because the next lookup
                // passes the box on without a check of its own.
                controls = Shown(Content(), QString::fromLatin1(host.name));
                return controls && Shown(controls, QStringLiteral("ZoomRangeInput")) != nullptr;
            },
            10000))
            << "the zoom controls show";
        auto* percent = FindItem(Shown(controls, QStringLiteral("ZoomRangeInput")), QStringLiteral("PART_Percent"));
        ASSERT_NE(percent, nullptr);
        ASSERT_NO_FATAL_FAILURE(Click(percent));
        // Checks the way from the field outwards: the canvas state and the workspace's flag must
        // both follow the click.
        EXPECT_TRUE(QuickWindow::WaitUntil(
            [&] { return canvas->ActiveEditMode() == EditMode::ZoomLevel && Workspace().IsEditZoomLevel(); }, 5000))
            << "the field's editing reaches the workspace: mode " << static_cast<int>(canvas->ActiveEditMode());
        // The opposite way: the mode is changed in the state object, without touching the field,
        // and the field has to notice.
        canvas->SetActiveEditMode(EditMode::None);
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !controls->property("isEditingZoomLevel").toBool(); }, 5000))
            << "the mode ended elsewhere ends the field's editing";
        // Read once without waiting, so the workspace's flag must already be down when the field
        // has stopped editing.
        EXPECT_FALSE(Workspace().IsEditZoomLevel());
    }
}

// Typing a page number in the floating page indicator is the canvas's
// page-indicator edit mode, and the mode ended elsewhere ends the typing.
TEST_F(ZoomRoad, TypingAFloatingPageNumberIsTheCanvasPageIndicatorMode)
{
    using Shared::Canvas::Model::UI::State::EditMode;
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    auto canvas = app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>();
    // Puts the controls into the floating overlays before the indicator is looked for.
    app->MainWindowScope()->Resolve<AppData::Chrome::AppChromeState>()->SetUtilityDisplayLocation(
        Enumerations::UtilityFeaturesDisplayLocation::FloatingOverlays);
    QQuickItem* input = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            auto* indicator = Shown(Content(), QStringLiteral("PageIndicator"));
            // Searched for within the indicator, so that a page number field of the same name
            // elsewhere in the window is not taken for it.
            input = indicator ? Shown(indicator, QStringLiteral("PageNumberInput")) : nullptr;
            return input != nullptr;
        },
        10000))
        << "the floating page indicator shows";
    ASSERT_NO_FATAL_FAILURE(Click(input));
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return canvas->ActiveEditMode() == EditMode::PageIndicator && Workspace().IsEditModePageIndicator(); }, 5000))
        << "mode " << static_cast<int>(canvas->ActiveEditMode());
    canvas->SetActiveEditMode(EditMode::None);
    // Keyboard focus is the measure here: the field must give it up when the mode is reset from
    // outside.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !input->hasActiveFocus(); }, 5000)) << "the typing ends with the mode";
    EXPECT_FALSE(Workspace().IsEditModePageIndicator());
}

TEST_F(ZoomRoad, EveryLayoutIsReachedFromThePageSettingsPopupWhichOpensInsideTheWindow)
{
    using Shared::Document::Enumerations::DocLayoutMode;
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    QQuickItem* bar = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (bar = Shown(Content(), QStringLiteral("UtilityBarView"))) != nullptr; }, 10000));
    ASSERT_TRUE(WaitForPageOneText());
    // The settings are in the strip's drawer.
    if (auto* expand = Shown(bar, QStringLiteral("DrawerExpandButton"))) {
        // Clicked only when the expand button is shown. Without it the test goes straight on to
        // wait for the settings button.
        ASSERT_NO_FATAL_FAILURE(Click(expand));
    }
    // Once the drawer has opened far enough to show the button whole.
    QQuickItem* button = nullptr;
    auto* drawer = FindItem(bar, QStringLiteral("ViewDrawerContainerContainer"));
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            button = Shown(bar, QStringLiteral("PageSettingsButton"));
            // Both rectangles are brought into scene coordinates before they are compared. With a
            // drawer ending at x 300 and a button from 280 to 312 the wait goes on until the
            // drawer reaches 312, so the click does not land on a part still hidden.
            return button && drawer->mapRectToScene(QRectF(0, 0, drawer->width(), drawer->height()))
                                 .contains(button->mapRectToScene(QRectF(0, 0, button->width(), button->height())));
        },
        10000));

    // Can be called whether or not the popup is open: it clicks the button only when the double
    // page choice is not shown. It then waits for the item and for its parent to be opaque, and
    // returns null if the item never appears.
    const auto open = [&]() -> QQuickItem* {
        QQuickItem* popup = nullptr;
        if (!(popup = Shown(Content(), QStringLiteral("LayoutDoublePageRadioButton")))) {
            Click(button);
            QuickWindow::WaitUntil([&] { return (popup = Shown(Content(), QStringLiteral("LayoutDoublePageRadioButton"))) &&
                                                popup->parentItem()->opacity() >= 1.0; }, 5000);
        }
        return popup;
    };
    auto* first = open();
    // Scene coordinates start at the window's top left corner, so a rectangle from the origin with
    // the window's size can be compared directly with the mapped controls.
    ASSERT_NE(first, nullptr) << "the popup opens";
    // Every control of the popup lies inside the window.
    const QRectF window(QPointF(0, 0), app->MainWindow()->size());
    for (const char* name : {"LayoutSinglePageRadioButton", "LayoutDoublePageRadioButton", "LayoutCoverPageRadioButton",
                             "ContinuousSwitch", "ZoomWidthRadioButton", "SaveAsDefaultButton"}) {
        auto* control = Shown(Content(), QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        const QRectF at = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        // The whole rectangle must fit, not just its centre. A control from y 780 to 812 fails in
        // a window 800 high.
        EXPECT_TRUE(window.contains(at)) << name << " at " << at.y() << ".." << at.bottom() << " of " << window.height();
    }
    EXPECT_TRUE(WaitForPageOneText()) << "the page stays drawn under the popup";
    Shot(QStringLiteral("layouts-popup.png"));

    struct Case
    {
        const char* control;
        DocLayoutMode shown;
    };
    // The order matters, since each case starts from the layout the one before it left. The page
    // choice and the continuous switch are independent: double and cover keep the continuous
    // layout, the switch then turns cover into its paged form, double and single stay paged, and
    // the last switch makes single continuous again. Moving a case changes what the later ones
    // should expect.
    for (const Case& c : {Case{"LayoutDoublePageRadioButton", DocLayoutMode::DoubleContinuous},
                          Case{"LayoutCoverPageRadioButton", DocLayoutMode::CoverContinuous},
                          Case{"ContinuousSwitch", DocLayoutMode::Cover},
                          Case{"LayoutDoublePageRadioButton", DocLayoutMode::Double},
                          Case{"LayoutSinglePageRadioButton", DocLayoutMode::Single},
                          Case{"ContinuousSwitch", DocLayoutMode::SingleContinuous}}) {
        SCOPED_TRACE(c.control);
        // Opened again for each case, as the popup may have closed after the previous choice.
        ASSERT_NE(open(), nullptr);
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QString::fromLatin1(c.control))));
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Viewer()->DocLayoutMode() == c.shown; }, 10000))
            << static_cast<int>(Viewer()->DocLayoutMode());
    }
}

TEST_F(ZoomRoad, InAPagedLayoutThePageArrowsShowWhereTheDocumentCanTurnAndTurnIt)
{
    using Shared::Document::Enumerations::DocLayoutMode;
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    // The workspace hands out a more general type, and the cast gives null if the active document
    // is of another kind.
    const auto document = std::dynamic_pointer_cast<Views::Parts::Document::DocumentViewModel>(Workspace().DocumentVM());
    ASSERT_NE(document, nullptr);
    const auto arrow = [&](const char* name) { return Shown(Content(), QString::fromLatin1(name)); };
    EXPECT_EQ(arrow("DocumentNavigationButtonNext"), nullptr) << "a continuous layout has no arrows";

    // Set on the view model directly, so this test does not depend on the settings popup.
    document->SetDocLayoutMode(DocLayoutMode::Single);
    QQuickItem* next = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (next = arrow("DocumentNavigationButtonNext")) != nullptr; }, 10000))
        << Workspace().IsVisibleDocumentNavigationNext() << " page " << Workspace().ActiveDocumentActivePageNumber()
        << " of " << Workspace().ActiveDocumentPageCount() << " layout " << static_cast<int>(document->GetDocLayoutMode());
    // Page one has nothing before it, so only the next arrow may be shown.
    EXPECT_EQ(arrow("DocumentNavigationButtonPrevious"), nullptr);
    // Pressed as a screen reader does: the tool strip may lie over the
    // document's right edge.
    QMetaObject::invokeMethod(next, "clicked");
    QQuickItem* previous = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (previous = arrow("DocumentNavigationButtonPrevious")) != nullptr; }, 10000))
        << "the second page can turn back";
    // The document must have exactly two pages for this test: one turn leads to page 2, which is
    // also the last, so the next arrow has to disappear while the previous one stays.
    EXPECT_EQ(Workspace().ActiveDocumentActivePageNumber(), 2);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return arrow("DocumentNavigationButtonNext") == nullptr; }, 10000))
        << "the last page cannot turn on";
    ASSERT_NO_FATAL_FAILURE(Click(previous));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().ActiveDocumentActivePageNumber() == 1; }, 10000));
}

// The keys reach the document view the window shows, not a stand-in: each
// one is pressed in the window and judged by the page and the zoom shown.
TEST_F(ZoomRoad, TheDocumentKeysTurnAndZoomTheShownDocument)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    const auto document = std::dynamic_pointer_cast<Views::Parts::Document::DocumentViewModel>(Workspace().DocumentVM());
    ASSERT_NE(document, nullptr);
    auto* window = app->MainWindow();
    const auto page = [&] { return Workspace().ActiveDocumentActivePageNumber(); };
    // The steps below are told apart only by a change between pages 1 and 2, so the start has to
    // be known.
    ASSERT_EQ(page(), 1);

    // Going to the end comes first so that each later key has a page to leave. Ctrl+Home pressed
    // on page 1 would pass without doing anything.
    QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return page() == 2; }, 10000)) << "Ctrl+End shows the last page";
    QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return page() == 1; }, 10000)) << "Ctrl+Home the first";
    QTest::keyClick(window, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return page() == 2; }, 10000)) << "Ctrl+PageDown the next";
    QTest::keyClick(window, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return page() == 1; }, 10000)) << "Ctrl+PageUp the previous";

    double width = PageWidthOnScreen();
    QTest::keyClick(window, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_TRUE(WaitForWidth([&](double now) { return now > width * 1.05; })) << "Ctrl+= makes the page larger";
    // Taken again after the enlargement, so the two steps out are measured from the larger page.
    width = PageWidthOnScreen();
    QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_TRUE(WaitForWidth([&](double now) { return now < width * 0.95; })) << "Ctrl+- makes it smaller";
    QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier);
    // A zoom level of 1.0 is what TruePercent turns into 50, not 100. The viewer is polled with a
    // small tolerance, and the document's scale is then expected to agree without further waiting.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return std::abs(Viewer()->ZoomLevel() - 1.0) < 0.0001; }, 10000))
        << "Ctrl+0 shows the document at its own size, not " << Viewer()->ZoomLevel();
    EXPECT_DOUBLE_EQ(document->Scale(), 1.0);
}

// Regression: the viewer the window shows kept its own narrower zoom bounds
// (0.2 to 10), so Ctrl and the wheel or a pinch stopped zooming in at less
// than half the document's largest zoom.
TEST_F(ZoomRoad, TheShownViewerTakesTheDocumentsZoomBounds)
{
    using Views::Parts::Document::DocumentViewModel;
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    const auto* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    // Read without waiting: the bounds must be in place once the first page is drawn.
    EXPECT_DOUBLE_EQ(viewer->ScaleRange().Min(), DocumentViewModel::MinScale);
    EXPECT_DOUBLE_EQ(viewer->ScaleRange().Max(), DocumentViewModel::MaxScale);
    ASSERT_NE(viewer->Layout(), nullptr);
    // The layout's scale is the document's divided by the display factor, so with a factor of 2
    // its upper bound is half of MaxScale. The tolerance takes up the rounding of that division.
    EXPECT_NEAR(viewer->Layout()->ScaleRange().Max(), DocumentViewModel::MaxScale / viewer->DpiScaleFactor(), 0.001)
        << "the page layout the user zooms in is bounded by the document's largest zoom";
}

TEST_F(ZoomRoad, F11AndTheTitleBarsButtonTakeTheWindowToFullScreenAndBack)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    auto* window = app->MainWindow();
    // Asks the window itself for its state, so the result does not depend on which title bar
    // button is shown.
    const auto full = [window] { return window->windowStates().testFlag(Qt::WindowFullScreen); };
    ASSERT_FALSE(full());
    QTest::keyClick(window, Qt::Key_F11);
    EXPECT_TRUE(QuickWindow::WaitUntil(full, 10000)) << "F11 enters full screen";
    // The full screen state and the button for leaving it are separate results, and each is waited
    // for.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("ExitFullScreenButton")) != nullptr; }, 10000));
    QTest::keyClick(window, Qt::Key_F11);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !full(); }, 10000)) << "and leaves it";

    QQuickItem* enter = nullptr;
    // The enter button is looked for only after the window has left full screen, which also shows
    // that the title bar has switched back.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (enter = Shown(Content(), QStringLiteral("EnterFullScreenButton"))) != nullptr; }, 10000));
    ASSERT_NO_FATAL_FAILURE(Click(enter));
    EXPECT_TRUE(QuickWindow::WaitUntil(full, 10000)) << "the title bar's button enters full screen";
    QQuickItem* exit = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (exit = Shown(Content(), QStringLiteral("ExitFullScreenButton"))) != nullptr; }, 10000));
    ASSERT_NO_FATAL_FAILURE(Click(exit));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !full(); }, 10000)) << "and its exit button leaves it";
}

} // namespace
} // namespace zoom_road_test
} // namespace Kestrova::App
