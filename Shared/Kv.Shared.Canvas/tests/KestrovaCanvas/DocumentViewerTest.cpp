// The fakes first: the page fakes name Services::Threading from inside the
// canvas namespace.
#include "KestrovaCanvas/DocumentViewerFakes.h"
#include "KvTesting/Canvas/ViewerOverlayItems.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/Services/Image/ImageService.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/SnapshotPreview.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/InvertLayerOnDocumentViewerManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerSingleLayout.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/Text/TextExtractBuilder.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QtGui/private/qhighdpiscaling_p.h>

#include <QDeadlineTimer>
#include <QHoverEvent>
#include <QScreen>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QDir>

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing {
namespace document_viewer_test {

namespace {

using Diagnostics::Logging::Logger;
using Diagnostics::Logging::Testing::RecordingLoggingService;
using Document::Enumerations::DocLayoutMode;
using Document::Enumerations::PageFitMode;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

// The fixture drives a real viewer inside a 400 by 300 window, with fake services, a clock
// advanced by hand and a recording log sink. A test builds the viewer with Make or Loaded, acts on
// it, calls Settle so that queued work and Qt's animations can finish, and then reads the viewer,
// the fakes or the log. Giving the viewer a parent item is what loads it, so a test that needs
// something in place before the first layout calls Make, sets it, and calls Load afterwards.
class DocumentViewerTest : public Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        AsyncTest::SetUp();
        Logger::Attach(Sink);
    }
    void TearDown() override
    {
        // The viewer goes while the sink is still attached and the base fixture is still up, so
        // anything its destruction logs is recorded.
        Viewer.reset();
        Logger::Detach(Sink);
        AsyncTest::TearDown();
    }

    // Advances the test clock in steps of 5 ms and drains posted work after each one, so a delay
    // that is started by another delay's end is served within the same span. Only whole steps are
    // taken: a span of 12 ms advances the clock by 15.
    void Run(std::chrono::milliseconds span)
    {
        for (auto t = std::chrono::milliseconds(0); t < span; t += std::chrono::milliseconds(5)) {
            Time->Advance(std::chrono::milliseconds(5));
            ProcessPosted();
        }
    }
    // Two clocks have to move: the test's own, advanced by hand, and real time, on which Qt's
    // animations run. One call moves the test clock by 220 ms and takes about 300 ms of real time.
    void Settle()
    {
        // Delayed work that starts an animation has to fire before the real-time wait, or the
        // animation would begin after it.
        Run(std::chrono::milliseconds(20));
        QDeadlineTimer animations(300);
        // The loop has no sign that the animations are over, so it spins for the full 300 ms even
        // when nothing moves.
        while (!animations.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Work queued or delayed by the end of an animation gets its turn here.
        Run(std::chrono::milliseconds(200));
    }

    // A viewer with its view model, not yet in the window.
    DocumentViewer& Make()
    {
        // The new viewer is built before the assignment destroys the old one. A test that makes
        // several viewers resets Viewer first if two must not exist together.
        Viewer = std::make_unique<DocumentViewer>();
        Viewer->SetViewModel(Services.ViewModel());
        Viewer->setSize(QSizeF(400, 300));
        // The offscreen cursor would send hover moves of its own.
        Viewer->setAcceptHoverEvents(false);
        // Layouts is not set back to zero here, so it counts on over all viewers made in one test.
        LayoutHook = Viewer->DocumentLayoutChanged.Subscribe([this] { ++Layouts; });
        return *Viewer;
    }
    void Load()
    {
        // Entering the window's item tree is what loads the viewer; a document set before this
        // point has no layout until then.
        Viewer->setParentItem(Window.Root());
        Settle();
    }
    // The document is set before the load, so the first layout is built for it at once and Layouts
    // stands at 1 after the first call in a test.
    DocumentViewer& Loaded(int pages = 20)
    {
        Make();
        Doc = std::make_shared<FakeContextDoc>(pages);
        Viewer->SetDocument(Doc);
        Load();
        return *Viewer;
    }
    // Counts log entries, not occurrences: an entry that holds the text twice counts once. The
    // sink collects from SetUp on, so the count covers the whole test.
    int ErrorsContaining(const QString& text) const
    {
        int n = 0;
        for (const auto& entry : Sink->Entries)
            n += entry.Line().contains(text) ? 1 : 0;
        return n;
    }
    // Position and ScenePosition are the same point, which holds because the viewer sits at the
    // window's origin. Callers pass NoButton for a hover move or a release.
    PointerSample MouseAt(Point2D at, Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        PointerSample sample;
        sample.PointerId = 1;
        sample.Type = PointerType::Mouse;
        sample.Position = at;
        sample.ScenePosition = at;
        sample.Buttons = buttons;
        sample.Modifiers = modifiers;
        return sample;
    }
    // The handler is returned so that the test can script its answers and read its calls while the
    // viewer uses it.
    std::shared_ptr<FakeHandler> UseTool()
    {
        auto tool = std::make_shared<FakeHandler>("tool");
        Viewer->SetTool(tool);
        return tool;
    }

    std::shared_ptr<RecordingLoggingService> Sink = std::make_shared<RecordingLoggingService>();
    Kestrova::Testing::QuickWindow Window{400, 300};
    ViewerServices Services;
    std::shared_ptr<FakeContextDoc> Doc;
    // Declared after the window and the services, so it would be destroyed before them even
    // without the reset in TearDown.
    std::unique_ptr<DocumentViewer> Viewer;
    // Number of DocumentLayoutChanged raises seen since the test began, from viewers created by
    // Make.
    int Layouts = 0;
    Types::Framework::EventConnection LayoutHook;
};

// ---- Layout modes -----------------------------------------------------------

struct ModeCase
{
    // Used as the parameter name of the gtest case and inside the image's file name, so it must be
    // unique and hold only letters, digits and underscores.
    const char* name;
    DocLayoutMode mode;
    // Pages sharing a row (grid modes) or a screen (single-page modes).
    std::vector<std::vector<std::uint32_t>> groups;
};

class DocumentViewerModeTest : public DocumentViewerTest, public ::testing::WithParamInterface<ModeCase>
{
};

// Pages of one group must share a key and neighbouring groups must differ. For Double that means
// pages 1 and 2 agree, 3 and 4 agree, and page 3 differs from page 1.
TEST_P(DocumentViewerModeTest, PagesStandWhereTheModesLayoutPutsThem)
{
    const auto& c = GetParam();
    Make();
    // The mode is set before the document and the load, so the very first layout is already built
    // in it.
    Viewer->SetDocLayoutMode(c.mode);
    Doc = std::make_shared<FakeContextDoc>(20);
    Viewer->SetDocument(Doc);
    Load();
    ASSERT_NE(Viewer->Layout(), nullptr);
    ASSERT_EQ(Viewer->PageCount(), 20U);

    // The key depends on the layout's type. With a DocumentViewerSingleLayout it is the index of
    // the child that holds the page; otherwise the cast gives null and the key is the page's top
    // edge on screen, which pages standing in one row share.
    auto* single = dynamic_cast<Layouts::DocumentViewerSingleLayout*>(Viewer->Layout());
    auto key = [&](std::uint32_t page) {
        return single ? static_cast<double>(single->DetermineChildIndex(page)) : Viewer->GetPage(page)->ScreenBounds().MinY();
    };
    for (const auto& group : c.groups) {
        for (const auto page : group)
            EXPECT_EQ(key(page), key(group.front())) << c.name << " page " << page;
    }
    // Each group is compared with the one before it, hence the start at 1; groups further apart
    // are not compared.
    for (std::size_t i = 1; i < c.groups.size(); ++i)
        EXPECT_NE(key(c.groups[i].front()), key(c.groups[i - 1].front())) << c.name;

    // No assertion reads this picture. It is saved to the temporary directory, one file per mode,
    // for looking at by eye.
    const QImage grab = Window.Window->grabWindow();
    grab.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("viewer-%1.png").arg(c.name)));
}

