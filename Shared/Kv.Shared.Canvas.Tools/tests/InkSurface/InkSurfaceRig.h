/*
 * Builds what a pen stroke needs on its way from a window to a document, with no viewer around it.
 * ShownPage answers for the page to both the ink manager and the tools, and InkSurfaceRig joins it
 * to a surface, a data editor and the pen: the surface becomes the manager's canvas and the pen
 * supplies the manager's ink provider. Work posted to the UI or waiting for a frame runs only
 * while events are processed, so a test has to wait for results after its input. OpenKitDocument
 * comes before the rig, whose constructor already asks the document for page 1.
 */
#pragma once

// The platform-ink pen writing on the ink surface of a kit document's first
// page, shown in a real window: the page's ink manager, the surface, the
// data editor and the pen as the manager's provider. For the ink-surface
// tests and the stroke benchmarks.

#include "KitEditorContext.h"
#include "ToolFakes.h"

#include "KvTesting/Canvas/ViewerFakes.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Tools/EraserTool.h"
#include "Kv.Shared.Canvas.Tools/MicrosoftInkTool.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageInkManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/PageInkSurface.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <filesystem>
#include <memory>
#include <vector>

namespace Kestrova::Shared::Canvas::Tools::Testing {

// What is fired and forgotten goes through the window's event loop.
class EventLoopDispatcher final : public KestrovaCanvas::Testing::InlineThreadDispatcher
{
protected:
    void PostToUI(Action action) override
    {
        // Queued even when the caller is on the UI thread: PostToUI returns first and the action
        // runs on a later pass of the event loop, never inside the caller's own call.
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action), Qt::QueuedConnection);
    }
};

using KestrovaCanvas::Testing::NoSnapping;

// Fixed answers for the manager: touch does not annotate and no light-dismiss menu is present, so
// neither can change what a pen stroke does. The notifications are dropped, so no use counts can
// be read back here.
class QuietInkState final : public KestrovaCanvas::IPageInkState
{
public:
    bool UseTouchToAnnotate() const override { return false; }
    bool IsLightDismissMenuPresent() const override { return false; }
    void SetInkCanvasInUse(bool) override {}
    void IncrementInkToLineUseCount() override {}
    void AddPenInput(int) override {}
};

class EraserAnalytics final : public IEraserAnalytics
{
public:
    void TrackEraserUsed() override {}
    void TrackPartialEraserUsed() override {}
};

// The shown page: both the ink manager's and the tools' view of it.
class ShownPage final : public KestrovaCanvas::IInkManagerPage, public IToolPage
{
public:
    // The window is a plain pointer and must outlive the page; the rig sees to that by declaring
    // its window before its page.
    ShownPage(std::shared_ptr<Document::IPage> page, std::shared_ptr<IDataEditor> editor, QQuickWindow* window)
        : page(std::move(page)), editor(std::move(editor)), window(window)
    {
    }
    std::shared_ptr<Document::IPage> DocumentPage() const override { return page; }
    double Scale() const override { return 1; }
    double RotationDegrees() const override { return 0; }
    // Fixed, not asked of the document page. The rig gives its surface the same 612 by 792, so
    // with a scale of 1 page lengths and surface lengths are equal.
    Types::Geometry::Rectangle2D Bounds() const override { return Types::Geometry::Rectangle2D(0, 0, 612, 792); }
    QObject* Viewer() const override { return window; }
    std::uint32_t PageNumber() const override { return 1; }
    // Counts the merge and drops the path: there are no tiles here, so a test can tell that ink
    // was merged but not how it looks.
    void MergeInk(const QPainterPath&, QColor, double, bool, const Types::Geometry::Rectangle2D&) override { ++merges; }
    void BoundsInvalidated(const Types::Geometry::Rectangle2D&, std::function<void()> done) override
    {
        // Queued so that done runs after this call has returned, as the end of a real render
        // would. Qt drops the call if the window is destroyed first.
        QMetaObject::invokeMethod(window, std::move(done), Qt::QueuedConnection);
    }
    void InvalidateRegion(const Types::Geometry::Rectangle2D&) override {}
    // Unignoring takes nothing out, so the list is a history of the ids passed in, repeats
    // included, and not the set ignored now.
    void IgnoreAnnotation(const QString& id) override { ignored.push_back(id); }
    void UnignoreAnnotation(const QString&) override {}
    std::shared_ptr<KestrovaCanvas::Helpers::IInkShapeOverlay> CreateShapeOverlay(bool) override { return nullptr; }
    void OnNextFrame(std::function<void()> callback) override
    {
        // The lambda has to drop its own connection, but the handle exists only once connect has
        // returned, so both reach it through a shared pointer.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [connection, callback] {
            // Dropped before the callback runs, so frames swapped afterwards do not call it again.
            QObject::disconnect(*connection);
            callback();
        });
        // An idle window swaps no frames; without this request the callback could wait forever.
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

inline std::shared_ptr<Document::PdfTron::PdfTronDocument> OpenKitDocument(const std::filesystem::path& path)
{
    auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(QString::fromStdString(path.string()),
                                                                       Shared::Services::Storage::StorageType::LocalState);
    // Blocks until the open has finished, so the caller gets the document itself and can check it
    // before building a rig.
    return Kestrova::Testing::WaitFor(Document::PdfTron::PdfTronDocument::Open(file, false, true));
}

// A pen record of the given thickness, opaque, with ink to line.
inline std::shared_ptr<Model::KvPdfTool> PenRecord(float thickness, Model::PenType penType = Model::PenType::Pressure,
                                                   Model::KvPdfToolType type = Model::KvPdfToolType::Pen1)
{
    // The colour reads as alpha 255, red 0, green 48, blue 192. The viewer tests look for strong
    // blue with little red on the screen, so changing it here means changing their pixel checks
    // too.
    return Model::KvPdfTool::Create(
        type, Types::Numerics::ProportionF(1.0f), Types::Numerics::UFloat(thickness),
        Types::Color::ColorComponents(0xFF0030C0u), {}, Model::KvPdfTool::LineEndStyle::None,
        Model::KvPdfTool::LineEndStyle::None, Model::KvPdfTool::LinePatterns::None, Types::Color::ColorComponents(0u),
        Types::Numerics::ProportionF(1.0f), false, {}, Model::KvPdfTool::LinkAnnotationBorderStyle::Solid,
        Model::LinkBorderThickness::Thin, true, false, false, penType);
}

// A kit document (opened by the caller, who checks it) with its first page
// shown in a window of its own; the pen's eraser end is the eraser tool.
class InkSurfaceRig
{
public:
    // Members are initialised in the order they are declared below, whatever this list says: the
    // document before the context, both before the editor, and settings and transformer before the
    // manager and the pen that take them. A null document fails at GetPage. The view of the editor
    // shares ownership with it and points at its interface.
    InkSurfaceRig(std::shared_ptr<Document::PdfTron::PdfTronDocument> opened, std::shared_ptr<Model::KvPdfTool> record)
        : document(std::move(opened)), context(document),
          editor(std::make_shared<Canvas::Model::Data::ContextDoc::DataEditor>(context, false, canvasSettings)),
          editorView(editor, editor.get()), window(700, 800),
          page(std::make_shared<ShownPage>(document->GetPage(1), editorView, window.Window.get())),
          surface(std::make_unique<KestrovaCanvas::Helpers::PageInkSurface>(window.Root())),
          manager(std::make_unique<KestrovaCanvas::DocumentViewerPageInkManager>(
              std::make_shared<QuietInkState>(), settings, transformer, std::make_shared<NoSnapping>(),
              std::make_shared<EventLoopDispatcher>(), editorView, page)),
          pen(std::make_shared<MicrosoftInkTool>(std::make_shared<FakeIconService>(), settings, transformer,
                                                 std::make_shared<FakeAnalytics>(), std::move(record), false,
                                                 [](auto, bool) { return nullptr; }, EraserFactory()))
    {
        surface->setSize(QSizeF(612, 792));
        manager->SetInkCanvas(surface.get());
        manager->SetInkProvider(pen->InkProvider());
    }

    ToolPathBase::EraserFactory EraserFactory() const
    {
        // Called while the pen is being initialised, when settings and transformer already exist.
        // The lambda copies these two pointers and not this, so it does not depend on the rig's
        // lifetime. The eraser's own factory gives null, which ends the chain there.
        return [settings = settings, transformer = transformer]() -> std::shared_ptr<IEraser> {
            return std::make_shared<EraserTool>(std::make_shared<FakeIconService>(), settings,
                                                std::make_shared<EraserAnalytics>(), transformer,
                                                [] { return std::shared_ptr<IEraser>(); });
        };
    }

    // Whether the surface came to take the pen.
    bool TakesThePen()
    {
        return window.WaitUntil(
            [&] { return surface->InputDeviceTypes() != KestrovaCanvas::Helpers::InkInputDeviceTypes::None; });
    }
    int Annotations() const { return document->GetPage(1)->GetAnnotationCount(); }
    // The ink manager goes first: it holds the surface and the page.
    void Close()
    {
        manager.reset();
        // Runs what is already queued while the window, the page and the surface still exist.
        Kestrova::Testing::QuickWindow::ProcessEvents();
    }

    std::shared_ptr<Document::PdfTron::PdfTronDocument> document;
    CanvasSettings canvasSettings;
    Context context;
    std::shared_ptr<Canvas::Model::Data::ContextDoc::DataEditor> editor;
    std::shared_ptr<IDataEditor> editorView;
    Kestrova::Testing::QuickWindow window;
    std::shared_ptr<ShownPage> page;
    std::unique_ptr<KestrovaCanvas::Helpers::PageInkSurface> surface;
    std::shared_ptr<FakeInkSettings> settings = std::make_shared<FakeInkSettings>();
    std::shared_ptr<FakeTransformer> transformer = std::make_shared<FakeTransformer>();
    // Declared after the surface and the page, so it is destroyed before them even when Close was
    // not called; it was given the surface as a bare pointer.
    std::unique_ptr<KestrovaCanvas::DocumentViewerPageInkManager> manager;
    std::shared_ptr<MicrosoftInkTool> pen;
};

} // namespace Kestrova::Shared::Canvas::Tools::Testing
