// A pen stroke on the ink surface of a shown page, on the kit back-end:
// one smoothed ink annotation, the wet ink gone after the next frame, and
// the pen's eraser end taking it away again in one undo step.

#include "ToolFakes.h"
#include "KitEditorContext.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas.Tools/EraserTool.h"
#include "Kv.Shared.Canvas.Tools/MicrosoftInkTool.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageInkManager.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Canvas/Services/Snapping/ISnappingService.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMetaObject>

#include <cmath>

namespace Kestrova::Shared::Canvas::Tools::Testing {
namespace ink_surface_end_to_end_test {

namespace {

using Canvas::Model::Data::ContextDoc::DataEditor;
using Document::Annotations::AnnotationType;
using Document::PdfTron::PdfTronDocument;
using KestrovaCanvas::DocumentViewerPageInkManager;
using KestrovaCanvas::Helpers::PageInkSurface;
using Types::Geometry::Rectangle2D;

// UI work goes through the window's event loop.
class EventLoopDispatcher final : public Shared::Services::Threading::IThreadDispatcher
{
public:
    using IThreadDispatcher::FireInBackgroundAndForget;
    using IThreadDispatcher::FireOnUIAndForget;
    using IThreadDispatcher::RunInBackgroundAsync;
    using IThreadDispatcher::RunOnUIAsync;
    Types::Async::SharedTask<void> RunOnUIAsync(AsyncAction f, Shared::Services::Threading::UIPriority, bool) override
    {
        return f();
    }
    Types::Async::SharedTask<void> RunOnUIAsync(Action a, Shared::Services::Threading::UIPriority, bool) override
    {
        a();
        return Done();
    }
    Types::Async::SharedTask<void> RunInBackgroundAsync(AsyncAction f, bool) override { return f(); }
    Types::Async::SharedTask<void> RunInBackgroundAsync(Action a, bool) override
    {
        a();
        return Done();
    }
    void FireOnUIAndForget(AsyncAction f, Shared::Services::Threading::UIPriority, bool) override
    {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [f] { f(); }, Qt::QueuedConnection);
    }
    void FireOnUIAndForget(Action a, Shared::Services::Threading::UIPriority, bool) override
    {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(a), Qt::QueuedConnection);
    }
    void FireOnUIAndBlock(Shared::Services::Threading::ManualResetEvent&, Action a) override { a(); }
    void FireInBackgroundAndForget(AsyncAction f) override { f(); }
    void FireInBackgroundAndForget(Action a) override { a(); }
    bool IsOnUIThread() const override { return true; }
    const Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }

private:
    static Types::Async::SharedTask<void> Done() { co_return; }
    Types::Framework::Event<std::exception_ptr> _unhandled;
};

class NoSnapping final : public Canvas::Services::Snapping::ISnappingService
{
public:
    Types::Numerics::Angle SnapRotation(Types::Numerics::Angle a, Qt::KeyboardModifiers) const override { return a; }
    Point2D SnapPointToAngle(Point2D, Point2D end) const override { return end; }
    Canvas::Services::Snapping::SnapResult SnapToPoint(std::span<const Canvas::Services::Snapping::SnapPoint>,
                                                       Qt::KeyboardModifiers, double) const override
    {
        return {};
    }
    void RegisterSnapPoint(const Canvas::Services::Snapping::SnapPoint&) override {}
    void RegisterSnapPoints(std::span<const Canvas::Services::Snapping::SnapPoint>) override {}
    void ClearSnapPoints() override {}
};

class State final : public KestrovaCanvas::IPageInkState
{
public:
    bool UseTouchToAnnotate() const override { return false; }
    bool IsLightDismissMenuPresent() const override { return false; }
    void SetInkCanvasInUse(bool) override {}
    void IncrementInkToLineUseCount() override {}
    void AddPenInput(int) override {}
};

