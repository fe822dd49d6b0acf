/*
 * Checks that ink surfaces are lent, taken back and lent again, first on the pool alone and then
 * through viewer pages that borrow from it. A page holds a surface while it is in view and has an
 * ink provider, and gives it back when it leaves the view or is disposed. The pages share one
 * pool, so a surface one page has drawn on can turn up on another; it must arrive there without
 * strokes, input settings or a parent.
 */
#include "Kv.App/Controls/DocumentViewer/DocumentViewerInkCanvasProvider.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/PageInkSurface.h"

#include "KvTesting/Canvas/ViewerFakes.h"
#include "KvTesting/QuickWindow.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include <QDir>

#include <gtest/gtest.h>

namespace Kestrova::Controls::Testing {
namespace document_viewer_ink_canvas_provider_test {

namespace {

namespace Viewer = Shared::Canvas::KestrovaCanvas;
using Viewer::DocumentViewerPage;
using Viewer::Helpers::InkInputDeviceTypes;
using Viewer::Helpers::PageInkSurface;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;
using Shared::Types::Numerics::Angle;

TEST(DocumentViewerInkCanvasProviderTest, LendsNewSurfacesThenTheReturnedOnesInReturnOrder)
{
    DocumentViewerInkCanvasProvider pool;
    QQuickItem* a = pool.GetInkCanvas();
    QQuickItem* b = pool.GetInkCanvas();
    QQuickItem* c = pool.GetInkCanvas();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(dynamic_cast<PageInkSurface*>(a), nullptr);
    // With one surface free, the pool must lend that one and not make a fourth.
    pool.ReturnInkCanvas(b);
    EXPECT_EQ(pool.GetInkCanvas(), b);
    // The order c, a, b differs from the order of creation, so the checks below show that the
    // surface returned first is lent first.
    for (QQuickItem* item : {c, a, b})
        pool.ReturnInkCanvas(item);
    // Twice, or one the pool never made: ignored.
    pool.ReturnInkCanvas(a);
    // Lives on the stack, so a pool that took it in could later lend or delete an item it does not
    // own. The count of 3 covers this and the second return of a.
    QQuickItem stranger;
    pool.ReturnInkCanvas(&stranger);
    EXPECT_EQ(pool.FreeCount(), 3u);
    EXPECT_EQ(pool.GetInkCanvas(), c);
    EXPECT_EQ(pool.GetInkCanvas(), a);
    EXPECT_EQ(pool.GetInkCanvas(), b);
    EXPECT_EQ(pool.FreeCount(), 0u);
}

// Pages of a viewer in a real window borrow their surfaces from the pool;
// a surface that one page drew on comes to the next page empty.
class PagesBorrowTest : public ::testing::Test
{
protected:
    PagesBorrowTest() { Shared::Diagnostics::UIThreadRegistry::Register(); }

    // Places a page at x in the window and leaves it without an ink surface. The fake document is
    // also kept in the fixture, so it lives as long as the fixture does.
    std::shared_ptr<DocumentViewerPage> Make(double x)
    {
        auto document = std::make_shared<Viewer::Testing::FakePage>(Rectangle2D(0, 0, 200, 260));
        _documents.push_back(document);
        auto page = DocumentViewerPage::Create(dispatcher, pool, host, document, 0.25, 1.0, 400);
        page->Container()->setParentItem(window.Root());
        page->UpdatePosition(x, 0, Angle());
        page->UpdateContainer();
        return page;
    }
    static void Show(DocumentViewerPage& page, bool visible)
    {
        // Visibility is decided by the areas passed in: one huge rectangle covers the pages
        // wherever the test puts them, and a one-unit square millions of units away touches none
        // of them.
        const Rectangle2D everything(-1e6, -1e6, 1e6, 1e6);
        const Rectangle2D off(5e6, 5e6, 5e6 + 1, 5e6 + 1);
        page.UpdateView(visible ? everything : off, visible ? everything : off, visible ? everything : off, 1.0,
                        false);
    }

    Kestrova::Testing::QuickWindow window{500, 300};
    std::shared_ptr<Viewer::Testing::InlineThreadDispatcher> dispatcher =
        std::make_shared<Viewer::Testing::InlineThreadDispatcher>();
    std::shared_ptr<DocumentViewerInkCanvasProvider> pool = std::make_shared<DocumentViewerInkCanvasProvider>();
    std::shared_ptr<Viewer::Testing::FakeHost> host = std::make_shared<Viewer::Testing::FakeHost>();

private:
    std::vector<std::shared_ptr<Viewer::Testing::FakePage>> _documents;
};

TEST_F(PagesBorrowTest, EachShownPageGetsItsOwnSurfaceAndAReturnedOneComesBackCleared)
{
    const auto first = Make(0);
    const auto second = Make(220);
    const auto inkTool = std::make_shared<Viewer::Testing::FakeInkProvider>();
    for (const auto& page : {first, second}) {
        Show(*page, true);
        page->SetInkProvider(inkTool);
    }
    auto* one = dynamic_cast<PageInkSurface*>(first->InkCanvas());
    auto* two = dynamic_cast<PageInkSurface*>(second->InkCanvas());
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(one, two);
    EXPECT_EQ(one->parentItem(), first->Content());

    // A pen stroke on the first page's surface.
    one->SetInputDeviceTypes(InkInputDeviceTypes::Pen);
    using Shared::Canvas::Model::UI::Pointer::PointerInput;
    using Shared::Canvas::Model::UI::Pointer::PointerType;
    const auto at = [](double x, double y) {
        return PointerInput(7, PointerType::Pen, Point2D(x, y), Shared::Types::Numerics::ProportionF(0.5f));
    };
    ASSERT_TRUE(one->Press(at(20, 20)));
    one->Move({at(60, 80), at(120, 90)});
    one->Release(at(150, 100));
    // Makes the later zero mean something: the surface did hold a stroke before it went back.
    ASSERT_EQ(one->CollectedCount(), 1u);
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return true; }));
    window.Window->grabWindow().save(QDir(QString::fromStdString(::testing::TempDir()))
                                         .filePath(QStringLiteral("ink-surface-pool.png")));

    // Off screen: the surface goes back to the pool, cleared.
    Show(*first, false);
    // The page forgets its surface, but the test may go on reading it through one, since the pool
    // holds on to what is returned.
    EXPECT_EQ(first->InkCanvas(), nullptr);
    EXPECT_EQ(pool->FreeCount(), 1u);
    EXPECT_EQ(one->CollectedCount(), 0u);
    EXPECT_EQ(one->DryingCount(), 0u);
    EXPECT_EQ(one->InputDeviceTypes(), InkInputDeviceTypes::None);
    EXPECT_EQ(one->parentItem(), nullptr);

    // The next page to need one gets that very surface, empty.
    const auto third = Make(440);
    Show(*third, true);
    third->SetInkProvider(inkTool);
    // The second page still has its own surface, so the free one is the surface just cleared, and
    // the pool lends it instead of making a new one.
    EXPECT_EQ(third->InkCanvas(), one);
    EXPECT_EQ(one->parentItem(), third->Content());
    EXPECT_EQ(one->CollectedCount(), 0u);
    EXPECT_FALSE(one->IsStrokeActive());

    // A page that dies gives its surface back too.
    second->Dispose();
    // The third page still holds the first surface, so the one free surface is the second page's.
    EXPECT_EQ(pool->FreeCount(), 1u);
    third->Dispose();
    first->Dispose();
}

} // namespace

} // namespace document_viewer_ink_canvas_provider_test
} // namespace Kestrova::Controls::Testing
