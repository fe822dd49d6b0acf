// With page inversion on, what a tool previews over a page shows inverted
// like the page, as wet ink does: a shape being dragged, a selection's live
// copy and a rectangle-drag band, each asked for through the real viewer's
// layer factory and read from the window's pixels.
#include "KestrovaCanvas/DocumentViewerFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/ResizableBitmapLayerOnPageOverlayManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/SelectionLayerManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/VectorLayerOnPageOverlayManager.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Objects/IDocumentImage.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/Document/FakeGeometryService.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/QuickWindow.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing {
namespace night_mode_previews_test {

namespace {

namespace Pdf = Shared::Document;
using Pdf::Geometry::Elements::Path2D;
using Pdf::Geometry::Elements::Text2D;
using Types::Color::ColorComponents;
using Types::Geometry::Matrix2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

// Fills any rectangle, square or not, and sets no stroke, so the black comes from the fill alone.
std::shared_ptr<Path2D> BlackSquare(const Rectangle2D& r)
{
    auto path = std::make_shared<Path2D>();
    path->SetData(std::make_shared<PathGeometry2D>(PathFigure2D::CreateRectangle(r, true)));
    path->SetFill(ColorComponents(0, 0, 0));
    return path;
}

// The appearance of a selected shape: one black box.
class BlackBoxAppearance final : public Pdf::Elements::IDocumentAppearance
{
public:
    explicit BlackBoxAppearance(Rectangle2D bounds) : _bounds(bounds) {}
    Pdf::Objects::DocumentObjectType ObjectType() const override { return Pdf::Objects::DocumentObjectType::Appearance; }
    std::shared_ptr<Pdf::IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return _bounds; }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }
    std::shared_ptr<Pdf::Annotations::IDocumentAnnotation> Annotation() const override { return nullptr; }
    Matrix2D Matrix() const override { return {}; }
    // Has to agree with GetPaths, which returns exactly one path; likewise the image count of 0
    // goes with an empty image list.
    std::uint32_t PathCount() const override { return 1; }
    std::uint32_t ImageCount() const override { return 0; }
    bool UseHighlightMode() const override { return false; }
    // A new path on each call, so a caller that alters the result does not affect the next one.
    QList<std::shared_ptr<Path2D>> GetPaths() const override { return {BlackSquare(_bounds)}; }
    QList<std::shared_ptr<Pdf::Objects::IDocumentImage>> GetImages() const override { return {}; }
    QList<std::shared_ptr<Text2D>> GetText() const override { return {}; }
    std::shared_ptr<Pdf::Objects::IDocumentObject> GetReferenceContent() const override { return nullptr; }
    Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override { return {}; }

private:
    Rectangle2D _bounds;
};

// Puts a real viewer with a two-page fake document into a 400 x 300 window and reads results from
// the rendered pixels.
class NightModePreviewsTest : public Types::Async::Testing::AsyncTest
{
public:
    void SetUp() override
    {
        AsyncTest::SetUp();
        // Installed before the viewer is built, so that anything the viewer looks up while being
        // constructed already finds the fakes.
        Kestrova::Testing::Document::FakeCanvasServiceLocator::Install();
        Viewer = std::make_unique<DocumentViewer>();
        Viewer->SetViewModel(Services.ViewModel());
        Viewer->setSize(QSizeF(400, 300));
        // Keeps a mouse that happens to rest over the window from sending hover events into the
        // test.
        Viewer->setAcceptHoverEvents(false);
        Context = std::make_shared<FakeContextDoc>(2);
        Viewer->SetDocument(Context);
        Viewer->setParentItem(Window.Root());
        Viewer->SetTool(std::make_shared<FakeHandler>("tool"));
        // Lets the document load and the first pages render, so each test starts from a viewer at
        // rest.
        Settle();
    }
    void TearDown() override
    {
        // The viewer is destroyed before the base fixture takes down the virtual clock.
        Viewer.reset();
        AsyncTest::TearDown();
    }