// The shown page: both the ink manager's and the tools' view of it.
class ShownPage final : public KestrovaCanvas::IInkManagerPage, public IToolPage
{
public:
    ShownPage(std::shared_ptr<Document::IPage> page, std::shared_ptr<IDataEditor> editor, QQuickWindow* window)
        : page(std::move(page)), editor(std::move(editor)), window(window)
    {
    }
    std::shared_ptr<Document::IPage> DocumentPage() const override { return page; }
    double Scale() const override { return 1; }
    double RotationDegrees() const override { return 0; }
    Rectangle2D Bounds() const override { return Rectangle2D(0, 0, 612, 792); }
    QObject* Viewer() const override { return window; }
    std::uint32_t PageNumber() const override { return 1; }
    void MergeInk(const QPainterPath&, QColor, double, bool, const Rectangle2D&) override { ++merges; }
    void BoundsInvalidated(const Rectangle2D&, std::function<void()> done) override
    {
        QMetaObject::invokeMethod(window, std::move(done), Qt::QueuedConnection);
    }
    void InvalidateRegion(const Rectangle2D&) override {}
    void IgnoreAnnotation(const QString& id) override { ignored.push_back(id); }
    void UnignoreAnnotation(const QString&) override {}
    std::shared_ptr<KestrovaCanvas::Helpers::IInkShapeOverlay> CreateShapeOverlay(bool) override { return nullptr; }
    void OnNextFrame(std::function<void()> callback) override
    {
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [connection, callback] {
            QObject::disconnect(*connection);
            callback();
        });
        window->update();
    }
    // IToolPage
    std::shared_ptr<IDataEditor> DataEditor() const override { return editor; }
    Types::Geometry::Matrix2D PageToViewer() const override { return {}; }
    std::shared_ptr<IInkLiveLayer> CreateLiveLayer(float, bool) override { return std::make_shared<FakeLayer>(); }

    std::shared_ptr<Document::IPage> page;
    std::shared_ptr<IDataEditor> editor;
    QQuickWindow* window;
    int merges = 0;
    std::vector<QString> ignored;
};

class EraserEndInput final : public IToolInput
{
public:
    EraserEndInput(std::shared_ptr<ShownPage> page, PointerInput first) : page(std::move(page)), first(first) {}
    PointerType Type() const override { return PointerType::Pen; }
    bool IsEraser() const override { return true; }
    bool IsTouchEnabled() const override { return false; }
    bool CanHandle(bool) const override { return true; }
    std::shared_ptr<IStrokeCapture> CapturePath() override { return capture = std::make_shared<FakeCapture>(first); }
    std::shared_ptr<IToolPage> Page() const override { return page; }
    void SetWindowCursor(int) override {}
    int WindowCursor() const override { return 0; }
    std::shared_ptr<ShownPage> page;
    PointerInput first;
    std::shared_ptr<FakeCapture> capture;
};

class EraserAnalytics final : public IEraserAnalytics
{
public:
    void TrackEraserUsed() override {}
    void TrackPartialEraserUsed() override {}
};

std::shared_ptr<PdfTronDocument> Open(const std::filesystem::path& path)
{
    auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(QString::fromStdString(path.string()),
                                                                       Shared::Services::Storage::StorageType::LocalState);
    return Kestrova::Testing::WaitFor(PdfTronDocument::Open(file, false, true));
}

