/*
 * Tests the layer that draws the current tool's icon beside the pointer. The scripted service
 * raises tool, visibility and enabled events; the view model carries them over to the UI thread,
 * and the layer changes its icon or its tracker. Moves are sent to the window and read back as the
 * icon's translation. Since the updates are queued, a test processes events between raising one
 * and checking the layer. Several tests make sure that a disabled, replaced or unloaded layer no
 * longer reacts.
 */
#include "Kv.App/Controls/DocumentViewer/Views/TrackerTransform.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualToolIconView.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualToolIconViewModel.h"
#include "Kv.App/Controls/Toolbar/ToolIcon.h"
#include "Kv.App/Patterns/MouseTracker.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "PointerOverlayFakes.h"

#include <thread>

namespace visual_tool_icon_view_test {

namespace {

using namespace Kestrova::Controls::DocViewer::Layers;
using namespace Kestrova::Controls::DocViewer::Layers::Testing;
using Kestrova::Services::UIThreadService;
using Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType;
using Kestrova::Shared::Diagnostics::ArgumentNullException;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Testing::QuickWindow;

// The layer lies at (20, 10) of a 400 x 300 window, 300 x 200 in size.
constexpr QPointF kToolIconLayerOrigin{20, 10};

// The service starts enabled and without a tool, so each test begins with a live tracker and the
// view model's own default tool.
class VisualToolIconViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layer = new VisualToolIconView(window.Root());
        layer->setPosition(kToolIconLayerOrigin);
        layer->setSize({300, 200});
        viewModel = MakeViewModel(service);
        layer->SetViewModel(viewModel);
        QuickWindow::ProcessEvents();
    }
    void TearDown() override { delete layer; }

    // View models made here share thread service and facade and differ in the icon service alone,
    // so a test that swaps them can trace any effect to its service.
    std::shared_ptr<VisualToolIconViewModel> MakeViewModel(const std::shared_ptr<ScriptedToolIconService>& source)
    {
        return std::make_shared<VisualToolIconViewModel>(uiThread, facade, source);
    }

    // A move at a point of the layer.
    void Move(QPointF point)
    {
        MovePointer(window.Window.get(), point + kToolIconLayerOrigin);
        QuickWindow::ProcessEvents();
    }

    // Reads the transform and not the item's position, in the layer's coordinates.
    QPointF IconCorner() const
    {
        return {layer->Transform()->TranslateX(), layer->Transform()->TranslateY()};
    }

    QuickWindow window{400, 300};
    QObject context;
    std::shared_ptr<UIThreadService> uiThread = std::make_shared<UIThreadService>(&context);
    std::shared_ptr<ContentFacade> facade = std::make_shared<ContentFacade>(window.Root());
    std::shared_ptr<ScriptedToolIconService> service = std::make_shared<ScriptedToolIconService>();
    std::shared_ptr<VisualToolIconViewModel> viewModel;
    VisualToolIconView* layer = nullptr;
};

struct IconPlacement
{
    const char* name;
    QPointF pointer;
    QPointF corner;
};

TEST_F(VisualToolIconViewTest, IconSitsToTheLowerRightOfThePointerInsideTheLayer)
{
    // The limits come from the icon's actual size, so the test holds if that size changes.
    const double right = 300 - layer->IconTracker()->width();
    const double bottom = 200 - layer->IconTracker()->height();
    // The usual offset is 14 both ways: (100, 50) gives (114, 64). At x = 295 that would be 309 in
    // a layer 300 wide, so the icon is held at the right edge while y keeps its offset.
    const IconPlacement cases[] = {
        {"top left", {0, 0}, {14, 14}},
        {"middle", {100, 50}, {114, 64}},
        {"5 px from the right edge", {295, 50}, {right, 64}},
        {"5 px from the bottom edge", {40, 195}, {54, bottom}},
        {"bottom right corner", {299, 199}, {right, bottom}},
    };
    ASSERT_NE(layer->Tracker(), nullptr);
    for (const auto& c : cases) {
        Move(c.pointer);
        EXPECT_EQ(IconCorner(), c.corner) << c.name;
    }
    // The icon moves by its transform only: its laid-out place stays.
    EXPECT_EQ(layer->IconTracker()->position(), QPointF(0, 0));
}

TEST_F(VisualToolIconViewTest, LayerSmallerThanTheIconHidesItOnTheNextMove)
{
    service->Show(true);
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(layer->IconTracker()->isVisible());
    // Gives the icon a known place first, to be compared after the layer has shrunk.
    Move({10, 10});
    const QPointF before = IconCorner();

    // At a width of 20 the icon cannot fit anywhere. The check comes with the next move, which is
    // why one follows.
    layer->setSize({20, 200});
    Move({5, 5});

    EXPECT_FALSE(viewModel->Visible());
    EXPECT_FALSE(layer->IconTracker()->isVisible());
    // Hiding leaves the translation alone, so the icon is not moved to some place that does not
    // fit.
    EXPECT_EQ(IconCorner(), before);
}

TEST_F(VisualToolIconViewTest, ShowsTheOperatingModesIconInTheToolsColours)
{
    auto tool = MakeOverlayTool(KvPdfToolType::ShapeRectangle, ColorComponents(200, 10, 10), ColorComponents(10, 10, 200));
    service->SetTool(tool);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(layer->IconTracker()->Tool(), KvPdfToolType::ShapeRectangle);
    EXPECT_EQ(layer->IconTracker()->Stroke(), QColor(200, 10, 10));
    EXPECT_EQ(layer->IconTracker()->Fill(), QColor(10, 10, 200));

    // Changing the mode alone raises no event from the service, so the same tool is set again to
    // bring the layer up to date. The icon follows the operating mode.
    tool->SetOperatingModeType(KvPdfToolType::ShapeEllipse);
    service->SetTool(tool);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(viewModel->ToolType(), KvPdfToolType::ShapeEllipse);
    EXPECT_EQ(layer->IconTracker()->Tool(), KvPdfToolType::ShapeEllipse);
}

TEST_F(VisualToolIconViewTest, UpdatesRaisedOnAnotherThreadArriveOnTheUIThread)
{
    const auto tool = MakeOverlayTool(KvPdfToolType::NoteInsert, ColorComponents(1, 2, 3), ColorComponents(4, 5, 6));
    std::thread raiser([&] {
        service->SetTool(tool);
        service->Show(true);
    });
    // The join proves the events were raised. Signature is the type the view model holds until a
    // first tool arrives, so seeing it means the update is still waiting.
    raiser.join();
    // Nothing has changed yet: the updates wait for the UI thread.
    EXPECT_EQ(viewModel->ToolType(), KvPdfToolType::Signature);
    EXPECT_FALSE(viewModel->Visible());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(viewModel->ToolType(), KvPdfToolType::NoteInsert);
    EXPECT_EQ(viewModel->Stroke(), ColorComponents(1, 2, 3));
    EXPECT_TRUE(layer->IconTracker()->isVisible());
}

TEST_F(VisualToolIconViewTest, EnableRaisedOnAnotherThreadReachesTheTrackerOnTheUIThread)
{
    ASSERT_NE(layer->Tracker(), nullptr);
    std::thread raiser([&] { service->Enable(false); });
    raiser.join();
    // Disposing of the tracker here would have happened on the raising thread; it has to wait for
    // the events processed below.
    EXPECT_NE(layer->Tracker(), nullptr) << "not disposed off the UI thread";
    QuickWindow::ProcessEvents();
    EXPECT_EQ(layer->Tracker(), nullptr);
}

TEST_F(VisualToolIconViewTest, SettingOffDisposesTheTrackerAndLaterMovesChangeNothing)
{
    Move({50, 50});
    ASSERT_NE(layer->Tracker(), nullptr);

    service->Enable(false);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(layer->Tracker(), nullptr);
    Move({150, 100});
    // Still the corner for the move to (50, 50), as 50 + 14 = 64. The move to (150, 100) found no
    // tracker.
    EXPECT_EQ(IconCorner(), QPointF(64, 64));

    service->Enable(true);
    QuickWindow::ProcessEvents();
    // Enabling again makes a working tracker, and the same move now has its effect: (164, 114).
    ASSERT_NE(layer->Tracker(), nullptr);
    Move({150, 100});
    EXPECT_EQ(IconCorner(), QPointF(164, 114));
}

TEST_F(VisualToolIconViewTest, RepeatedEnableKeepsOneTracker)
{
    const auto* first = layer->Tracker();
    ASSERT_NE(first, nullptr);
    service->Enable(true);
    service->Enable(true);
    QuickWindow::ProcessEvents();
    // The same object must remain. Replacing the tracker on each event would drop its state and
    // its subscribers.
    EXPECT_EQ(layer->Tracker(), first);
}

TEST_F(VisualToolIconViewTest, ReplacedViewModelsServiceReachesTheLayerNoMore)
{
    auto other = std::make_shared<ScriptedToolIconService>();
    // Set directly and without an event, so the layer can learn of it only when the new view model
    // has the service repeat its state.
    other->Enabled = false;
    layer->SetViewModel(MakeViewModel(other));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(other->Synchronised, 1);
    EXPECT_EQ(layer->Tracker(), nullptr);

    // The layer is off by the new service's word. If the old one were still connected, this would
    // bring the tracker back.
    service->Enable(true);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(layer->Tracker(), nullptr);
}

TEST_F(VisualToolIconViewTest, AfterUnloadNoTrackerCallbackReachesTheLayer)
{
    Move({10, 10});
    const QPointF before = IconCorner();
    int notifications = 0;
    // Subscribed before the unload, to catch any callback the old tracker might still make.
    auto counter = layer->Tracker()->PropertyChanged.Subscribe([&](const QString&) { ++notifications; });

    layer->setParentItem(nullptr);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(layer->Tracker(), nullptr);
    // An enabled event that arrives after the unload must not create a tracker for a layer outside
    // the window.
    service->Enable(true);
    QuickWindow::ProcessEvents();
    // A window point inside the area the layer used to cover, so a tracker left behind would have
    // noticed the move.
    MovePointer(window.Window.get(), {200, 150});
    QuickWindow::ProcessEvents();

    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(layer->Tracker(), nullptr);
    EXPECT_EQ(IconCorner(), before);
}

TEST(VisualToolIconViewModelTest, NullServiceFailsNamingIt)
{
    try {
        // All three arguments are null and the service is the last of them, yet it is the one the
        // exception names.
        VisualToolIconViewModel viewModel(nullptr, nullptr, nullptr);
        FAIL() << "expected ArgumentNullException";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("visualToolIconService"));
    }
}

} // namespace

} // namespace visual_tool_icon_view_test