    // Runs two clocks one after the other: 40 steps of 5 ms, 200 ms of virtual time, for the
    // viewer's timed passes, then 300 ms of real time for animations. Posted work is handled after
    // each step, so that a resumed flow can start its next wait before time moves on.
    void Settle()
    {
        for (int i = 0; i < 40; ++i) {
            Time->Advance(std::chrono::milliseconds(5));
            ProcessPosted();
        }
        QDeadlineTimer animations(300);
        while (!animations.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // The first page as shown, in the window.
    QRectF ShownPage() const
    {
        // Takes a page number, so 1 is the first page. Mapping through the item's transforms
        // includes the current scroll position and zoom.
        QQuickItem* container = Viewer->GetPage(1)->Container();
        return container->mapRectToScene(QRectF(QPointF(0, 0), container->size()));
    }

    // The grey level shown at the first page's centre.
    int GreyAtThePagesCentre(const QString& name)
    {
        // Gives pending scene changes a chance to be applied before the window is grabbed.
        Kestrova::Testing::QuickWindow::ProcessEvents();
        const QImage grab = Window.Window->grabWindow();
        grab.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(name + QStringLiteral(".png")));
        // Scene coordinates are logical, the grab is in device pixels: at a ratio of 2 the point
        // (200, 150) is read at (400, 300).
        const QPoint centre = (ShownPage().center() * grab.devicePixelRatio()).toPoint();
        // Grey levels run from 0 to 255; -1 stands for a page centre that lies outside the grab.
        return grab.rect().contains(centre) ? qGray(grab.pixel(centre)) : -1;
    }

    std::shared_ptr<VisualLayerSystem::IVisualLayerManagerFactoryService> Factory() const
    {
        return Viewer->ViewModel()->VisualLayerManagerFactoryService();
    }

    // Declared first and so destroyed last: the viewer, which hangs under the window's root item,
    // goes before it.
    Kestrova::Testing::QuickWindow Window{400, 300};
    ViewerServices Services;
    std::shared_ptr<FakeContextDoc> Context;
    std::unique_ptr<DocumentViewer> Viewer;
};

TEST_F(NightModePreviewsTest, APreviewOverAnInvertedPageShowsInvertedLikeThePage)
{
    // One kind of preview. Showing it returns the matching clean-up, so the loop below can treat
    // all kinds alike whatever they have to undo.
    struct Layer
    {
        // Used both in failure messages and, with its spaces turned into dashes, in the names of
        // the saved images.
        const char* name;
        // Shows a black preview over the whole first page; gives the step
        // that takes it away again.
        std::function<std::function<void()>(NightModePreviewsTest&)> show;
    };
    const Layer layers[] = {
        {"a shape being dragged",
         [](NightModePreviewsTest& t) -> std::function<void()> {
             const auto page = t.Viewer->GetPage(1);
             const auto layer = t.Factory()->CreateVectorLayerOnPageOverlay(page);
             // Page units, not pixels: this overlay is given the path and its bounds in the page's
             // own space.
             const Rectangle2D all = page->Page()->CropBounds();
             layer->Update(BlackSquare(all), all);
             layer->GetCanvasControl()->Invalidate();
             // The capture shares ownership of the layer, which keeps it alive after this function
             // returns and until the preview is taken away.
             return [layer] { layer->Finish(); };
         }},
        {"a selection's live copy",
         [](NightModePreviewsTest& t) -> std::function<void()> {
             const auto page = t.Viewer->GetPage(1);
             const Rectangle2D all = page->Page()->CropBounds();
             auto* panel = new QQuickItem(t.Viewer.get());
             // The panel is a child of the viewer, so the page's corner in the scene has to be
             // mapped into the viewer's coordinates. This puts the panel's origin on the page's
             // top left corner.
             panel->setPosition(t.Viewer->mapFromScene(t.ShownPage().topLeft()));
             const auto layer = t.Factory()->CreateSelectionLayer(panel, page, all);
             auto box = std::make_shared<Kestrova::Testing::Document::MemoryRectangle>();
             box->SetId(QStringLiteral("box"));
             box->SetFillColor(ColorComponents(0, 0, 0));
             // No outline, so only the black fill can affect the pixel that is read.
             box->SetStrokeThickness(Types::Numerics::UFloat(0.0F));
             box->SetBounds(all);
             box->SetAppearance(std::make_shared<BlackBoxAppearance>(all));
             box->Place(nullptr, 0);
             // The box is in page units but the selection's rectangle is in shown size, hence the
             // scale: at 0.5, a width of 612 becomes 306.
             const double s = page->Scale();
             layer->Update({box}, Rectangle2D(0, 0, static_cast<double>(all.Width()) * s,
                                              static_cast<double>(all.Height()) * s));
             layer->ShowAnnotations();
             // The layer finishes while its panel still exists. The panel is then deleted by hand,
             // because the viewer that owns it lives on and would leave it lying over the page for
             // the next preview.
             return [layer, panel] {
                 layer->Finish();
                 delete panel;
             };
         }},
        {"a rectangle-drag band",
         [](NightModePreviewsTest& t) -> std::function<void()> {
             // The tools' page is the one under the pointer.
             const QPointF centre = t.Viewer->mapFromScene(t.ShownPage().center());
             PointerSample press;
             press.PointerId = 1;
             press.Type = PointerType::Mouse;
             press.Position = Point2D(centre.x(), centre.y());
             // The viewer sits at the origin of the root item, so both positions have the same
             // coordinates.
             press.ScenePosition = press.Position;
             press.Buttons = Qt::LeftButton;
             t.Viewer->OnPointerPressed(press);
             const auto layer = t.Factory()->CreateResizableBitmapLayerOnPageOverlay();
             const QSizeF shown = t.ShownPage().size();
             // Sized from the page as shown, since this layer is a bitmap in screen units and not
             // a path in page units.
             layer->CreatePageOverlayResizableBitmapLayerRenderTarget(Rectangle2D(0, 0, shown.width(), shown.height()));
             // The temporary painter is destroyed at the end of this statement, so painting is
             // complete before Redraw uses the image.
             QPainter(&layer->GetCanvasRenderTarget()->Image()).fillRect(QRectF(QPointF(0, 0), shown), Qt::black);
             layer->Redraw();
             // The lambda is mutable because it turns its copy of the press into the release, with
             // the same pointer id and position but no button held. The fixture is captured by
             // pointer, since it outlives the clean-up.
             return [layer, t = &t, press]() mutable {
                 layer->Finish();
                 press.Buttons = Qt::NoButton;
                 t->Viewer->OnPointerReleased(press);
             };
         }},
    };
    // Day runs first, so the same previews are seen on a white page and then, in the same viewer,
    // on an inverted one.
    for (const bool night : {false, true}) {
        Viewer->SetInvertColor(Qt::black);
        Viewer->SetIsNightMode(night);
        Settle();
        const QString when = night ? QStringLiteral("night") : QStringLiteral("day");
        const int page = GreyAtThePagesCentre(QStringLiteral("night-previews-page-") + when);
        // Checks the page before any preview is shown: light by day, dark at night. It stops the
        // test on failure, because the comparisons below mean nothing if the page itself is wrong.
        ASSERT_EQ(page > 192, !night) << "the page itself: " << page;
        for (const auto& layer : layers) {
            SCOPED_TRACE(std::string(layer.name) + (night ? " at night" : " by day"));
            const auto hide = layer.show(*this);
            // Gives names such as night-previews-day-a-shape-being-dragged, so the images of the
            // two passes do not overwrite each other.
            const int shown = GreyAtThePagesCentre(QStringLiteral("night-previews-") + when + QStringLiteral("-") +
                                                   QString::fromLatin1(layer.name).replace(QLatin1Char(' '), QLatin1Char('-')));
            // The limits lie far apart on purpose: a grey between 64 and 192, such as a half
            // transparent preview would give, fails by day and at night.
            if (night)
                EXPECT_GT(shown, 192) << "black shows white on the black page";
            else
                EXPECT_LT(shown, 64) << "black shows black on the white page";
            hide();
            // Exact equality with the first reading: the preview has to vanish without a trace
            // before the next one is shown on the same page.
            EXPECT_EQ(GreyAtThePagesCentre(QStringLiteral("night-previews-after")), page) << "the page again";
        }
    }
}

} // namespace

} // namespace night_mode_previews_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing
