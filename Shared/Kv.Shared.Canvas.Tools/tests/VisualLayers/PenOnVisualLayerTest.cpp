// The pressure pen drawing into the visual layer system's clipped bitmap
// layer, in a real window.

#include "KvTesting/Canvas/VisualLayerFakes.h"

#include "ToolFakes.h"

#include "Kv.Shared.Canvas.Tools/Layers/ClippedBitmapInkLayer.h"
#include "Kv.Shared.Canvas.Tools/PenWithPressureTool.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Tools::Testing {
namespace pen_on_visual_layer_test {

namespace {

namespace Layers = KestrovaCanvas::VisualLayerSystem;
using KestrovaCanvas::DocumentViewerPage;

// The page under the pen, over the fixture's viewer and layer factory.
class LayerPage final : public IToolPage
{
public:
    // Each shared pointer is moved into its member, and CreateLiveLayer later dereferences the
    // factory, so a factory has to be supplied.
    LayerPage(std::shared_ptr<DocumentViewerPage> page, std::shared_ptr<Layers::IVisualLayerManagerFactoryService> factory,
              std::shared_ptr<Canvas::Services::ToolInteraction::IToolInteractionService> tiService)
        : page(std::move(page)), factory(std::move(factory)), tiService(std::move(tiService))
    {
    }
    std::shared_ptr<Document::IPage> DocumentPage() const override { return page->Page(); }
    std::shared_ptr<IDataEditor> DataEditor() const override { return editor; }
    double Scale() const override { return page->Scale(); }
    double RotationDegrees() const override { return 0; }
    Types::Geometry::Matrix2D PageToViewer() const override
    {
        // The transform is optional; when the service has none, a default-constructed matrix
        // stands in, so the tool still gets a value.
        return tiService->MatrixTransformFromPageSpaceToDocumentViewerSpace().value_or(Types::Geometry::Matrix2D());
    }
    std::shared_ptr<IInkLiveLayer> CreateLiveLayer(float opacity, bool isHighlightMode) override
    {
        // The layer is kept in a member as well as returned, so the test can tell whether the tool
        // asked for one. A second call would replace the kept pointer.
        layer = Tools::Layers::ClippedBitmapInkLayer::Create(*factory, tiService, opacity, isHighlightMode);
        return layer;
    }
    // Ignoring reaches the viewer page, while un-ignoring and invalidating do nothing here.
    void IgnoreAnnotation(const QString& id) override { page->IgnoreAnnotation(id); }
    void UnignoreAnnotation(const QString&) override {}
    void InvalidateRegion(const Types::Geometry::Rectangle2D&) override {}

