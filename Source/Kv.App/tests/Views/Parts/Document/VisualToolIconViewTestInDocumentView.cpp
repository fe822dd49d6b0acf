// The three overlays of the document view over a real PDF with a note, in
// an offscreen window: the rectangle tool's icon follows the pointer over
// the page and hides off it, the note's tooltip shows over the note.
#include "Services/FileRoadFixture.h"

#include "Services/DocumentViewer/ViewerWindowServices.h"
#include "Views/Parts/Document/DocumentViewFakes.h"
#include "Views/Parts/Document/ViewedDocuments.h"

#include "Controls/DocumentViewer/Views/PointerOverlayFakes.h"

#include "Kv.App/Controls/DocumentViewer/Views/NoteAnnotationToolTipView.h"
#include "Kv.App/Controls/DocumentViewer/Views/NoteAnnotationToolTipViewModel.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualDebuggingToolView.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualDebuggingToolViewModel.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualToolIconView.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualToolIconViewModel.h"
#include "Kv.App/Controls/Toolbar/ToolIcon.h"
#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Views/Parts/Document/ContextDocViewedDocument.h"
#include "Kv.App/Views/Parts/Document/DocumentView.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/Services/VisualDebugging/VisualDebuggingToolService.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/ICanvasPointerState.h"

#include "KvTesting/QuickWindow.h"

#include <QImage>
#include <QPainter>
#include <QQuickItem>