// The Double modes pair from page 1 on, while the Cover modes leave page 1 alone, so page 2 pairs
// with 3 and page 4 with 5.
INSTANTIATE_TEST_SUITE_P(
    Modes, DocumentViewerModeTest,
    ::testing::Values(ModeCase{"Single", DocLayoutMode::Single, {{1}, {2}, {3}}},
                      ModeCase{"SingleContinuous", DocLayoutMode::SingleContinuous, {{1}, {2}, {3}}},
                      ModeCase{"Double", DocLayoutMode::Double, {{1, 2}, {3, 4}, {5, 6}}},
                      ModeCase{"DoubleContinuous", DocLayoutMode::DoubleContinuous, {{1, 2}, {3, 4}, {5, 6}}},
                      ModeCase{"Cover", DocLayoutMode::Cover, {{1}, {2, 3}, {4, 5}}},
                      ModeCase{"CoverContinuous", DocLayoutMode::CoverContinuous, {{1}, {2, 3}, {4, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A view placed before it has its size fits once the size comes, not
// against an empty viewport (which kept the scale at 1).
TEST_F(DocumentViewerTest, FitIsAppliedOnceTheViewHasItsSize)
{
    // The expected scales take a page as 612 by 792 units in a view of 400 by 300. A page fit is
    // bound by the height, 300 / 792 or about 0.379, as the width alone would allow 400 / 612,
    // about 0.654, which is the width fit. The tolerance of 0.03 is far smaller than the distance
    // of either value from 1.
    const struct
    {
        const char* name;
        PageFitMode mode;
        double expected;
    } cases[] = {{"page", PageFitMode::FitPage, 300.0 / 792.0}, {"width", PageFitMode::FitWidth, 400.0 / 612.0}};
    for (const auto& c : cases) {
        Make();
        Viewer->SetFitMode(c.mode);
        // Make has already given the viewer its real size, so it is taken away again before the
        // load.
        Viewer->setSize(QSizeF(0, 0));
        Doc = std::make_shared<FakeContextDoc>(3);
        Viewer->SetDocument(Doc);
        Load();
        ASSERT_NE(Viewer->Layout(), nullptr) << c.name;
        Viewer->setSize(QSizeF(400, 300));
        Settle();
        EXPECT_NEAR(Viewer->Layout()->Scale(), c.expected, 0.03) << c.name;
        Viewer.reset();
        // The connection belongs to the viewer just destroyed; it is dropped before the next round
        // subscribes to a new one.
        LayoutHook = {};
    }
}

// A view made taller shows more pages: they are drawn without a scroll.
TEST_F(DocumentViewerTest, PagesAViewGrowsOverAreDrawn)
{
    Make();
    Viewer->SetFitMode(PageFitMode::FitPage);
    Doc = std::make_shared<FakeContextDoc>(20);
    Viewer->SetDocument(Doc);
    Load();
    ASSERT_NE(Viewer->Layout(), nullptr);
    // Only pages that were out of sight before the resize can show whether newly uncovered pages
    // get drawn, so they are noted first.
    std::vector<std::uint32_t> hidden;
    for (std::uint32_t page = 1; page <= 20; ++page)
        if (Viewer->GetPage(page)->State() != PageRenderMode::Visible)
            hidden.push_back(page);
    // The viewer's size does not follow the window's, so both are set. The fit is now bound by the
    // width: at 400 / 612 a page is about 518 high, and a height of 1200 has room for more than
    // one.
    Window.Window->resize(400, 1200);
    Viewer->setSize(QSizeF(400, 1200));
    Settle();
    int uncovered = 0;
    for (const auto page : hidden) {
        if (Viewer->GetPage(page)->State() != PageRenderMode::Visible)
            continue;
        ++uncovered;
        EXPECT_TRUE(Viewer->GetPage(page)->IsDrawReady()) << "page " << page;
    }
    // Without this the loop above would pass with nothing checked if the resize had uncovered no
    // page.
    EXPECT_GT(uncovered, 0);
}

TEST_F(DocumentViewerTest, DocumentSetBeforeLoadIsBuiltOnceAtLoad)
{
    Make();
    Doc = std::make_shared<FakeContextDoc>(20);
    Viewer->SetDocument(Doc);
    // Until the load, the viewer only holds the document: there is neither a layout nor a page.
    EXPECT_EQ(Viewer->Layout(), nullptr);
    EXPECT_EQ(Viewer->PageCount(), 0U);
    Load();
    EXPECT_NE(Viewer->Layout(), nullptr);
    // View model, size and document were all set before the load, yet together they lead to a
    // single build.
    EXPECT_EQ(Layouts, 1);
    // The load also hands the viewer to the focus service.
    EXPECT_EQ(Services.Focus->Control, Viewer.get());
}

// Replacing a document has to dispose of the old layout before the new one is built. One more
// layout event, the new page count and a log without the complaint show it together.
TEST_F(DocumentViewerTest, EachDocumentChangeBuildsOneLayoutWithoutError)
{
    Loaded();
    EXPECT_EQ(Layouts, 1);
    Viewer->SetDocument(std::make_shared<FakeContextDoc>(5));
    Settle();
    EXPECT_EQ(Layouts, 2);
    EXPECT_EQ(Viewer->PageCount(), 5U);
    // The text must match the logged message word for word; if that message is reworded, this
    // check passes without testing anything.
    EXPECT_EQ(ErrorsContaining(QStringLiteral("Previous layout must be disposed")), 0);
}

TEST_F(DocumentViewerTest, ADocumentThatBecomesReadyIsBuilt)
{
    Make();
    Load();
    Doc = std::make_shared<FakeContextDoc>(3, DocLoadingState::Opening);
    Viewer->SetDocument(Doc);
    Settle();
    // The count is taken relative to this point, so the test does not depend on whether the
    // document that is still opening has caused a layout event.
    const int before = Layouts;
    Doc->SetLoadingState(DocLoadingState::Ready);
    Settle();
    EXPECT_EQ(Layouts, before + 1);
    EXPECT_NE(Viewer->Layout(), nullptr);
}

TEST_F(DocumentViewerTest, FirstLayoutGoesToTheHostsActivePageClamped)
{
    // The documents have 20 pages: 5 is taken as it is, 0 is raised to 1 and 99 is lowered to 20.
    for (const auto& [active, expected] : {std::pair{5U, 5U}, std::pair{0U, 1U}, std::pair{99U, 20U}}) {
        // Set before the viewer loads, because the first layout reads the active page to decide
        // where to go.
        Services.Display->Active = active;
        Loaded();
        EXPECT_EQ(Viewer->MostVisiblePageNumber(), expected) << active;
        Viewer.reset();
    }
}

TEST_F(DocumentViewerTest, MostVisiblePageFromOutsideIsClampedAndNavigates)
{
    Loaded();
    int changes = 0;
    auto token = Viewer->PageChanged.Subscribe([&](std::uint32_t) { ++changes; });
    Viewer->SetMostVisiblePageNumber(50);
    Settle();
    EXPECT_EQ(Viewer->MostVisiblePageNumber(), 20U);
    // The navigation may pass other pages on its way to the last one, so the number of raises is
    // only bounded from below.
    EXPECT_GE(changes, 1);
    // The change from outside is carried out but also logged, since the viewer marks its own page
    // changes as internal.
    EXPECT_GE(ErrorsContaining(QStringLiteral("page number change without being marked as internal")), 1);
}

TEST_F(DocumentViewerTest, ModeChangeResetsZoomUnlessTheFitIsZoom)
{
    Loaded();
    Viewer->SetFitMode(PageFitMode::FitWidth);
    Settle();
    ASSERT_EQ(Viewer->FitMode(), PageFitMode::FitWidth);
    // The fitted zoom has to differ from 1, or the reset to 1.0 expected below could not be told
    // from no change.
    ASSERT_GT(std::abs(Viewer->ZoomLevel() - 1.0), 0.01);
    std::vector<double> zooms;
    // Subscribed after the fit has settled, so the first value recorded comes from the mode
    // change.
    auto token = Viewer->ZoomLevelChanged.Subscribe([&](double z) { zooms.push_back(z); });
    Viewer->SetDocLayoutMode(DocLayoutMode::DoubleContinuous);
    Settle();
    ASSERT_FALSE(zooms.empty());
    // Only the first value must be 1.0. The zoom may change again afterwards, when the fit is
    // applied to the new layout.
    EXPECT_EQ(zooms.front(), 1.0);
    // The load and the mode change make two layouts; changing the fit built none.
    EXPECT_EQ(Layouts, 2);

    // A zoom of the user's own makes the fit Zoom, which a mode change keeps.
    Viewer->SetZoomLevel(2.0);
    Settle();
    ASSERT_EQ(Viewer->FitMode(), PageFitMode::Zoom);
    // The values from the first half include 1.0, which the search below must not find.
    zooms.clear();
    Viewer->SetDocLayoutMode(DocLayoutMode::SingleContinuous);
    Settle();
    // The whole list is searched and not just the final zoom, as a reset to 1.0 followed by a
    // return to 2.0 would otherwise go unseen.
    EXPECT_EQ(std::find(zooms.begin(), zooms.end(), 1.0), zooms.end());
    EXPECT_NEAR(Viewer->ZoomLevel(), 2.0, 0.01);
}

TEST_F(DocumentViewerTest, OutOfRangeScrollOffsetIsWrittenBackClamped)
{
    Loaded();
    // Both axes are out of range here, one below and one above: -50 comes back as 0, and 1e7 as
    // the lowest offset the content allows.
    Viewer->SetScrollOffset(Point2D(-50, 1e7));
    EXPECT_EQ(Viewer->ScrollOffset().X(), 0);
    EXPECT_LT(Viewer->ScrollOffset().Y(), 1e7);
    EXPECT_GT(Viewer->ScrollOffset().Y(), 0);
    // The clamped value is itself the end of the range, so asking for 1000 more has to land on the
    // same place.
    const double last = Viewer->ScrollOffset().Y();
    Viewer->SetScrollOffset(Point2D(0, last + 1000));
    EXPECT_NEAR(Viewer->ScrollOffset().Y(), last, 1.0);
}

struct ToolCase
{
    KvPdfToolType type;
    // Whether a selected annotation survives the switch to this tool.
    bool keeps;
};

class DocumentViewerToolTest : public DocumentViewerTest, public ::testing::WithParamInterface<ToolCase>
{
};

// The tool is set on the model, not on the viewer. The viewer follows the change, clears or keeps
// the selection by the tool's type, and asks the factory for a handler.
TEST_P(DocumentViewerToolTest, SelectionToolsKeepTheSelectionOthersClearIt)
{
    Loaded();
    auto& selected = Services.ModelUI->SelectedAnnotations();
    selected.Add(std::make_shared<Helpers::SnapshotPreview>(Types::Geometry::Polygon2D(Rectangle2D(0, 0, 10, 10)), nullptr));
    Services.ModelUI->SetCurrentTool(MakeTool(GetParam().type));
    // One item was added above, so a count of 1 means kept; the comparison must come out as the
    // case says.
    EXPECT_EQ(selected.Count() == 1, GetParam().keeps);
    // One tool change asks for exactly one handler.
    ASSERT_EQ(Services.Factory->Created.size(), 1U);
    EXPECT_NE(Viewer->Tool(), nullptr);
}

// Pan does not select anything but is among the tools that keep the selection; Pen1 and TextInsert
// clear it.
INSTANTIATE_TEST_SUITE_P(Tools, DocumentViewerToolTest,
                         ::testing::Values(ToolCase{KvPdfToolType::Pan, true}, ToolCase{KvPdfToolType::RectangleSelect, true},
                                           ToolCase{KvPdfToolType::LassoSelect, true}, ToolCase{KvPdfToolType::Pen1, false},
                                           ToolCase{KvPdfToolType::TextInsert, false}));

TEST_F(DocumentViewerTest, HandlerRebuiltAfterAToolTypeChangeShowsItsCursor)
{
    Loaded();
    Services.Factory->WithCursor = true;
    auto pen = MakeTool(KvPdfToolType::Pen1);
    Services.ModelUI->SetCurrentTool(pen);
    ASSERT_EQ(Services.Factory->Cursors.size(), 1U);
    EXPECT_EQ(Services.Factory->Cursors[0]->CursorUpdates, 1);
    // The tool object stays the same and only its type changes, so the viewer has to listen to the
    // tool itself and not just to the model's current tool.
    pen->SetType(KvPdfToolType::HighlightPen);
    ASSERT_EQ(Services.Factory->Cursors.size(), 2U);
    EXPECT_EQ(Viewer->Tool(), Services.Factory->Cursors[1]);
    // The new handler's cursor is shown straight away, once, without waiting for the pointer to
    // move.
    EXPECT_EQ(Services.Factory->Cursors[1]->CursorUpdates, 1);
}

// On a switch the old handler is cancelled once and passed to ToolChanged as the first argument,
// and the new one receives the current scale.
TEST_F(DocumentViewerTest, ToolChangeCancelsTheOldHandlerAndScalesTheNew)
{
    Loaded();
    auto first = UseTool();
    std::shared_ptr<IDocumentInputHandler> seenOld;
    auto token = Viewer->ToolChanged.Subscribe(
        [&](const std::shared_ptr<IDocumentInputHandler>& o, const std::shared_ptr<IDocumentInputHandler>&) { seenOld = o; });
    auto second = UseTool();
    EXPECT_EQ(first->Cancels, 1);
    EXPECT_EQ(seenOld, first);
    // Handlers work in layout units while the zoom counts physical pixels, so the zoom is divided
    // by the DPI factor: a zoom of 3 at factor 2 is a scale of 1.5.
    EXPECT_DOUBLE_EQ(second->Scale(), Viewer->ZoomLevel() / Viewer->DpiScaleFactor());
}

TEST_F(DocumentViewerTest, PageDestinationRejectsPageZeroAndDropsBadZooms)
{
    try {
        PageDestination(0, PageFitMode::FitPage);
        // Reached only if the constructor accepts page 0; FAIL then ends the test.
        FAIL();
    } catch (const Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("pageNumber must be greater than 0"));
    }
    // Page numbers start at 1 and a bad one is refused, but a zoom of zero or less only leaves the
    // destination without a zoom; the rest of it stays usable.
    EXPECT_FALSE(PageDestination(3, PageFitMode::Zoom, 0.0).Zoom());
    EXPECT_FALSE(PageDestination(3, PageFitMode::Zoom, -2.0).Zoom());
    EXPECT_EQ(PageDestination(3, PageFitMode::Zoom, 2.0).Zoom(), 2.0);
}

TEST_F(DocumentViewerTest, PageDestinationNavigates)
{
    Loaded();
    // Writing this property is itself the request to navigate.
    Viewer->SetTriggerPageNavigation(PageDestination(12, PageFitMode::FitWidth));
    Settle();
    EXPECT_EQ(Viewer->MostVisiblePageNumber(), 12U);
}

TEST_F(DocumentViewerTest, ViewModelNamesTheMissingService)
{
    // Each case starts from a full set of services and clears a single one, so the parameter name
    // in the exception can only come from that one.
    for (const auto& [name, clear] :
         std::vector<std::pair<QString, std::function<void(DocumentViewerServices&)>>>{
             {QStringLiteral("canvasModelUI"), [](auto& s) { s.CanvasModelUI = nullptr; }},
             {QStringLiteral("threadDispatcher"), [](auto& s) { s.ThreadDispatcher = nullptr; }},
             {QStringLiteral("selectionHandlerFactory"), [](auto& s) { s.SelectionHandlerFactory = nullptr; }}}) {
        auto services = Services.Make();
        clear(services);
        try {
            DocumentViewerViewModel model(services);
            FAIL() << name.toStdString();
        } catch (const Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), name);
        }
    }
    auto services = Services.Make();
    // The lasso factory is optional: the view model is built without it.
    services.LassoSelectionToolFactory = nullptr;
    DocumentViewerViewModel model(services);
    EXPECT_FALSE(model.IsDisposed());
    model.Dispose();
    EXPECT_TRUE(model.IsDisposed());
}

// ---- Marks ------------------------------------------------------------------

TEST_F(DocumentViewerTest, HighlightOfAMissingPageIsAnEmptyHandle)
{
    // The document has 3 pages, so page 9 does not exist. The caller still gets a handle that is
    // not null and can dispose of it without a check.
    Loaded(3);
    auto missing = Viewer->CreateHighlight(9, Rectangle2D(0, 0, 10, 10));
    ASSERT_NE(missing, nullptr);
    missing->Dispose();

    auto* overlay = Viewer->GetPage(1)->Overlay();
    // The overlay may hold other items already, so the mark is judged by the change in the number
    // of children.
    const auto before = overlay->childItems().size();
    auto handle = Viewer->CreateHighlight(1, Rectangle2D(10, 20, 110, 70));
    ASSERT_EQ(overlay->childItems().size(), before + 1);
    // The newest child is the last one. The rectangle is given by its corners, so 10 to 110 makes
    // a width of 100.
    auto* mark = overlay->childItems().back();
    EXPECT_DOUBLE_EQ(mark->x(), 10);
    EXPECT_DOUBLE_EQ(mark->width(), 100);
    handle->Dispose();
    // A second Dispose must do nothing; the count below would show a further item removed.
    handle->Dispose();
    EXPECT_EQ(overlay->childItems().size(), before);
}

TEST_F(DocumentViewerTest, SearchHighlightFollowsTheHost)
{
    Loaded(3);
    Services.Display->SetSearchHighlight(std::pair{2U, Rectangle2D(0, 0, 50, 10)});
    Settle();
    auto* first = ViewerOverlayItems::SearchHighlight(*Viewer);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentItem(), Viewer->GetPage(2)->Overlay());
    // A QPointer turns null when its object is destroyed, so this tells an item that was deleted
    // from one that was only hidden or taken off the overlay.
    QPointer<QQuickItem> guard(first);
    Services.Display->SetSearchHighlight(std::nullopt);
    Settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(ViewerOverlayItems::SearchHighlight(*Viewer), nullptr);
}

TEST_F(DocumentViewerTest, GroupedCutAnnotationsShareOneOutline)
{
    Loaded(3);
    using Document::Annotations::AnnotationType;
    auto page = Doc->Pages[0];
    // The first two share the group "g" and the third has none, which makes two outlines of three
    // annotations.
    DocumentViewer::ElementList cut{
        std::make_shared<FakeMarkup>(AnnotationType::Rectangle, Rectangle2D(10, 10, 20, 20), page, QStringLiteral("g")),
        std::make_shared<FakeMarkup>(AnnotationType::Ellipse, Rectangle2D(30, 30, 50, 40), page, QStringLiteral("g")),
        std::make_shared<FakeMarkup>(AnnotationType::Line, Rectangle2D(100, 100, 110, 120), page)};
    Viewer->UpdateCutAnnotations(cut);
    const auto outlines = ViewerOverlayItems::CutOutlines(*Viewer);
    ASSERT_EQ(outlines.size(), 2U);
    // The group's bounds run from 10, 10 to 50, 40, a box of 40 by 30. With 2 added on every side
    // the outline starts at 8 and measures 44 by 34. The single line from 100 to 120 gives a start
    // at 98 and a height of 24.
    EXPECT_DOUBLE_EQ(outlines[0]->x(), 8);
    EXPECT_DOUBLE_EQ(outlines[0]->width(), 44);
    EXPECT_DOUBLE_EQ(outlines[0]->height(), 34);
    EXPECT_DOUBLE_EQ(outlines[1]->x(), 98);
    EXPECT_DOUBLE_EQ(outlines[1]->height(), 24);
    // The dashes march: the offset moves on.
    const double before = outlines[0]->property("dashOffset").toDouble();
    // The dashes move in real time, so the event loop is pumped for 100 ms; advancing the test
    // clock would not do it.
    QDeadlineTimer wait(100);
    while (!wait.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_NE(outlines[0]->property("dashOffset").toDouble(), before);
}

TEST_F(DocumentViewerTest, SelectAllAnnotationsTakesOnlyTheShapes)
{
    Loaded(3);
    using Document::Annotations::AnnotationType;
    auto page = Doc->Pages[0];
    auto rectangle = std::make_shared<FakeMarkup>(AnnotationType::Rectangle, Rectangle2D(0, 0, 5, 5), page);
    // The link and the text highlight stand on the same page as the rectangle but must be passed
    // over.
    Doc->Annotations = {std::make_shared<FakeMarkup>(AnnotationType::Link, Rectangle2D(0, 0, 5, 5), page),
                        std::make_shared<FakeMarkup>(AnnotationType::TextHighlight, Rectangle2D(0, 0, 5, 5), page),
                        rectangle};
    Viewer->SelectAllAnnotationsOnPage(1);
    auto& selected = Services.ModelUI->SelectedAnnotations();
    ASSERT_EQ(selected.Count(), 1);
    EXPECT_EQ(selected[0], rectangle);

    // With no document the call leaves one entry in the log instead of failing.
    Viewer->SetDocument(nullptr);
    Viewer->SelectAllAnnotationsOnPage(1);
    EXPECT_EQ(ErrorsContaining(QStringLiteral("SelectAllAnnotationsOnPage from a DocumentViewer that has no Document")), 1);
}

// Every word of the page, top line to bottom line, replaces any selection.
TEST_F(DocumentViewerTest, SelectAllTextTakesEveryWordOfThePageAlone)
{
    Loaded(3);
    using Document::TextElementType;
    // The page's text is built by hand: lines hold words and words hold characters, each opened
    // before its parts are added and committed afterwards.
    Document::Text::TextExtractBuilder builder(Doc->Pages[1]);
    // Each character is 5 wide and 10 high, and each word is followed by a gap of 5. On the first
    // line "alpha" covers 100 to 125 and "beta" starts at 130. The line at 700 lies above the one
    // at 680, as the page's y axis points up.
    const auto line = [&](double bottom, const QStringList& words) {
        builder.BeginLine(1, 1);
        double x = 100;
        for (const QString& word : words) {
            builder.BeginWord();
            for (const QChar c : word) {
                builder.CommitCharacter(Rectangle2D(x, bottom, x + 5, bottom + 10).ToQuadrilateral(), c);
                x += 5;
            }
            builder.CommitWord();
            x += 5;
        }
        builder.CommitLine();
    };
    line(700, {"alpha", "beta"});
    line(680, {"gamma"});
    // The pages are stored from index 0, so this is page 2, the one selected below.
    Doc->Pages[1]->Text = builder.ExtractRoot();
    auto& text = Services.ModelUI->SelectedText();
    auto& annotations = Services.ModelUI->SelectedAnnotations();
    // An annotation is selected first, to show that selecting text takes its place.
    annotations.Add(std::make_shared<FakeMarkup>(Document::Annotations::AnnotationType::Rectangle, Rectangle2D(0, 0, 5, 5),
                                                 Doc->Pages[1]));

    Viewer->SelectAllTextOnPage(2);
    EXPECT_EQ(annotations.Count(), 0);
    ASSERT_EQ(text.Count(), 1);
    EXPECT_EQ(text[0]->Mode(), TextElementType::Word);
    EXPECT_EQ(text[0]->Granularity(), TextElementType::Word);
    const QString all = text[0]->ToString();
    for (const char* word : {"alpha", "beta", "gamma"})
        EXPECT_TRUE(all.contains(QLatin1String(word))) << all.toStdString();

    // A page without text, or past the last one, changes nothing.
    Viewer->SelectAllTextOnPage(1);
    Viewer->SelectAllTextOnPage(9);
    EXPECT_EQ(text.Count(), 1);
}

TEST_F(DocumentViewerTest, ALinkTextTellsTheViewOfEachChangeAndEndsWithItsToolOrThePointersLeaving)
{
    Loaded();
    int changes = 0;
    auto hook = Viewer->HyperlinkDestinationChanged.Subscribe([&] { ++changes; });
    // The same text is set twice and only the first call raises the event.
    Viewer->SetHyperlinkDestination(QStringLiteral("Page 2"));
    Viewer->SetHyperlinkDestination(QStringLiteral("Page 2"));
    EXPECT_EQ(changes, 1);
    // A new tool clears the text its predecessor left, which is the second change.
    Viewer->SetTool(std::make_shared<LinkHandler>("links"));
    EXPECT_TRUE(Viewer->HyperlinkDestination().isEmpty());
    EXPECT_EQ(changes, 2);

    Viewer->SetHyperlinkDestination(QStringLiteral("https://example.org/"));
    // The fixture switches hover events off, so the pointer's leaving is sent to the viewer by
    // hand. Setting the link was the third change and clearing it is the fourth.
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(200, 150));
    QCoreApplication::sendEvent(Viewer.get(), &leave);
    EXPECT_TRUE(Viewer->HyperlinkDestination().isEmpty());
    EXPECT_EQ(changes, 4);
}

TEST_F(DocumentViewerTest, LinkHighlightsAreMadeOncePerVisiblePage)
{
    using Document::Annotations::AnnotationType;
    Make();
    Doc = std::make_shared<FakeContextDoc>(20);
    for (const auto& page : Doc->Pages)
        // No page in the link: the page holds it, and that would be a cycle.
        page->Annotations = {std::make_shared<FakeMarkup>(AnnotationType::Link, Rectangle2D(10, 10, 50, 20), nullptr)};
    Viewer->SetDocument(Doc);
    Load();
    // Setting a handler for links is what makes the highlights, on the pages visible at that
    // moment.
    Viewer->SetTool(std::make_shared<LinkHandler>("links"));
    EXPECT_EQ(ViewerOverlayItems::LinkHighlightCount(*Viewer, 1), 1U);
    auto* mark = Viewer->GetPage(1)->Overlay()->childItems().back();
    // The mark is 1 larger than the link on every side: 10 to 50 becomes a start at 9 and a width
    // of 42.
    EXPECT_DOUBLE_EQ(mark->x(), 9);
    EXPECT_DOUBLE_EQ(mark->width(), 42);
    // Searches counts how often the page was asked for its annotations. A page that already has
    // its highlights must not be asked again, so the number stays put.
    const int searches = Doc->Pages[0]->Searches;
    Viewer->CreateLinkAnnotationHighlight(false);
    EXPECT_EQ(Doc->Pages[0]->Searches, searches);

    // Highlights are made as pages come into view: page 10 gets its own on arrival, without a call
    // from the test.
    Viewer->NavigateTo(10, false);
    Settle();
    EXPECT_EQ(ViewerOverlayItems::LinkHighlightCount(*Viewer, 10), 1U);
    // A page without an entry removes every page's highlights.
    Viewer->RemoveLinkAnnotationHighlight(19);
    EXPECT_EQ(ViewerOverlayItems::LinkHighlightCount(*Viewer, 1), 0U);
    EXPECT_EQ(ViewerOverlayItems::LinkHighlightCount(*Viewer, 10), 0U);
}

TEST_F(DocumentViewerTest, APagesChangesReachTheClipboardAndTheLinkHighlights)
{
    using Document::Annotations::AnnotationType;
    Make();
    Doc = std::make_shared<FakeContextDoc>(3);
    const auto link = std::make_shared<Kestrova::Testing::Document::MemoryLink>();
    link->SetBounds(Rectangle2D(10, 10, 50, 20));
    Doc->Pages[0]->Annotations = {link};
    Viewer->SetDocument(Doc);
    Load();
    Viewer->SetTool(std::make_shared<LinkHandler>("links"));
    ASSERT_EQ(ViewerOverlayItems::LinkHighlightCount(*Viewer, 1), 1U);
    // The cut holds the very link that is about to leave the page, so the clipboard's content
    // loses its meaning with it.
    Services.Clipboard->Cut = IClipboardService::ElementList{link};

    // The link leaves the page: the cut is forgotten and its highlight goes.
    Doc->Pages[0]->Annotations.clear();
    // Clearing the list tells nobody, so the test raises the page's event itself. The list is
    // already empty by then, and a subscriber that looks at the page again finds no link.
    Document::Elements::ElementChangeArgs removed(Document::Enumerations::PageElementAction::Remove);
    removed.AddElement(link);
    Doc->Pages[0]->AnnotationsChanged.Raise(Doc->Pages[0], removed);
    Settle();
    EXPECT_EQ(ViewerOverlayItems::LinkHighlightCount(*Viewer, 1), 0U);
    EXPECT_EQ(Services.Clipboard->Clears, 1);
    EXPECT_FALSE(Services.Clipboard->Cut.has_value());
}

TEST_F(DocumentViewerTest, ThePointerOverAPageReachesTheToolIconsService)
{
    Loaded(3);
    Window.Window->show();
    Settle();
    QTest::mouseMove(Window.Window.get(), QPoint(200, 150));
    QCoreApplication::processEvents();
    // Calling front on an empty list is undefined, so the test has to stop here if no notice came.
    ASSERT_FALSE(Services.PointerInside->empty());
    EXPECT_TRUE(Services.PointerInside->front());
}

TEST_F(DocumentViewerTest, GroupedAndSingleCutAnnotationsShowOneOutlineEach)
{
    Loaded(3);
    // No cut at all is a valid state and leaves no outline.
    Viewer->UpdateCutAnnotations(std::nullopt);
    EXPECT_TRUE(ViewerOverlayItems::CutOutlines(*Viewer).empty());
    auto page = Doc->Pages[0];
    // A snapshot preview, which is not one of the markup annotations, is outlined the same way.
    DocumentViewer::ElementList cut{
        std::make_shared<Helpers::SnapshotPreview>(Types::Geometry::Polygon2D(Rectangle2D(10, 10, 20, 20)), page)};
    Viewer->UpdateCutAnnotations(cut);
    ASSERT_EQ(ViewerOverlayItems::CutOutlines(*Viewer).size(), 1U);
    auto* outline = ViewerOverlayItems::CutOutlines(*Viewer).front();
    // 2.0 larger on every side.
    EXPECT_DOUBLE_EQ(outline->x(), 8);
    // The preview is 10 wide, and 2 on each side make 14.
    EXPECT_DOUBLE_EQ(outline->width(), 14);
    Services.Clipboard->Cut = std::nullopt;
    // The raise stands for a clipboard that has lost its cut: the viewer reads the content again,
    // finds none and removes the outline.
    Services.Clipboard->ClipboardContentsChanged.Raise();
    EXPECT_TRUE(ViewerOverlayItems::CutOutlines(*Viewer).empty());
}

class FakeDialItem final : public IDialInputDeviceMenuItem
{
public:
    // One step of this dial is 10 degrees. The rotation test relies on it, as a step and not a
    // degree turns the page by one degree.
    Types::Numerics::Angle Resolution() const override { return Types::Numerics::Angle::FromDegrees(10); }
};

// Records what the viewer registers and keeps the item it hands out, so that a test can raise the
// item's events as if the dial had been turned or pressed.
class FakeDial final : public IDialInputDeviceService
{
public:
    std::shared_ptr<IDialInputDeviceMenuItem> AddMenuItem(int type, const QString& label) override
    {
        Type = type;
        Label = label;
        Item = std::make_shared<FakeDialItem>();
        return Item;
    }
    // True only when the item given back is the one last handed out.
    void RemoveMenuItem(const std::shared_ptr<IDialInputDeviceMenuItem>& item) override { Removed = item == Item; }
    std::shared_ptr<FakeDialItem> Item;
    int Type = 0;
    QString Label;
    bool Removed = false;
};

// A quarter turn swaps the pages' width and height and so changes the length of the content. The
// place is therefore compared as a share of the extent and not as an offset.
TEST_F(DocumentViewerTest, RotationKeepsTheViewportsRelativePlace)
{
    Loaded();
    Viewer->NavigateTo(10, false);
    Settle();
    const auto before = Viewer->Layout()->Viewport();
    const auto extent = Viewer->Layout()->Extent();
    const double relative = before.MinY() / extent.MaxY();
    // A zero angle is accepted and turns nothing.
    Viewer->SetTriggerRotatePages(Types::Numerics::Angle());
    EXPECT_EQ(Viewer->PageRotation().Radians(), 0);

    Viewer->SetTriggerRotatePages(Types::Numerics::Angle::FromDegrees(-90));
    Settle();
    // A trigger of -90 degrees shows up here as 90.
    EXPECT_DOUBLE_EQ(Viewer->AdditionalRotation().Degrees(), 90);
    const auto after = Viewer->Layout()->Viewport();
    EXPECT_NEAR(after.MinY() / Viewer->Layout()->Extent().MaxY(), relative, 0.01);
}

TEST_F(DocumentViewerTest, TheDialRotatesByOneDegreeAStepAndResetsOnPress)
{
    auto dial = std::make_shared<FakeDial>();
    auto services = Services.Make();
    // The dial has to be among the services before the view model is built, so this test sets its
    // viewer up by itself and does not use Make. Layouts is not counted here for the same reason.
    services.DialInputDeviceService = dial;
    Viewer = std::make_unique<DocumentViewer>();
    Viewer->SetViewModel(std::make_shared<DocumentViewerViewModel>(services));
    Viewer->setSize(QSizeF(400, 300));
    Viewer->setAcceptHoverEvents(false);
    Doc = std::make_shared<FakeContextDoc>(20);
    Viewer->SetDocument(Doc);
    Load();
    ASSERT_NE(dial->Item, nullptr);
    EXPECT_EQ(dial->Type, 5);
    EXPECT_EQ(dial->Label, QStringLiteral("Rotate Page"));

    // One step of 10 degrees turns the page by one degree the other way, to -1. The next call goes
    // back 30 degrees, three steps, which adds 3 and leaves 2.
    dial->Item->Rotated.Raise(*dial->Item, Types::Numerics::Angle::FromDegrees(10));
    EXPECT_NEAR(Viewer->PageRotation().Degrees(), -1.0, 1e-9);
    dial->Item->Rotated.Raise(*dial->Item, Types::Numerics::Angle::FromDegrees(-30));
    EXPECT_NEAR(Viewer->PageRotation().Degrees(), 2.0, 1e-9);
    // A press takes back both the rotation in progress and the additional one.
    dial->Item->Actioned.Raise(*dial->Item, Point2D());
    EXPECT_EQ(Viewer->PageRotation().Radians(), 0);
    EXPECT_EQ(Viewer->AdditionalRotation().Radians(), 0);

    // Leaving the window unloads the viewer, which must give its menu item back.
    Viewer->setParentItem(nullptr);
    EXPECT_TRUE(dial->Removed);
}

TEST_F(DocumentViewerTest, OneImagePlaceholderAtATime)
{
    Loaded(3);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nRectangle { width: 20; height: 20; color: \"red\" }", QUrl());
    Viewer->SetImagePlaceholderViewTemplate(&component);
    auto* overlay = Viewer->GetPage(2)->Overlay();
    const auto before = overlay->childItems().size();
    Viewer->SetImagePreview(ImagePreview{Doc->Pages[1], Rectangle2D(30, 40, 80, 90)});
    ASSERT_EQ(overlay->childItems().size(), before + 1);
    EXPECT_DOUBLE_EQ(overlay->childItems().back()->x(), 30);
    // A second preview replaces the first one's placeholder, so the overlay still has one item
    // more than at the start.
    Viewer->SetImagePreview(ImagePreview{Doc->Pages[1], Rectangle2D(50, 60, 80, 90)});
    EXPECT_EQ(overlay->childItems().size(), before + 1);
    Viewer->SetImagePreview(std::nullopt);
    EXPECT_EQ(overlay->childItems().size(), before);

    QQmlComponent notAnItem(&engine);
    // A QtObject is valid QML but no visual item, so it cannot be placed on the page: no
    // placeholder appears and the log gets one entry.
    notAnItem.setData("import QtQml\nQtObject {}", QUrl());
    Viewer->SetImagePlaceholderViewTemplate(&notAnItem);
    Viewer->SetImagePreview(ImagePreview{Doc->Pages[1], Rectangle2D(30, 40, 80, 90)});
    EXPECT_EQ(overlay->childItems().size(), before);
    EXPECT_EQ(ErrorsContaining(QStringLiteral("Expected the DataTemplate in ImagePlaceholderViewTemplate")), 1);
    // The component and its engine are locals that end with this test, before the viewer does, so
    // the viewer must let go of the template first.
    Viewer->SetImagePlaceholderViewTemplate(nullptr);
}

TEST_F(DocumentViewerTest, TheImagePlaceholderGetsThePictureItsSizeAndTheProgress)
{
    Loaded(3);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The progress starts at -1 in the template, so reading 0 later proves that the viewer wrote
    // it.
    component.setData("import QtQuick\nItem { property url imageSource; property int compressProgress: -1 }", QUrl());
    Viewer->SetImagePlaceholderViewTemplate(&component);
    auto images = std::make_shared<::Kestrova::Shared::Canvas::Services::Image::ImageService>();
    const QUrl picture = QUrl::fromLocalFile(QStringLiteral("/pictures/cat.png"));
    Viewer->SetImagePreview(ImagePreview{Doc->Pages[1], Rectangle2D(30, 40, 80, 90), picture, images});
    auto* overlay = Viewer->GetPage(2)->Overlay();
    auto* placeholder = overlay->childItems().back();
    EXPECT_EQ(placeholder->property("imageSource").toUrl(), picture);
    // The placeholder takes the size of the preview's rectangle: 30 to 80 and 40 to 90 make 50 by
    // 50.
    EXPECT_DOUBLE_EQ(placeholder->width(), 50);
    EXPECT_DOUBLE_EQ(placeholder->height(), 50);
    EXPECT_EQ(placeholder->property("compressProgress").toInt(), 0);
    // A value of 7 is put in the way, so that 0 below shows the viewer writing the progress again
    // when the service announces a change.
    placeholder->setProperty("compressProgress", 7);
    images->PropertyChanged.Raise(QStringLiteral("CompressProgressPercent"));
    QCoreApplication::processEvents();
    EXPECT_EQ(placeholder->property("compressProgress").toInt(), 0);
    Viewer->SetImagePreview(std::nullopt);
    Viewer->SetImagePlaceholderViewTemplate(nullptr);
}

TEST_F(DocumentViewerTest, NightModeKeepsOneInvertLayer)
{
    Loaded(3);
    ASSERT_NE(Viewer->VisualLayerOrchestrator(), nullptr);
    ASSERT_TRUE(Viewer->VisualLayerOrchestrator()->IsInitialised());
    Viewer->SetInvertColor(Qt::black);
    Viewer->SetIsNightMode(true);
    // Switching on twice must not stack a second layer; the siblings of the layer are counted
    // below to show it.
    Viewer->SetIsNightMode(true);
    ASSERT_NE(Viewer->InvertLayer(), nullptr);
    auto* layer = Viewer->InvertLayer()->RootElement();
    ASSERT_NE(layer, nullptr);
    int layers = 0;
    for (auto* child : layer->parentItem()->childItems())
        layers += child->objectName().contains(QStringLiteral("InvertLayer")) ? 1 : 0;
    EXPECT_EQ(layers, 1);
    EXPECT_EQ(Viewer->Background(), QColor(Qt::black));
    // Nothing here inverts what lies behind a layer: the pages draw inverted.
    for (std::uint32_t page = 1; page <= 3; ++page)
        EXPECT_TRUE(Viewer->GetPage(page)->InvertColor()) << page;
    Settle();
    const QImage grab = Window.Window->grabWindow();
    grab.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("viewer-night.png")));
    // The middle of the first page is found in window coordinates. The grabbed image counts device
    // pixels, so the point is multiplied by the image's pixel ratio before it is used.
    const QRectF first = Viewer->GetPage(1)->Container()->mapRectToScene(
        QRectF(QPointF(0, 0), Viewer->GetPage(1)->Container()->size()));
    const QPoint centre = (first.center() * grab.devicePixelRatio()).toPoint();
    // A point outside the image has no pixel to read, so the test stops before the colour check.
    ASSERT_TRUE(grab.rect().contains(centre));
    // Grey runs from 0 to 255. A blank white page drawn inverted must fall in the darkest quarter,
    // and the same spot must be in the brightest quarter once night mode is off.
    EXPECT_LT(qGray(grab.pixel(centre)), 64);

    Viewer->SetIsNightMode(false);
    EXPECT_EQ(Viewer->InvertLayer(), nullptr);
    EXPECT_EQ(Viewer->Background(), QColor(Qt::transparent));
    EXPECT_FALSE(Viewer->GetPage(1)->InvertColor());
    Settle();
    EXPECT_GT(qGray(Window.Window->grabWindow().pixel(centre)), 192);

    // A new layout brings the layer back while night mode is on.
    Viewer->SetIsNightMode(true);
    Viewer->SetDocLayoutMode(DocLayoutMode::DoubleContinuous);
    // Checked without a Settle: the layer is there again as soon as the mode has been changed.
    EXPECT_NE(Viewer->InvertLayer(), nullptr);
}