    std::shared_ptr<DocumentViewerPage> page;
    std::shared_ptr<Layers::IVisualLayerManagerFactoryService> factory;
    std::shared_ptr<Canvas::Services::ToolInteraction::IToolInteractionService> tiService;
    // NiceMock keeps quiet about calls the test sets no expectation for.
    std::shared_ptr<::testing::NiceMock<FakeDataEditor>> editor = std::make_shared<::testing::NiceMock<FakeDataEditor>>();
    // Null until CreateLiveLayer has run.
    std::shared_ptr<Tools::Layers::ClippedBitmapInkLayer> layer;
};

// Adds nothing to LayerFixture, but gives these tests a suite name of their own.
class PenOnVisualLayerTest : public Layers::Testing::LayerFixture
{
};

// Starts a stroke, feeds it points without ever releasing the pen, then compares one pixel on the
// path and one off it in a grab of the window.
TEST_F(PenOnVisualLayerTest, APressureStrokeShowsOnThePageWhileItIsDrawn)
{
    const auto viewerPage = AddPage(Types::Geometry::Rectangle2D(0, 0, 400, 300), 1);
    Initialise();
    // Gives the off-stroke check a known background colour to compare with.
    window.Window->setColor(Qt::white);
    auto page = std::make_shared<LayerPage>(viewerPage, factory, tiService);
    // The colour 0xFFFF0000 is the opaque red that the on-stroke check expects.
    auto record = Model::KvPdfTool::Create(
        Model::KvPdfToolType::Pen1, Types::Numerics::ProportionF(1.0f), Types::Numerics::UFloat(8.0f),
        Types::Color::ColorComponents(0xFFFF0000u), {}, Model::KvPdfTool::LineEndStyle::None,
        Model::KvPdfTool::LineEndStyle::None, Model::KvPdfTool::LinePatterns::None, Types::Color::ColorComponents(0u),
        Types::Numerics::ProportionF(1.0f), false, {}, Model::KvPdfTool::LinkAnnotationBorderStyle::Solid,
        Model::LinkBorderThickness::Thin, true, false, false, Model::PenType::Pressure);
    auto tool = std::make_shared<PenWithPressureTool>(
        std::make_shared<FakeIconService>(), std::make_shared<FakeInkSettings>(), std::make_shared<FakeTransformer>(),
        std::make_shared<FakeAnalytics>(), record, [](auto, bool) { return nullptr; },
        [] { return std::make_shared<FakeEraser>(); }, false);

    // Stands for a pen that is not erasing; it hands the tool a capture that the test can go on
    // feeding.
    class PenInput final : public IToolInput
    {
    public:
        explicit PenInput(std::shared_ptr<LayerPage> page) : page(std::move(page)) {}
        PointerType Type() const override { return PointerType::Pen; }
        bool IsEraser() const override { return false; }
        bool IsTouchEnabled() const override { return false; }
        bool CanHandle(bool) const override { return true; }
        std::shared_ptr<IStrokeCapture> CapturePath() override
        {
            // Assigns and returns the same capture, so points added through the member reach the
            // object the tool received. The stroke begins at (100, 200).
            return capture = std::make_shared<FakeCapture>(Input(100, 200, 1.0f));
        }
        std::shared_ptr<IToolPage> Page() const override { return page; }
        void SetWindowCursor(int) override {}
        int WindowCursor() const override { return 0; }
        std::shared_ptr<LayerPage> page;
        std::shared_ptr<FakeCapture> capture;
    } input(page);

    // The loop below dereferences input.capture, which stays null until the tool calls
    // CapturePath, so a refused press must stop the test here.
    ASSERT_TRUE(tool->ProcessPointerPressed(input));
    // Runs a horizontal line in steps of 5: i = 1 gives x = 105, i = 20 gives the sampled x = 200
    // and i = 40 gives x = 300, all at y = 200.
    for (int i = 1; i <= 40; ++i)
        input.capture->Add({Input(100 + i * 5, 200, 1.0f)});
    ASSERT_TRUE(page->layer);
    // Grabbed before the stroke is ended, so the pixels show the stroke in progress.
    const QImage shown = Grab(QStringLiteral("PressureStrokeWhileDrawn"));
    // The samples are chosen in page space and mapped to the viewer, because the grabbed image is
    // read at viewer positions. The second point lies 100 page units away from the line.
    const auto onStroke = tiService->TransformPointFromPageSpaceToDocumentViewerSpace(Point2D(200, 200));
    const auto offStroke = tiService->TransformPointFromPageSpaceToDocumentViewerSpace(Point2D(200, 100));
    // Exact equality is meant: an opaque stroke leaves pure red in its middle, away from any
    // softened edge.
    EXPECT_EQ(shown.pixel(qRound(onStroke.X()), qRound(onStroke.Y())), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(qRound(offStroke.X()), qRound(offStroke.Y())), qRgb(255, 255, 255));
    // Ends the stroke while the input, which is declared after the tool and so destroyed before
    // it, still exists.
    tool->Cancel();
}

} // namespace

} // namespace pen_on_visual_layer_test
} // namespace Kestrova::Shared::Canvas::Tools::Testing
