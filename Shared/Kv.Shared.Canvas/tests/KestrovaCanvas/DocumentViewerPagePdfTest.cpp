/*
 * Renders a generated PDF through the page viewer in a window and compares the resulting pixels
 * with a plain rasterisation of the same page. The fixture opens the document in SetUp; Show
 * builds a viewer page, waits for its render and leaves the tiles on screen, while WholePage asks
 * the same IPage for one image over its crop bounds. MaxDifference then judges the two. Show has
 * to finish before the window is grabbed or the segment list is read, and a viewer page is
 * disposed before the next Show replaces the holder.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"

#include "KvTesting/Canvas/ViewerFakes.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

namespace document_viewer_page_pdf_test {

namespace {

using namespace Kestrova::Shared::Canvas::KestrovaCanvas;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing;
using Kestrova::Shared::Document::IPage;
using Kestrova::Shared::Document::PdfTron::PdfTronDocument;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::Angle;
using Kestrova::Testing::QuickWindow;

// The largest difference of one channel between two images of one size.
int MaxDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    // 256 lies above the largest possible channel difference of 255, so images of different sizes
    // fail the tolerances of 1 and 2 used below. Alpha takes no part in the comparison.
    if (x.size() != y.size())
        return 256;
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

class DocumentViewerPageTestOnPdf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
        const auto path = scratch.file("marked.pdf");
        kit_test::write_file(path, kit_test::marked_pdf());
        auto file = std::make_shared<Kestrova::Shared::Services::Storage::FileWrapper>(
            QString::fromStdString(path.string()), Kestrova::Shared::Services::Storage::StorageType::LocalState);
        document = Kestrova::Testing::WaitFor(PdfTronDocument::Open(file, true, true));
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use document
        // and page without checking them again.
        ASSERT_NE(document, nullptr);
        page = document->GetPage(1);
        ASSERT_NE(page, nullptr);
    }

    QImage WholePage(double scale)
    {
        const auto content =
            Kestrova::Testing::WaitFor(page->Rasterize(page->CropBounds(), scale, true, false, std::stop_token()));
        EXPECT_NE(content, nullptr);
        if (!content)
            return {};
        // As a tile shows it: on white.
        QImage image = DocumentViewerPageSegment::ToImage(*content, 8192);
        QPainter painter(&image);
        // DestinationOver paints beneath what is already there: opaque pixels stay, and
        // transparent or half covered ones get white behind them.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        painter.fillRect(image.rect(), Qt::white);
        return image;
    }

    // The page's tiles at scale, shown 1:1 in the window.
    std::shared_ptr<DocumentViewerPage> Show(double scale, double minScale)
    {
        holder = std::make_unique<QQuickItem>();
        holder->setParentItem(window.Root());
        holder->setTransformOrigin(QQuickItem::TopLeft);
        // A tile shrinks its canvas by 1 / scale to show it in page units. The holder enlarges by
        // the same factor, which leaves one bitmap pixel per window pixel and makes an exact
        // comparison possible.
        holder->setScale(scale);
        auto viewerPage = DocumentViewerPage::Create(std::make_shared<InlineThreadDispatcher>(),
                                                     std::make_shared<FakeInkCanvasProvider>(), nullptr, page,
                                                     minScale, 1.0, 80);
        viewerPage->Container()->setParentItem(holder.get());
        viewerPage->UpdatePosition(0, 0, Angle());
        viewerPage->UpdateContainer();
        // Far larger than the page on every side, so no tile is left out for being outside the
        // view.
        const Rectangle2D everything(-1e6, -1e6, 1e6, 1e6);
        viewerPage->UpdateView(everything, everything, everything, scale, true);
        bool done = false;
        // The lambda captures nothing because it is a temporary that dies with this statement,
        // while its coroutine may still be suspended. Parameters are kept in the coroutine's own
        // frame.
        [](auto task, bool& flag) -> Kestrova::Shared::Types::Async::SharedTask<> {
            co_await task;
            flag = true;
        }(viewerPage->Render(everything, true), done);
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return done; }, 20000));
        return viewerPage;
    }

    // Members are destroyed from the last to the first: the page and the document go before the
    // holder and the window, and the scratch directory with the PDF goes last.
    kit_test::ScratchDir scratch;
    QuickWindow window{450, 250};
    std::unique_ptr<QQuickItem> holder;
    std::shared_ptr<PdfTronDocument> document;
    std::shared_ptr<IPage> page;
};

TEST_F(DocumentViewerPageTestOnPdf, TilesMatchAWholePageRenderAtScalesOneAndTwo)
{
    for (const double scale : {1.0, 2.0}) {
        const auto viewerPage = Show(scale, 0.5);
        // With more than four tiles the grab contains seams, so the comparison also covers the
        // places where neighbouring tiles overlap.
        ASSERT_GT(viewerPage->SegmentCache()->Segments().size(), 4u) << scale;
        const QImage whole = WholePage(scale);
        ASSERT_FALSE(whole.isNull());
        const QImage grab = window.Window->grabWindow().copy(0, 0, whole.width(), whole.height());
        grab.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("pdf-tiles-%1.png").arg(scale)));
        EXPECT_LE(MaxDifference(grab, whole), 1) << scale;
        viewerPage->Dispose();
    }
}

TEST_F(DocumentViewerPageTestOnPdf, TheComposedBackgroundIsADownscaledRender)
{
    const auto viewerPage = Show(2.0, 1.0);
    const auto& segments = viewerPage->SegmentCache()->Segments();
    ASSERT_FALSE(segments.empty());
    ASSERT_TRUE(segments[0]->IsBackground());
    const QImage background = segments[0]->Bitmap();
    // Scaled to the background's own size, since MaxDifference rejects unequal sizes. Smooth
    // scaling rounds the averaged pixels, hence a tolerance of 2 here.
    const QImage expected = WholePage(2.0).scaled(background.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    background.save(QDir(QString::fromStdString(::testing::TempDir())).filePath("pdf-background.png"));
    EXPECT_LE(MaxDifference(background, expected), 2);
    viewerPage->Dispose();
}

} // namespace

} // namespace document_viewer_page_pdf_test