// Taking the viewer out of its parent unloads it. Pages and layout go, the host's search highlight
// is cleared and the selection is disposed of once.
TEST_F(DocumentViewerTest, UnloadLeavesNoPagesAndClearsTheSearchHighlight)
{
    Loaded(3);
    Services.Display->SetSearchHighlight(std::pair{1U, Rectangle2D(0, 0, 5, 5)});
    Viewer->setParentItem(nullptr);
    EXPECT_EQ(Viewer->PageCount(), 0U);
    EXPECT_EQ(Viewer->Layout(), nullptr);
    EXPECT_FALSE(Services.Display->Highlight);
    EXPECT_EQ(Services.Selection->Disposed, 1);
    // Not loaded again.
    Viewer->setParentItem(Window.Root());
    // An unload is final: putting the same viewer back into the window does not load it.
    EXPECT_FALSE(Viewer->IsLoaded());
}

TEST_F(DocumentViewerTest, ZoomIsInPhysicalPixelsAndTheLayoutInUnits)
{
    Loaded();
    // The factor is the DPI over 96, so 192 gives 2. A zoom of 3 in physical pixels is then a
    // layout scale of 3 / 2 = 1.5.
    Viewer->SynchroniseDpiLayout(192);
    EXPECT_DOUBLE_EQ(Viewer->DpiScaleFactor(), 2.0);
    Viewer->SetZoomLevel(3.0);
    Settle();
    EXPECT_NEAR(Viewer->Layout()->Scale(), 1.5, 0.01);
    EXPECT_NEAR(Viewer->ZoomLevel(), 3.0, 0.02);
}

