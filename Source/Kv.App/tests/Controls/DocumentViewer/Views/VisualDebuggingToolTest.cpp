/*
 * Tests the debugging layer, a box that trails the pointer and lists reported values, together
 * with its view model and the service between them. A mouse move goes from the window to the
 * layer's tracker, is reported into the service as text, and comes back through the service's
 * events to the view model and the layer. Named values enter at the service and take the second
 * part of that way. The last tests use the service alone and fix how it writes values and raises
 * events.
 */
#include "Kv.App/Controls/DocumentViewer/Views/TrackerTransform.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualDebuggingToolView.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualDebuggingToolViewModel.h"
#include "Kv.App/Patterns/MouseTracker.h"

#include "Kv.Shared.Canvas/Services/VisualDebugging/VisualDebuggingToolService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "PointerOverlayFakes.h"

#include <thread>

namespace visual_debugging_tool_test {

namespace {

using namespace Kestrova::Controls::DocViewer::Layers;
using namespace Kestrova::Controls::DocViewer::Layers::Testing;
using namespace Kestrova::Shared::Canvas::Services::VisualDebugging;
using Kestrova::Services::UIThreadService;
using Kestrova::Shared::Diagnostics::ArgumentNullException;
using Kestrova::Testing::QuickWindow;

// The offset keeps the two reported coordinates apart: (100, 50) in the layer is (130, 70) in the
// window.
constexpr QPointF kDebuggingLayerOrigin{30, 20};

// The real service, counting what the layer reports into it.
class CountingDebuggingService final : public IVisualDebuggingToolService
{
public:
    // Counts tracker values only, so Reports measures pointer reports and is not disturbed by
    // named values.
    void SetTrackerValue(VisualDebuggingToolTrackerKey key, const QVariant& value) override
    {
        ++Reports;
        Inner.SetTrackerValue(key, value);
        // The wrapper raises its own event, after the inner service has stored the value.
        // Listeners therefore get the text as the service wrote it, not the raw value passed in.
        PropertyChanged.Raise(*this, VisualDebuggingToolEventArgs(key, Inner.TrackerValue(key)));
    }
    void SetDisplayValue(const QString& name, const QVariant& value) override
    {
        Inner.SetDisplayValue(name, value);
        PropertyChanged.Raise(*this, VisualDebuggingToolEventArgs(name, Inner.DisplayValue(name)));
    }
    void ClearDisplay() override
    {
        // Emptied before the event, so a listener that reads the values back finds them gone.
        Inner.ClearDisplay();
        DisplayListCleared.Raise();
    }

    VisualDebuggingToolService Inner;
    int Reports = 0;
};

// Puts the layer at an offset in a window of 400 x 300. No clock is needed, because nothing tested
// here waits for time to pass.
class VisualDebuggingToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layer = new VisualDebuggingToolView(window.Root());
        layer->setPosition(kDebuggingLayerOrigin);
        layer->setSize({340, 260});
        layer->ApplyTemplate();
        viewModel = std::make_shared<VisualDebuggingToolViewModel>(service, facade, uiThread);
        layer->SetViewModel(viewModel);
        QuickWindow::ProcessEvents();
    }
    // The layer is deleted before the window, service and view model, which are members and go
    // after this.
    void TearDown() override { delete layer; }

    void Move(QPointF point)
    {
        MovePointer(window.Window.get(), point + kDebuggingLayerOrigin);
        QuickWindow::ProcessEvents();
    }

    // Writes the list in its own order as name=value, so one comparison checks names, values and
    // order.
    QStringList Rows() const
    {
        QStringList rows;
        for (const auto& item : viewModel->DisplayList())
            rows.append(item->Name() + QLatin1Char('=') + item->Value());
        return rows;
    }

    QuickWindow window{400, 300};
    QObject context;
    std::shared_ptr<UIThreadService> uiThread = std::make_shared<UIThreadService>(&context);
    std::shared_ptr<ContentFacade> facade = std::make_shared<ContentFacade>(window.Root());
    std::shared_ptr<CountingDebuggingService> service = std::make_shared<CountingDebuggingService>();
    std::shared_ptr<VisualDebuggingToolViewModel> viewModel;
    VisualDebuggingToolView* layer = nullptr;
};

TEST_F(VisualDebuggingToolTest, BoxTrailsThePointerAndReportsItsPosition)
{
    Move({100, 50});

    // The box trails by 16 to the right and 24 down: 100 + 16 = 116 and 50 + 24 = 74.
    EXPECT_EQ(layer->Transform()->TranslateX(), 116);
    EXPECT_EQ(layer->Transform()->TranslateY(), 74);
    EXPECT_EQ(service->Inner.TrackerValue(VisualDebuggingToolTrackerKey::DocViewerCoordinate),
              QStringLiteral("[   100,   50 ]"));
    EXPECT_EQ(viewModel->DocViewerCoordinate(), QStringLiteral("[   100,   50 ]"));
    // The same move in window coordinates, with the layer's origin added: 100 + 30 and 50 + 20.
    EXPECT_EQ(viewModel->CoreWindowCoordinate(), QStringLiteral("[   130,   70 ]"));
    EXPECT_EQ(layer->property("docViewerCoordinate").toString(), QStringLiteral("[   100,   50 ]"));
}

TEST_F(VisualDebuggingToolTest, BoxStaysInsideTheLayer)
{
    // One pixel short of the corner. The usual offset would put the box at (355, 283), outside a
    // layer of 340 x 260, so its far sides are held against the edges.
    Move({339, 259});
    const QSizeF box = layer->TrackerBox()->size();
    EXPECT_EQ(layer->Transform()->TranslateX(), 340 - box.width());
    EXPECT_EQ(layer->Transform()->TranslateY(), 260 - box.height());

    // Text that widens the box after the move keeps it inside.
    layer->TrackerBox()->setWidth(box.width() + 40);
    // No move and no round of events lies between widening and check: the change of width alone
    // places the box again, 40 further left.
    EXPECT_EQ(layer->Transform()->TranslateX(), 340 - box.width() - 40);
}

TEST_F(VisualDebuggingToolTest, NamedValuesUpdateTheirRowOrAppendOne)
{
    service->SetDisplayValue(QStringLiteral("Zoom"), 1.5);
    service->SetDisplayValue(QStringLiteral("Page"), 3);
    // The second value for Zoom takes over the existing first row. Appending it would have put a
    // row after Page.
    service->SetDisplayValue(QStringLiteral("Zoom"), 2);
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("Zoom=2"), QStringLiteral("Page=3")}));
    // The layer hands the same rows on as a list of maps, where the new value must show as well.
    EXPECT_EQ(layer->DisplayItems().size(), 2);
    EXPECT_EQ(layer->DisplayItems().at(0).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("2"));
}

TEST_F(VisualDebuggingToolTest, ClearEmptiesTheListOnly)
{
    Move({10, 10});
    service->SetDisplayValue(QStringLiteral("Zoom"), 2);
    service->ClearDisplay();
    EXPECT_TRUE(viewModel->DisplayList().IsEmpty());
    // Clearing drops the named values, while the tracker's values stay until they are reported
    // anew.
    EXPECT_EQ(viewModel->DocViewerCoordinate(), QStringLiteral("[    10,   10 ]"));
}

TEST_F(VisualDebuggingToolTest, OffPageMarkerFollowsIsOverPage)
{
    auto* marker = layer->TemplateRoot()->findChild<QQuickItem*>(QStringLiteral("offPageMarker"));
    ASSERT_NE(marker, nullptr);
    // Before anything is reported the pointer counts as off the page, so the marker starts out
    // shown.
    EXPECT_TRUE(marker->isVisible());
    // The value travels as text. True comes twice so that the marker is seen going both ways, from
    // shown to hidden and back.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("True"), false}, {QStringLiteral("False"), true}, {QStringLiteral("True"), false}};
    for (const auto& [text, shown] : cases) {
        service->SetTrackerValue(VisualDebuggingToolTrackerKey::IsOverPage, text);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(viewModel->IsNotOverPageSpace(), shown) << qPrintable(text);
        EXPECT_EQ(marker->isVisible(), shown) << qPrintable(text);
    }
}

TEST_F(VisualDebuggingToolTest, ReportsFromAnotherThreadFillTheListOnTheUIThread)
{
    std::thread raiser([&] { service->SetDisplayValue(QStringLiteral("Tiles"), 12); });
    // Joining makes sure the report has been raised. The list is still empty because the view
    // model leaves the change to the UI thread, which has not processed events yet.
    raiser.join();
    EXPECT_TRUE(viewModel->DisplayList().IsEmpty());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("Tiles=12")});
}

TEST_F(VisualDebuggingToolTest, NoTrackerCallbackAfterUnloadOrViewModelChange)
{
    Move({10, 10});
    const int afterFirst = service->Reports;
    // One move makes two reports, and setting the layer up makes none.
    EXPECT_EQ(afterFirst, 2);

    auto otherService = std::make_shared<CountingDebuggingService>();
    layer->SetViewModel(std::make_shared<VisualDebuggingToolViewModel>(otherService, facade, uiThread));
    Move({20, 20});
    // After the swap the move is counted by the new service alone, again with two reports.
    EXPECT_EQ(service->Reports, afterFirst);
    EXPECT_EQ(otherService->Reports, 2);

    layer->setParentItem(nullptr);
    QuickWindow::ProcessEvents();
    // The layer has left the window, so this is a plain window point. It lies where the layer used
    // to be, and a tracker still listening would have reported it.
    MovePointer(window.Window.get(), {60, 60});
    QuickWindow::ProcessEvents();
    EXPECT_EQ(otherService->Reports, 2);
    EXPECT_EQ(layer->Tracker(), nullptr);
}

TEST(VisualDebuggingToolViewModelTest, NullServiceFailsNamingIt)
{
    try {
        // Both arguments given are null, so the name also shows that the service is the one
        // complained about first.
        VisualDebuggingToolViewModel viewModel(nullptr, nullptr);
        FAIL() << "expected ArgumentNullException";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("vdtService"));
    }
}

struct PointText
{
    QVariant value;
    const char* text;
};

TEST(VisualDebuggingToolServiceTest, WritesPointsRoundedAndPaddedOtherValuesByTheirText)
{
    // Coordinates are rounded, then padded to at least five characters for x and four for y, so
    // 100.4 and 49.6 become "  100" and "  50". A longer number is not cut: 123456 simply widens
    // the text. Other values keep their text, with true written as "True", the form the off-page
    // marker test reports.
    const PointText cases[] = {
        {QPointF(100.4, 49.6), "[   100,   50 ]"},
        {QPointF(-3.5, 0), "[    -4,    0 ]"},
        {QPointF(123456, 7), "[ 123456,    7 ]"},
        {QPoint(8, 9), "[     8,    9 ]"},
        {QVariant(true), "True"},
        {QVariant(3), "3"},
        {QVariant(QStringLiteral("page 2")), "page 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VisualDebuggingToolService::ToText(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(VisualDebuggingToolServiceTest, RaisesEachValueAndTheClearing)
{
    VisualDebuggingToolService service;
    QStringList seen;
    int cleared = 0;
    auto values = service.PropertyChanged.Subscribe([&](const IVisualDebuggingToolService&,
                                                        const VisualDebuggingToolEventArgs& e) {
        // A tracker entry is the key's number followed by the text, a named one the name followed
        // by the text. PageNumber has the number 3, so its value 4 reads "34".
        seen.append(e.Target == VisualDebuggingToolTarget::Tracker ? QString::number(static_cast<int>(e.Key)) + e.Value
                                                                   : e.Name + e.Value);
    });
    auto clears = service.DisplayListCleared.Subscribe([&] { ++cleared; });
    service.SetTrackerValue(VisualDebuggingToolTrackerKey::PageNumber, 4);
    service.SetDisplayValue(QStringLiteral("Zoom"), QStringLiteral("2x"));
    service.ClearDisplay();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("34"), QStringLiteral("Zoom2x")}));
    EXPECT_EQ(cleared, 1);
    // Clearing removes the named value but leaves the tracker's page number in place.
    EXPECT_TRUE(service.DisplayValue(QStringLiteral("Zoom")).isNull());
    EXPECT_EQ(service.TrackerValue(VisualDebuggingToolTrackerKey::PageNumber), QStringLiteral("4"));
}

} // namespace

} // namespace visual_debugging_tool_test
