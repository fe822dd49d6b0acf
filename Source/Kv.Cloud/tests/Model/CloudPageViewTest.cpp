/*
 * Shows a cloud document's page in a real viewer page inside a Quick window and judges the
 * painting by counting red pixels in a grab of that window. Both tests open a one-page document
 * through the fixture, start hydrating its annotations and push one rectangle. The first pushes it
 * before the viewer page is created, the second after the first render has finished. Painting
 * happens in real time, so the tests wait on conditions with a limit instead of advancing a clock.
 */
#include "Model/CloudDocumentFixture.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/Canvas/ViewerFakes.h"
#include "KvTesting/QuickWindow.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::Cloud {
namespace cloud_page_view_test {

namespace {

using namespace Kestrova::Shared::Canvas::KestrovaCanvas;
using Kestrova::Testing::QuickWindow;
using Shared::Types::Geometry::Rectangle2D;

class CloudPageViewTest : public Testing::CloudDocumentFixture
{
protected:
    void SetUp() override
    {
        // Runs first, so that the settings below have the last word over what the fixture sets up.
        CloudDocumentFixture::SetUp();
        // The viewer renders on real time.
        Shared::Types::Async::TimeSource::SetCurrent(nullptr);
        // Called on the thread that also runs the test body, where the window is created and the
        // viewer page is driven.
        Shared::Diagnostics::UIThreadRegistry::Register();
    }

    // Pixels of the image that are clearly red.
    static int RedPixels(const QImage& image)
    {
        int count = 0;
        // Converted so that the channels are read without premultiplied alpha, whatever format the
        // grab has. A null image has no width or height and counts 0.
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                const QRgb p = pixels.pixel(x, y);
                // Pure red (255, 0, 0) counts. White (255, 255, 255) fails on green and blue, and
                // so does a half-blended edge such as (255, 128, 128).
                if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80)
                    ++count;
            }
        return count;
    }
};

} // namespace

TEST_F(CloudPageViewTest, TheViewerShowsACloudPageWithItsCloudAnnotations)
{
    Open(Record({1}), Pdf(1, Rectangle2D(0, 0, 300, 300)));
    const auto page = PageAt(0);
    auto hydrating = page->HydrateAnnotations();
    Settle();
    PushAnnotations("p1", {Rectangle("a")});
    // Checked before a viewer exists, so a later failure lies in the painting and not in the
    // record's arrival.
    ASSERT_EQ(page->GetAnnotationCount(), 1);

    QuickWindow window{300, 300};
    auto viewerPage = DocumentViewerPage::Create(std::make_shared<Shared::Canvas::KestrovaCanvas::Testing::InlineThreadDispatcher>(),
                                                 std::make_shared<Shared::Canvas::KestrovaCanvas::Testing::FakeInkCanvasProvider>(),
                                                 nullptr, page, 1.0, 1.0, 80);
    viewerPage->Container()->setParentItem(window.Root());
    viewerPage->UpdatePosition(0, 0, Shared::Types::Numerics::Angle());
    viewerPage->UpdateContainer();
    const Rectangle2D everything(-1e6, -1e6, 1e6, 1e6);
    viewerPage->UpdateView(everything, everything, everything, 1.0, true);
    bool done = false;
    // The task and the flag are parameters, not captures: the closure is gone after this
    // statement, while the coroutine may still be suspended. If the awaited render throws, the
    // flag stays false and the wait below fails.
    auto rendering = [](auto task, bool& flag) -> Shared::Types::Async::SharedTask<> {
        co_await task;
        flag = true;
    }(viewerPage->Render(everything, true), done);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return done; }, 20000));

    QImage grab;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            // Kept outside the lambda, so the picture saved below is the very one that passed the
            // count.
            grab = window.Window->grabWindow();
            return RedPixels(grab) > 100;
        },
        20000))
        << "the cloud rectangle is painted over the page";

    QTemporaryDir folder;
    const QString shot = folder.filePath(QStringLiteral("cloud-page-view.png"));
    ASSERT_TRUE(grab.save(shot));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(shot, QStringLiteral(KV_TEST_ARTIFACTS), QStringLiteral("cloud-page-view.png")));
    // Ends the viewer page while the window that its container was parented to still exists.
    viewerPage->Dispose();
}

// A collaborator's record that arrives while the page is shown was held on
// the page but not painted until something else asked for a render.
TEST_F(CloudPageViewTest, ARecordArrivingWhileThePageIsShownIsPaintedWithoutAnotherRender)
{
    Open(Record({1}), Pdf(1, Rectangle2D(0, 0, 300, 300)));
    const auto page = PageAt(0);
    auto hydrating = page->HydrateAnnotations();
    Settle();

    QuickWindow window{300, 300};
    auto viewerPage = DocumentViewerPage::Create(std::make_shared<Shared::Canvas::KestrovaCanvas::Testing::InlineThreadDispatcher>(),
                                                 std::make_shared<Shared::Canvas::KestrovaCanvas::Testing::FakeInkCanvasProvider>(),
                                                 nullptr, page, 1.0, 1.0, 80);
    viewerPage->Container()->setParentItem(window.Root());
    viewerPage->UpdatePosition(0, 0, Shared::Types::Numerics::Angle());
    viewerPage->UpdateContainer();
    const Rectangle2D everything(-1e6, -1e6, 1e6, 1e6);
    viewerPage->UpdateView(everything, everything, everything, 1.0, true);
    bool done = false;
    auto rendering = [](auto task, bool& flag) -> Shared::Types::Async::SharedTask<> {
        co_await task;
        flag = true;
    }(viewerPage->Render(everything, true), done);
    // The first render has to be over before the push. Otherwise it could still pick the rectangle
    // up, and the test would pass without a repaint.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return done; }, 20000));
    // No red yet, so the red counted after the push comes from the rectangle.
    ASSERT_EQ(RedPixels(window.Window->grabWindow()), 0);

    PushAnnotations("p1", {Rectangle("a")});
    ASSERT_EQ(page->GetAnnotationCount(), 1);
    // Each try just grabs the window again. Nothing here calls Render or UpdateView after the
    // push, so the repaint has to start from the arrival itself.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return RedPixels(window.Window->grabWindow()) > 100; }, 10000))
        << "the arriving rectangle is painted over the shown page";
    viewerPage->Dispose();
}

} // namespace cloud_page_view_test
} // namespace Kestrova::Cloud