// The screen the window is on changes its DPI: the window's device pixel ratio
// follows, and the screen says so; the window does not change screens.
TEST_F(DocumentViewerTest, ADpiChangeOfTheCurrentScreenRebuildsAndKeepsTheActivePage)
{
    Loaded();
    // The rebuilt layout has to go to the host's active page. Page 6 differs from the page in
    // view, so staying there or falling back to page 1 would be noticed.
    Services.Display->Active = 6;
    QScreen* screen = Viewer->window()->screen();
    ASSERT_NE(screen, nullptr);
    const auto layouts = Layouts;
    // The same DPI again changes nothing.
    emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
    Settle();
    EXPECT_EQ(Layouts, layouts);
    EXPECT_DOUBLE_EQ(Viewer->DpiScaleFactor(), 1.0);

    // The factor changes how the window's pixels are scaled; the signals that tell of it are
    // emitted by the test.
    QHighDpiScaling::setScreenFactor(screen, 2.0);
    ASSERT_DOUBLE_EQ(Viewer->window()->devicePixelRatio(), 2.0);
    emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
    Settle();
    // The scaled screen's other notice finds the viewer there already.
    emit screen->physicalDotsPerInchChanged(screen->physicalDotsPerInch());
    Settle();
    const auto factor = Viewer->DpiScaleFactor();
    // Two signals were sent for one change, and only the first may cause a rebuild.
    const auto rebuilt = Layouts - layouts;
    const auto page = Viewer->MostVisiblePageNumber();
    // The screen outlives this test, so its factor is put back for the tests that follow. The
    // results were read into locals beforehand.
    QHighDpiScaling::setScreenFactor(screen, 1.0);
    EXPECT_DOUBLE_EQ(factor, 2.0);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(page, 6U);
    // The test announces no DPI change after putting the factor back, so the viewer is expected to
    // be at factor 2 still.
    EXPECT_NEAR(Viewer->Layout()->Scale(), Viewer->ZoomLevel() / 2.0, 0.01);
}