TEST(InkSurfaceEndToEndTest, ADefaultPenStrokeBecomesOneInkAnnotationThatThePensEraserTakesInOneUndoStep)
{
    Diagnostics::UIThreadRegistry::Register();
    Canvas::Services::Geometry::Win2dGeometryService::Install();
    kit_test::ScratchDir scratch;
    const auto path = scratch.file("ink.pdf");
    kit_test::write_file(path, kit_test::simple_pdf(1));
    auto document = Open(path);
    ASSERT_TRUE(document);
    CanvasSettings canvasSettings;
    Context context(document);
    auto editor = std::make_shared<DataEditor>(context, false, canvasSettings);
    std::shared_ptr<IDataEditor> editorView(editor, editor.get());
    Kestrova::Testing::QuickWindow window(700, 800);
    auto page = std::make_shared<ShownPage>(document->GetPage(1), editorView, window.Window.get());

    auto surface = std::make_unique<PageInkSurface>(window.Root());
    surface->setSize(QSizeF(612, 792));
    auto settings = std::make_shared<FakeInkSettings>();
    auto transformer = std::make_shared<FakeTransformer>();
    auto dispatcher = std::make_shared<EventLoopDispatcher>();
    auto manager = std::make_unique<DocumentViewerPageInkManager>(std::make_shared<State>(), settings, transformer,
                                                                  std::make_shared<NoSnapping>(), dispatcher,
                                                                  editorView, page);
    // The default pen: a pressure pen of 2 points.
    auto record = Model::KvPdfTool::Create(
        Model::KvPdfToolType::Pen1, Types::Numerics::ProportionF(1.0f), Types::Numerics::UFloat(2.0f),
        Types::Color::ColorComponents(0xFF0030C0u), {}, Model::KvPdfTool::LineEndStyle::None,
        Model::KvPdfTool::LineEndStyle::None, Model::KvPdfTool::LinePatterns::None, Types::Color::ColorComponents(0u),
        Types::Numerics::ProportionF(1.0f), false, {}, Model::KvPdfTool::LinkAnnotationBorderStyle::Solid,
        Model::LinkBorderThickness::Thin, true, false, false, Model::PenType::Pressure);
    auto eraserFactory = [settings, transformer]() -> std::shared_ptr<IEraser> {
        return std::make_shared<EraserTool>(std::make_shared<FakeIconService>(), settings,
                                            std::make_shared<EraserAnalytics>(), transformer,
                                            [] { return std::shared_ptr<IEraser>(); });
    };
    auto pen = std::make_shared<MicrosoftInkTool>(std::make_shared<FakeIconService>(), settings, transformer,
                                                  std::make_shared<FakeAnalytics>(), record, false,
                                                  [](auto, bool) { return nullptr; }, eraserFactory);
    manager->SetInkCanvas(surface.get());
    manager->SetInkProvider(pen);
    ASSERT_TRUE(window.WaitUntil([&] { return surface->InputDeviceTypes() != KestrovaCanvas::Helpers::InkInputDeviceTypes::None; }));

    ASSERT_TRUE(surface->Press(Input(100, 400, 0.4f)));
    for (int i = 1; i <= 60; ++i)
        surface->Move({Input(100 + i * 2, 400 + 10 * std::sin(i / 6.0), 0.3f + 0.01f * i)});
    surface->Release(Input(220, 400));
    EXPECT_EQ(page->merges, 1);
    EXPECT_TRUE(manager->IsDrying());
    ASSERT_TRUE(window.WaitUntil([&] { return !manager->IsDrying(); })) << "the wet ink goes on the next frame";
    EXPECT_EQ(surface->DryingCount(), 0u);
    ASSERT_TRUE(window.WaitUntil([&] { return document->GetPage(1)->GetAnnotationCount() == 1; }));
    const auto annotations = document->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    EXPECT_EQ(annotations[0]->Type(), AnnotationType::Path);
    ASSERT_EQ(page->ignored.size(), 1u);
    EXPECT_EQ(annotations[0]->Id(), page->ignored[0]);
    const auto paths = annotations[0]->Appearance()->GetPaths();
    ASSERT_FALSE(paths.isEmpty());
    EXPECT_GT(paths[0]->Data()->Figures().size(), 0u) << "a filled, smoothed outline";
    const QImage shot = window.Window->grabWindow();
    shot.save(QString::fromStdString(::testing::TempDir() + "ink-surface-stroke.png"));

    // The eraser end runs along the stroke, from before its start to past its end.
    const auto along = [](int k) { return Input(100 + k * 2, 400 + 10 * std::sin(k / 6.0)); };
    EraserEndInput eraserInput(page, along(-6));
    ASSERT_TRUE(pen->ProcessPointerPressed(eraserInput));
    ASSERT_TRUE(eraserInput.capture);
    for (int k = -5; k <= 66; ++k)
        eraserInput.capture->Add({along(k)});
    eraserInput.capture->Release(along(66));
    ASSERT_TRUE(window.WaitUntil([&] { return document->GetPage(1)->GetAnnotationCount() == 0; }));

    editor->Undo();
    EXPECT_EQ(document->GetPage(1)->GetAnnotationCount(), 1) << "one undo step brings the stroke back";
    manager.reset();
}

} // namespace

} // namespace ink_surface_end_to_end_test
} // namespace Kestrova::Shared::Canvas::Tools::Testing