namespace Kestrova::Views::Parts::Document::Testing {
namespace visual_tool_icon_view_test_in_document_view {

namespace {

using namespace Kestrova::Services::FileRoad;
using Kestrova::Controls::DocViewer::Layers::NoteAnnotationToolTipView;
using Kestrova::Controls::DocViewer::Layers::NoteAnnotationToolTipViewModel;
using Kestrova::Controls::DocViewer::Layers::VisualDebuggingToolView;
using Kestrova::Controls::DocViewer::Layers::VisualDebuggingToolViewModel;
using Kestrova::Controls::DocViewer::Layers::VisualToolIconView;
using Kestrova::Controls::DocViewer::Layers::VisualToolIconViewModel;
using Kestrova::Controls::DocViewer::Layers::Testing::ContentFacade;
using Kestrova::Controls::DocViewer::Layers::Testing::MakeOverlayTool;
using Kestrova::Controls::DocViewer::Layers::Testing::MovePointer;
using Kestrova::Controls::DocViewer::Layers::Testing::OverlayArtifactPath;
using Kestrova::Testing::QuickWindow;
using Shared::Canvas::KestrovaCanvas::DocumentViewer;
using Shared::Canvas::Services::VisualDebugging::IVisualDebuggingToolService;
using Shared::Canvas::Services::VisualDebugging::VisualDebuggingToolService;
using Shared::Canvas::KestrovaCanvas::DocumentViewerViewModel;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Services::DependencyInjection::Container;
using Shared::Services::DependencyInjection::ContainerScope;
using Shared::Services::DependencyInjection::Scope;
using Shared::Types::Color::ColorComponents;

// One letter page with a line of text and a note near its top left.
std::string PageWithNotePdf()
{
    // Objects are numbered by position from 1, so the page is 4, its text 5 and the note 6; moving
    // an entry breaks the references. The text starts at x 72 on a baseline at y 700, and the note
    // covers x 90 to 130 and y 600 to 640. The test aims its pointer by these numbers.
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
        "/Contents 5 0 R /Annots [6 0 R] >>",
        kit_test::stream_object("", "BT /F1 28 Tf 72 700 Td (Quarterly report) Tj ET"),
        "<< /Type /Annot /Subtype /Text /Rect [90 600 130 640] /Contents (Check the totals) /T (Ada Brook) "
        "/M (D:20210305143000+01'00') /Name /Comment /C [1 0.8 0] >>",
    });
}

// A tool in the middle of an input: it takes every pointer move.
class MoveTakingTool final : public Shared::Canvas::KestrovaCanvas::IDocumentInputHandler
{
public:
    using Input = Shared::Canvas::KestrovaCanvas::DocumentInputPtr;
    double Scale() const override { return 1; }
    void SetScale(double) override {}
    bool ProcessPointerPressed(const Input&) override { return false; }
    bool ProcessPointerReleased(const Input&) override { return false; }
    bool ProcessPointerEntered(const Input&) override { return false; }
    bool ProcessPointerExited(const Input&) override { return false; }
    bool ProcessPointerCanceled(const Input&) override { return false; }
    bool ProcessPointerCaptureLost(const Input&) override { return false; }
    // Returning true marks the move as handled, which is what keeps it from the note handler; the
    // count proves that the moves came here.
    bool ProcessPointerMoved(const Input&) override
    {
        ++Moves;
        return true;
    }
    bool ProcessTap(const Input&) override { return false; }
    bool ProcessDoubleTap(const Input&) override { return false; }
    void Cancel() override {}
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::Helpers::IInkProvider> InkProvider() const override
    {
        return nullptr;
    }
    int Moves = 0;
};

// Dark pixels within radius of a window point: rendered page content.
int DarkPixelsNear(const QImage& image, QPointF centre, int radius)
{
    int dark = 0;
    // Both ends are clamped to the image, because reading a pixel outside it is not valid.
    for (int y = std::max(0, int(centre.y()) - radius); y < std::min(image.height(), int(centre.y()) + radius); ++y)
        for (int x = std::max(0, int(centre.x())); x < std::min(image.width(), int(centre.x()) + 2 * radius); ++x)
            if (qGray(image.pixel(x, y)) < 80)
                ++dark;
    return dark;
}

// Holds one window with one document view. SetUp makes the view without a document, Show opens the
// note PDF and connects it, and TearDown takes the parts down again, view first.
class VisualToolIconViewTestInDocumentView : public FileRoadFixture
{
protected:
    void SetUp() override
    {
        FileRoadFixture::SetUp();
        Shared::Diagnostics::UIThreadRegistry::Register();
        window = std::make_unique<QuickWindow>(600, 800);
        Kestrova::Services::DocumentViewer::Testing::RegisterViewerWindow(*container, settings);
        container->RegisterInstance<Kestrova::Services::WindowManagement::IApplicationWindowFacade>(
            std::make_shared<ContentFacade>(window->Root()));
        // The developer read-out with its values, as the diagnostics would
        // switch it on.
        container->Register<IVisualDebuggingToolService, VisualDebuggingToolService>(
            Shared::Services::DependencyInjection::Lifetime::Scoped(ContainerScope::Window));
        // Opened after the registrations above. SetUp, Show and the test all resolve from this one
        // scope, so window-scoped services are the same objects for all of them.
        scope = container->OpenScope(ContainerScope::Window);
        display = scope->Resolve<AppData::UI::DocumentHostDisplay>();
        view = std::make_unique<DocumentView>(window->Engine);
        // The visual parent places the item in the window but does not own it, so the view has its
        // own lifetime to end.
        view->Root()->setParentItem(window->Root());
        view->Root()->setSize(QSizeF(600, 800));
        view->SetViewerViewModel(scope->Resolve<DocumentViewerViewModel>());
    }

    void TearDown() override
    {
        // The view goes first: it was built on the window's engine and shows the view model that
        // is disposed next.
        view.reset();
        if (viewModel)
            viewModel->Dispose();
        window.reset();
        // Lets events queued by the teardown run before the scope is disposed.
        QuickWindow::ProcessEvents();
        scope->Dispose();
        FileRoadFixture::TearDown();
    }

    // Connects document, host, display and view model in the order they depend on each other. It
    // has to run before a test reads viewModel, which is null until then.
    std::shared_ptr<DocumentViewModel> Show()
    {
        host = std::make_shared<ViewedHost>(Open(QStringLiteral("noted"), false, false, PageWithNotePdf())->Doc());
        display->SetDocumentHost(host);
        DocumentViewModelServices s;
        s.Document = std::make_shared<ContextDocViewedDocument>(
            host->Doc(), std::make_shared<Kestrova::Services::AppLaunch::NullServices::DocumentsController>());
        s.AppDelegate = std::make_shared<RecordingDelegate>();
        s.UIThread = std::make_shared<Kestrova::Services::InlineUIThreadService>();
        s.Display = display;
        s.ViewSettings = std::make_shared<FakeViewSettingsStore>();
        s.CanvasModelUI = scope->Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>();
        s.PointerState = scope->Resolve<Shared::Canvas::Model::UI::Pointer::ICanvasPointerState>();
        s.VisualToolIconViewModel = scope->Resolve<VisualToolIconViewModel>();
        s.VisualDebuggingToolViewModel = scope->Resolve<VisualDebuggingToolViewModel>();
        s.NoteAnnotationToolTipViewModel = scope->Resolve<NoteAnnotationToolTipViewModel>();
        viewModel = DocumentViewModel::Create(std::move(s));
        // Waits for the initialisation to end, so that the view is given a model that has finished
        // loading.
        WaitFor(viewModel->Initialize());
        view->SetViewModel(viewModel);
        return viewModel;
    }

    template <typename T>
    T* Layer(const char* name) const
    {
        // Searches the whole tree below the root by object name and type and gives null when
        // either does not match, so callers check the result first.
        return view->Root()->findChild<T*>(QString::fromLatin1(name));
    }

    // The window point of a point of the first page (PDF units, y up).
    QPointF OnPage(double x, double y) const
    {
        // Goes from page to viewer and from viewer to scene. The result fits only the viewer's
        // current state, so it must be asked for after the layout exists and again when the view
        // has changed.
        auto* viewer = view->Viewer();
        const auto point = viewer->TransformPagePointToDocViewPoint(Shared::Types::Geometry::Point2D(x, y), 1);
        return viewer->mapToScene(QPointF(point.X(), point.Y()));
    }

    void Move(QPointF scenePoint)
    {
        MovePointer(window->Window.get(), scenePoint);
        // Runs the handlers for the move before returning, so a caller can check the effect at
        // once or go on polling.
        QuickWindow::ProcessEvents();
    }

    std::shared_ptr<Container> container = Container::Create();
    std::shared_ptr<Scope> scope;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> display;
    std::unique_ptr<QuickWindow> window;
    // Declared after the window, so that it is destroyed first even when TearDown has not reset
    // it.
    std::unique_ptr<DocumentView> view;
    std::shared_ptr<DocumentViewModel> viewModel;
    std::shared_ptr<ViewedHost> host;
};

TEST_F(VisualToolIconViewTestInDocumentView, ToolIconFollowsThePointerOverThePageAndTheNoteShowsItsTooltip)
{
    Show();
    ASSERT_NE(view->Viewer(), nullptr);
    // Mapping page points needs the layout, which may appear some time after the view model is
    // set.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return view->Viewer()->Layout() != nullptr; }, 10000));
    auto* icon = Layer<VisualToolIconView>("VisualToolIconView");
    auto* toolTip = Layer<NoteAnnotationToolTipView>("NoteAnnotationToolTipView");
    auto* debugging = Layer<VisualDebuggingToolView>("VisualDebuggingToolView");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(toolTip, nullptr);
    ASSERT_NE(debugging, nullptr);
    // Each layer must hold the very view model that Show passed in, as later checks read state
    // from one and visibility from the other.
    EXPECT_EQ(icon->ViewModel(), viewModel->VisualToolIconViewModel());
    EXPECT_EQ(toolTip->ViewModel(), viewModel->NoteAnnotationToolTipViewModel());
    EXPECT_EQ(debugging->ViewModel(), viewModel->VisualDebuggingToolViewModel());
    EXPECT_FALSE(debugging->isVisible()) << "the read-out is for developers only";
    viewModel->SetIsVisibleVisualDebuggingTool(true);
    EXPECT_TRUE(debugging->isVisible());

    // The rectangle tool, waiting for input, with the icon setting on.
    auto canvas = scope->Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>();
    canvas->SetIsShowToolIcon(true);
    canvas->SetCurrentTool(MakeOverlayTool(KvPdfToolType::ShapeRectangle, ColorComponents(0xFFD0021Bu),
                                           ColorComponents(0x66F5A623u)));
    scope->Resolve<Kestrova::Services::VisualToolIconService>()->Set(Kestrova::Services::VisualToolIconState::WaitingForInput);
    QuickWindow::ProcessEvents();
    ASSERT_NE(icon->Tracker(), nullptr) << "the setting is on";

    // Clear of both the text line and the note, so of the two pointer overlays only the tool icon
    // should react here.
    const QPointF overText = OnPage(300, 500);
    Move(overText);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return icon->IconTracker()->isVisible(); }, 3000))
        << "the icon shows over the page";
    EXPECT_EQ(icon->IconTracker()->Tool(), KvPdfToolType::ShapeRectangle);
    // The icon sits 14 to the right of and 14 below the pointer, measured in the layer's own
    // coordinates: a pointer at (100, 200) in the layer gives a translation of (114, 214).
    const QPointF inLayer = icon->mapFromScene(overText);
    EXPECT_EQ(icon->Transform()->TranslateX(), inLayer.x() + 14);
    EXPECT_EQ(icon->Transform()->TranslateY(), inLayer.y() + 14);
    EXPECT_TRUE(icon->IconTracker()->IsTemplateApplied()) << "the icon draws its artwork";
    // The read-out gives the pointer in its own layer's coordinates, so the expected text is built
    // from a mapped point and not from the window's.
    EXPECT_EQ(viewModel->VisualDebuggingToolViewModel()->DocViewerCoordinate(),
              VisualDebuggingToolService::ToText(debugging->mapFromScene(overText)));
    // The page's text has rendered around the pointer.
    QImage withIcon;
    // Grabs a new picture on each try, since the text may appear some time after the layout. The
    // last grab stays in withIcon for the sheet below.
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] {
            withIcon = window->Window->grabWindow();
            return DarkPixelsNear(withIcon, OnPage(72, 710), 200) > 100;
        },
        10000))
        << "the page renders";

    // Off the pages the service hides it.
    Move(QPointF(3, 3));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !icon->IconTracker()->isVisible(); }, 3000))
        << "the icon hides off the visible area";

    // Over the note: its tooltip, once the page's index is built.
    const QPointF overNote = OnPage(110, 620);
    // Moves the pointer one unit aside and back on each try: a pointer at rest sends no new move,
    // and a move made before the index is ready finds no note. Waiting for full opacity keeps a
    // half-faded tooltip out of the picture.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            Move(overNote + QPointF(1, 0));
            Move(overNote);
            return toolTip->isVisible() && toolTip->opacity() == 1.0;
        },
        10000))
        << "the note's tooltip shows";
    // Both texts come from the note's own entries in the PDF, /T for the author and /Contents for
    // the body.
    EXPECT_EQ(viewModel->NoteAnnotationToolTipViewModel()->Author(), QStringLiteral("Ada Brook"));
    EXPECT_EQ(viewModel->NoteAnnotationToolTipViewModel()->NoteContents(), QStringLiteral("Check the totals"));
    EXPECT_TRUE(icon->IconTracker()->isVisible()) << "the icon is back over the page";

    // For a person: the icon over the page's text on the left, the note's
    // tooltip on the right, with the debugging read-out on in both.
    const QImage withToolTip = window->Window->grabWindow();
    QImage sheet(withIcon.width() + withToolTip.width() + 8, std::max(withIcon.height(), withToolTip.height()),
                 QImage::Format_RGB32);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    {
        // The block ends the painter before the sheet is saved, so the drawing is complete when
        // the file is written.
        QPainter painter(&sheet);
        painter.drawImage(0, 0, withIcon);
        painter.drawImage(withIcon.width() + 8, 0, withToolTip);
    }
    EXPECT_TRUE(sheet.save(OverlayArtifactPath(QStringLiteral("pointer-overlays.png"))));

    // A tool that takes the moves (drawing, say) keeps them from the note
    // handler: the tooltip keeps its state.
    auto drawing = std::make_shared<MoveTakingTool>();
    view->Viewer()->SetTool(drawing);
    // Both points lie off the note, so the tooltip would go if these moves reached its handler.
    Move(OnPage(300, 400));
    Move(OnPage(310, 400));
    EXPECT_GT(drawing->Moves, 0);
    EXPECT_TRUE(toolTip->isVisible());
    // Takes the tool away so that moves reach the note handler again; the check below needs that.
    view->Viewer()->SetTool(nullptr);

    // Away from the note it goes.
    Move(OnPage(300, 410));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !toolTip->isVisible(); }, 3000));
}

} // namespace

} // namespace visual_tool_icon_view_test_in_document_view
} // namespace Kestrova::Views::Parts::Document::Testing