// Scaled by Qt, the screen may announce only its physical DPI.
TEST_F(DocumentViewerTest, AScaleChangeAnnouncedAsPhysicalDpiAloneIsFollowed)
{
    Loaded();
    QScreen* screen = Viewer->window()->screen();
    const auto layouts = Layouts;
    QHighDpiScaling::setScreenFactor(screen, 2.0);
    // Only the physical signal is sent, so a viewer that listened to the logical one alone would
    // miss the change.
    emit screen->physicalDotsPerInchChanged(screen->physicalDotsPerInch());
    Settle();
    const auto factor = Viewer->DpiScaleFactor();
    const auto rebuilt = Layouts - layouts;
    QHighDpiScaling::setScreenFactor(screen, 1.0);
    EXPECT_DOUBLE_EQ(factor, 2.0);
    EXPECT_EQ(rebuilt, 1);
}

// After unload the screen's changes reach the viewer no more.
TEST_F(DocumentViewerTest, AnUnloadedViewerIgnoresTheScreensDpi)
{
    Loaded();
    // Taken before the unload, because an item outside a window has no window to ask for its
    // screen.
    QScreen* screen = Viewer->window()->screen();
    Viewer->setParentItem(nullptr);
    QHighDpiScaling::setScreenFactor(screen, 2.0);
    emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
    Settle();
    const auto factor = Viewer->DpiScaleFactor();
    QHighDpiScaling::setScreenFactor(screen, 1.0);
    // The factor stays at the value it had when the viewer was unloaded.
    EXPECT_DOUBLE_EQ(factor, 1.0);
    EXPECT_EQ(Viewer->PageCount(), 0U);
}

TEST_F(DocumentViewerTest, AFocusRequestNavigatesAfterTheLayoutSettles)
{
    Loaded();
    Services.Display->FocusPageNumberChanged.Raise(7);
    // After 10 ms the request must still be waiting; it is carried out later, while Settle runs.
    Run(std::chrono::milliseconds(10));
    EXPECT_NE(Viewer->MostVisiblePageNumber(), 7U);
    Settle();
    EXPECT_EQ(Viewer->MostVisiblePageNumber(), 7U);
    // The host asked for the page; the viewer does not report it back.
    EXPECT_EQ(Services.Display->Active, 1U);
}

// ---- Input routing ------------------------------------------------------------

TEST_F(DocumentViewerTest, SelectingPressesGoToTheLassoUnlessAMultiLineToolRuns)
{
    Loaded();
    auto tool = UseTool();
    // A middle press and a left press with Control both count as selecting, and the lasso takes
    // them before the tool sees anything.
    Viewer->OnPointerPressed(MouseAt(Point2D(200, 150), Qt::MiddleButton));
    Viewer->OnPointerPressed(MouseAt(Point2D(200, 150), Qt::LeftButton, Qt::ControlModifier));
    EXPECT_EQ(Services.Lasso->Presses.size(), 2U);
    EXPECT_TRUE(tool->Calls.empty());

    // While a multi-line tool runs, the same middle press goes to the tool and the lasso's count
    // stays at 2.
    Services.ModelUI->MultiLine = true;
    Viewer->OnPointerPressed(MouseAt(Point2D(200, 150), Qt::MiddleButton));
    EXPECT_EQ(Services.Lasso->Presses.size(), 2U);
    EXPECT_EQ(tool->Calls, std::vector<std::string>{"pressed"});
}

TEST_F(DocumentViewerTest, AControlClickTheLassoTookStillReachesTheHandlersAsATap)
{
    Loaded();
    auto tool = UseTool();
    // The lasso's path capture takes every release it follows.
    auto capture = Viewer->PointerReleased.Subscribe([](Gestures::PointerEventArgs& args) { args.Handled = true; });
    // Sends a whole click through the window, so it takes the path of real input. A move is sent
    // only if the end differs from the start, which turns the click into a drag.
    const auto click = [&](QPointF at, Qt::KeyboardModifiers modifiers, QPointF to,
                           Qt::MouseButton pressed = Qt::LeftButton) {
        const auto send = [&](QEvent::Type type, QPointF where) {
            // Qt's own convention is kept: a move names no button of its own, and after a release
            // no button is held any more.
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : pressed;
            const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(pressed);
            QMouseEvent event(type, where, where, Window.Window->mapToGlobal(where), button, buttons, modifiers,
                              QPointingDevice::primaryPointingDevice());
            QCoreApplication::sendEvent(Window.Window.get(), &event);
        };
        send(QEvent::MouseButtonPress, at);
        if (to != at)
            send(QEvent::MouseMove, to);
        send(QEvent::MouseButtonRelease, to);
    };
    click(QPointF(200, 150), Qt::ControlModifier, QPointF(200, 150));
    EXPECT_EQ(Services.Lasso->Presses.size(), 1U);
    // The press went to the lasso and is missing from both lists, but the release and the tap
    // arrive.
    EXPECT_EQ(tool->Calls, (std::vector<std::string>{"released", "tap"}));
    EXPECT_EQ(Services.Fallback->Calls, (std::vector<std::string>{"released", "tap"}));

    // A loop drawn is no tap, nor a middle click, nor a plain click whose
    // release was taken.
    tool->Calls.clear();
    Services.Fallback->Calls.clear();
    click(QPointF(200, 150), Qt::ControlModifier, QPointF(260, 190));
    click(QPointF(200, 150), Qt::NoModifier, QPointF(200, 150), Qt::MiddleButton);
    click(QPointF(200, 150), Qt::NoModifier, QPointF(200, 150));
    // The Control drag and the middle click add two presses to the first one; the plain click goes
    // past the lasso.
    EXPECT_EQ(Services.Lasso->Presses.size(), 3U);
    for (const auto& calls : {tool->Calls, Services.Fallback->Calls})
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("tap")), 0);
}

TEST_F(DocumentViewerTest, PressUnderAnExistingSelectionClearsItUnhandled)
{
    Loaded();
    auto tool = UseTool();
    Services.Selection->Selection = true;
    Services.ModelUI->SelectedAnnotations().Add(
        std::make_shared<Helpers::SnapshotPreview>(Types::Geometry::Polygon2D(Rectangle2D(0, 0, 1, 1)), nullptr));
    // The press clears the selection and still reports false, so it counts as not handled,
    // although neither the tool nor the fallback was called.
    EXPECT_FALSE(Viewer->OnPointerPressed(MouseAt(Point2D(200, 150))));
    EXPECT_EQ(Services.ModelUI->SelectedAnnotations().Count(), 0);
    EXPECT_TRUE(tool->Calls.empty());
    EXPECT_TRUE(Services.Fallback->Calls.empty());

    // A tool that works on selections gets the press.
    auto selecting = std::make_shared<SelectingHandler>("selecting");
    Viewer->SetTool(selecting);
    Viewer->OnPointerPressed(MouseAt(Point2D(200, 150)));
    EXPECT_EQ(selecting->Calls, std::vector<std::string>{"pressed"});
}

TEST_F(DocumentViewerTest, PressesAreIgnoredWhileALightDismissMenuIsOpenOrTheDocumentOpens)
{
    Loaded();
    auto tool = UseTool();
    Services.ModelUI->LightDismiss = true;
    EXPECT_FALSE(Viewer->OnPointerPressed(MouseAt(Point2D(200, 150))));
    // Cleared again before the next check, so that the document's state alone has to hold the
    // press back.
    Services.ModelUI->LightDismiss = false;
    Doc->SetLoadingState(DocLoadingState::Opening);
    EXPECT_FALSE(Viewer->OnPointerPressed(MouseAt(Point2D(200, 150))));
    EXPECT_TRUE(tool->Calls.empty());
    EXPECT_TRUE(Services.Fallback->Calls.empty());
}

// An exception from one handler must not end the routing: the fallback is asked next, and its
// answer decides the result.
TEST_F(DocumentViewerTest, AThrowingHandlerIsLoggedAndTheChainGoesOn)
{
    Loaded();
    auto tool = UseTool();
    tool->Throws = true;
    Services.Fallback->Takes = true;
    EXPECT_TRUE(Viewer->OnPointerPressed(MouseAt(Point2D(200, 150))));
    EXPECT_EQ(Services.Fallback->Calls, std::vector<std::string>{"pressed"});
    bool logged = false;
    // The entry must be marked as an error and as handled, and it must name the method that caught
    // the exception.
    for (const auto& entry : Sink->Entries)
        logged = logged || (entry.IsError && entry.IsHandled && entry.Member.contains(QStringLiteral("OnPointerPressed")));
    EXPECT_TRUE(logged);
}

TEST_F(DocumentViewerTest, AMousePressOnAPageReachesTheToolBeforeTheScrollView)
{
    Loaded();
    auto tool = UseTool();
    const auto send = [&](QEvent::Type type, QPointF at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, Window.Window->mapToGlobal(at), button, buttons, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        QCoreApplication::sendEvent(Window.Window.get(), &event);
    };
    // Not taken: the scroll view keeps the press.
    send(QEvent::MouseButtonPress, QPointF(200, 150));
    ASSERT_FALSE(tool->Calls.empty());
    EXPECT_EQ(tool->Calls.front(), "pressed");
    // An untaken press leaves the mouse to the scroll view, so the viewer must not be the grabber.
    EXPECT_NE(Window.Window->mouseGrabberItem(), Viewer.get());
    // The first press is finished here; without its release the second would arrive with the
    // button already down.
    send(QEvent::MouseButtonRelease, QPointF(200, 150));

    // Taken: the viewer holds the mouse to the release.
    tool->Calls.clear();
    tool->Takes = true;
    send(QEvent::MouseButtonPress, QPointF(200, 150));
    EXPECT_EQ(Window.Window->mouseGrabberItem(), Viewer.get());
    send(QEvent::MouseMove, QPointF(240, 160));
    send(QEvent::MouseButtonRelease, QPointF(240, 160));
    EXPECT_EQ(tool->Calls, (std::vector<std::string>{"pressed", "moved", "released"}));
    // The pointer moved 40 to the right and 10 down with the button held, and the offset must not
    // have changed.
    EXPECT_EQ(Viewer->ScrollOffset(), Point2D()) << "the scroll view did not pan";
}

TEST_F(DocumentViewerTest, UntakenMovesReachTheToolTipHandler)
{
    Loaded();
    auto tool = UseTool();
    auto tip = std::make_shared<FakeHandler>("tip");
    Viewer->SetNoteAnnotToolTip(tip);
    Viewer->OnPointerMoved(MouseAt(Point2D(200, 150), Qt::NoButton));
    EXPECT_EQ(tip->Calls, std::vector<std::string>{"moved"});
    // Once the tool takes the moves the tip's count stays at 1: the tip is asked only about moves
    // that nobody took.
    tool->Takes = true;
    Viewer->OnPointerMoved(MouseAt(Point2D(201, 150), Qt::NoButton));
    EXPECT_EQ(tip->Calls.size(), 1U);
}

// With a selection present and the cursor governed by it, a move belongs to the grips and must not
// reach the tool.
TEST_F(DocumentViewerTest, MovesOverTheSelectionGripsReachNoHandler)
{
    Loaded();
    auto tool = UseTool();
    Services.Selection->Selection = true;
    Services.ModelUI->CursorBySelection = true;
    Viewer->OnPointerMoved(MouseAt(Point2D(200, 150), Qt::NoButton));
    EXPECT_TRUE(tool->Calls.empty());
}

// A one-shot tool: what finishes its operation picks the next tool, and so
// lets go of this handler while it still runs. It counts the times it was
// freed inside one of its own calls.
class SwitchingHandler final : public FakeHandler
{
public:
    // The counters are shared with the test, which has to read them after the handler is gone.
    SwitchingHandler(DocumentViewer& viewer, std::shared_ptr<int> running, std::shared_ptr<int> freedWhileRunning)
        : FakeHandler("one-shot"), _viewer(&viewer), _running(std::move(running)),
          _freedWhileRunning(std::move(freedWhileRunning))
    {
    }
    ~SwitchingHandler() override
    {
        // The count is above zero only between the two steps in Finish, so a destructor that runs
        // then was called from inside the handler's own call.
        if (*_running > 0)
            ++*_freedWhileRunning;
    }

    bool ProcessPointerPressed(const DocumentInputPtr&) override
    {
        // Its gesture follows the pointer through the viewer's own events.
        _gesture = _viewer->PointerReleased.Subscribe([this](Gestures::PointerEventArgs& args) {
            if (FinishOnGesture)
                args.Handled = Finish();
        });
        return true;
    }
    // Finishes on the release only if the gesture does not, so each case goes through a single way
    // of ending.
    bool ProcessPointerReleased(const DocumentInputPtr&) override { return !FinishOnGesture && Finish(); }
    bool ProcessTap(const DocumentInputPtr&) override { return Finish(); }

    bool FinishOnGesture = false;

private:
    // Locals only after the switch: without a hold the handler is gone.
    bool Finish()
    {
        // SetTool may drop the last reference to this handler. What is needed afterwards is copied
        // to locals first, so no member is touched once the switch is made.
        auto running = _running;
        auto* viewer = _viewer.data();
        ++*running;
        viewer->SetTool(std::make_shared<FakeHandler>("next"));
        --*running;
        return true;
    }

    QPointer<DocumentViewer> _viewer;
    std::shared_ptr<int> _running;
    std::shared_ptr<int> _freedWhileRunning;
    // The callback captures this, so the connection is kept as part of the handler and shares its
    // lifetime.
    Types::Framework::EventConnection _gesture;
};

// Each case ends the tool in another way. The viewer must hold the handler until the call returns,
// and must not hold it any longer than that.
TEST_F(DocumentViewerTest, AToolThatPicksTheNextToolAsItFinishesIsHeldToTheEndOfItsCall)
{
    Loaded();
    struct Case
    {
        const char* name;
        bool onGesture;
        std::function<void(DocumentViewer&, const PointerSample&)> finish;
    };
    const std::vector<Case> cases{
        {"the handler's release", false,
         [](DocumentViewer& viewer, const PointerSample& at) { viewer.OnPointerReleased(at); }},
        {"its gesture on the viewer's release", true,
         [](DocumentViewer& viewer, const PointerSample& at) { viewer.OnPointerReleased(at); }},
        {"the handler's tap", false,
         [](DocumentViewer& viewer, const PointerSample& at) { viewer.OnTapped(at.Type, at.Position); }},
    };
    for (const auto& c : cases) {
        auto running = std::make_shared<int>(0);
        auto freed = std::make_shared<int>(0);
        auto handler = std::make_shared<SwitchingHandler>(*Viewer, running, freed);
        handler->FinishOnGesture = c.onGesture;
        // A weak reference watches the handler without keeping it alive; the move in the next
        // statement leaves the viewer as the owner.
        std::weak_ptr<SwitchingHandler> watched = handler;
        Viewer->SetTool(std::move(handler));
        // The press comes first, as it sets up the gesture that the second case finishes on.
        ASSERT_TRUE(Viewer->OnPointerPressed(MouseAt(Point2D(200, 150))));
        c.finish(*Viewer, MouseAt(Point2D(200, 150), Qt::NoButton));
        EXPECT_EQ(*freed, 0) << c.name << ": freed inside its own call";
        // Holding the tool for good would pass the check above, so this one requires that it has
        // been released by now.
        EXPECT_TRUE(watched.expired()) << c.name << ": let go of once the call is over";
        ASSERT_TRUE(Viewer->Tool());
        EXPECT_EQ(std::dynamic_pointer_cast<FakeHandler>(Viewer->Tool())->Name, "next") << c.name;
    }
}

// A ToolChanged subscriber that picks yet another tool still holds the
// tool it was told of, to the end of its call.
TEST_F(DocumentViewerTest, AToolChangedSubscriberThatPicksAnotherToolKeepsTheOneItWasGiven)
{
    Loaded();
    auto first = std::make_shared<FakeHandler>("first");
    std::weak_ptr<FakeHandler> watched = first;
    bool heldThroughTheSwitch = false;
    int raises = 0;
    auto switching = Viewer->ToolChanged.Subscribe(
        [&](const std::shared_ptr<IDocumentInputHandler>&, const std::shared_ptr<IDocumentInputHandler>& given) {
            // The switch below raises ToolChanged again from within this call. The second raise
            // has to return here, or each switch would cause another.
            if (++raises > 1)
                return;
            Viewer->SetTool(std::make_shared<FakeHandler>("second"));
            // Read after the nested switch: the first tool must still exist, and the reference
            // passed in must still point at it and not at the second.
            heldThroughTheSwitch =
                !watched.expired() && given == std::shared_ptr<IDocumentInputHandler>(watched.lock());
        });
    // The test gives up its own reference, so that only the viewer can keep the first tool alive.
    Viewer->SetTool(std::move(first));
    EXPECT_EQ(raises, 2);
    EXPECT_TRUE(heldThroughTheSwitch) << "the subscriber's tool went with the switch";
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(std::dynamic_pointer_cast<FakeHandler>(Viewer->Tool())->Name, "second");
}

TEST_F(DocumentViewerTest, TapWithASelectionClearsItHandled)
{
    Loaded();
    auto tool = UseTool();
    Services.Selection->Selection = true;
    // The tap that clears a selection reports true, unlike a press, which clears it and reports
    // false.
    EXPECT_TRUE(Viewer->OnTapped(PointerType::Mouse, Point2D(200, 150)));
    EXPECT_TRUE(tool->Calls.empty());
    Services.Selection->Selection = false;
    // Without a selection the tap goes to the tool and then to the fallback; neither takes it, so
    // the result is false.
    EXPECT_FALSE(Viewer->OnTapped(PointerType::Mouse, Point2D(200, 150)));
    EXPECT_EQ(tool->Calls, std::vector<std::string>{"tap"});
    EXPECT_EQ(Services.Fallback->Calls, std::vector<std::string>{"tap"});
}

TEST_F(DocumentViewerTest, DoubleTapZoomsToTheSelectionOrHandsOverAfter125ms)
{
    Loaded();
    UseTool();
    Services.Settings->Action = DoubleTapAction::Zoom;
    int layoutTaps = 0;
    auto token = Viewer->LayoutDoubleTapped.Subscribe([&](Point2D) { ++layoutTaps; });

    auto task = Viewer->OnDoubleTapped(PointerType::Mouse, Point2D(200, 150));
    // The clock stops at 120 ms, just short of the 125 ms delay, and the next step of 10 ms passes
    // it.
    Time->Advance(std::chrono::milliseconds(120));
    ProcessPosted();
    EXPECT_EQ(layoutTaps, 0);
    Time->Advance(std::chrono::milliseconds(10));
    ProcessPosted();
    EXPECT_EQ(layoutTaps, 1);

    // The selected item is on the page at index 4, which is page 5. With a selection the double
    // tap zooms there and the layout is not handed the tap, so layoutTaps stays at 1.
    Services.ModelUI->SelectedAnnotations().Add(std::make_shared<Helpers::SnapshotPreview>(
        Types::Geometry::Polygon2D(Rectangle2D(10, 10, 100, 100)), Doc->Pages[4]));
    auto zoom = Viewer->OnDoubleTapped(PointerType::Mouse, Point2D(200, 150));
    Settle();
    EXPECT_EQ(layoutTaps, 1);
    EXPECT_EQ(Viewer->MostVisiblePageNumber(), 5U);
}

TEST_F(DocumentViewerTest, TouchDoubleTapWithoutASelectionZoomsTheLayoutIn)
{
    Loaded();
    UseTool();
    Services.Settings->Action = DoubleTapAction::Zoom;
    const double before = Viewer->Layout()->Scale();
    auto task = Viewer->OnDoubleTapped(PointerType::Touch, Point2D(200, 150));
    Time->Advance(std::chrono::milliseconds(130));
    ProcessPosted();
    // The layout is asked for five times the old scale, limited to what its range allows. The same
    // limit is applied to the expected value, so the test holds whether or not five times fits.
    EXPECT_DOUBLE_EQ(Viewer->Layout()->Scale(), Viewer->Layout()->ScaleRange().FitIn(before * 5));
    Settle();
}

TEST_F(DocumentViewerTest, UnresolvedDoubleTapIsRaisedForBookmarks)
{
    Loaded();
    Services.Settings->Action = DoubleTapAction::Bookmark;
    // Empty until the event arrives, so the comparison at the end also proves that it was raised.
    std::optional<DoubleTapAction> seen;
    auto token = Viewer->UnresolvedDoubleTapAction.Subscribe([&](UnresolvedDoubleTapEventArgs& e) { seen = e.Action(); });
    auto task = Viewer->OnDoubleTapped(PointerType::Pen, Point2D(200, 150));
    // The clock is not advanced: this action is passed on without the delay that the zoom waits
    // for.
    ProcessPosted();
    EXPECT_EQ(seen, DoubleTapAction::Bookmark);
}

} // namespace

} // namespace document_viewer_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing
