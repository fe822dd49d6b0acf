/*
 * Checks a view that draws alignment lines over a page by reading the result back from its visual
 * children. The fixture puts the view on a page item scaled to half size. Each test hands over
 * lines together with a scale, lets pending events run and then looks up the children named
 * AlignmentLine.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeGuidesView.h"

#include "KvTesting/QuickWindow.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace shape_guides_view_test {

namespace {

using Kestrova::Controls::ShapeGuidesView;
using Kestrova::Shared::Canvas::Services::Snapping::SnapLine;
using Kestrova::Testing::QuickWindow;

QList<QQuickItem*> Named(const ShapeGuidesView& view, const QString& name)
{
    QList<QQuickItem*> found;
    // A repeater's items are its parent's visual children.
    for (auto* item : view.Face()->childItems())
        if (item->objectName() == name)
            found.append(item);
    return found;
}

class ShapeGuidesViewTest : public ::testing::Test
{
protected:
    ShapeGuidesViewTest()
    {
        // The layer's overlay: the page in page units at scale 0.5.
        page = new QQuickItem(window.Root());
        page->setSize({612, 792});
        page->setTransformOrigin(QQuickItem::TopLeft);
        page->setScale(0.5);
        view = new ShapeGuidesView(page);
        QuickWindow::ProcessEvents();
    }

    QuickWindow window{400, 420};
    QQuickItem* page = nullptr;
    ShapeGuidesView* view = nullptr;
};

TEST_F(ShapeGuidesViewTest, ItCoversItsPageAndShowsEachFiniteAlignmentLineOneScreenPixelThick)
{
    ASSERT_NE(view->Face(), nullptr);
    // Nothing in the fixture sizes the view, so 612 by 792 shows that it took over its page's
    // size.
    EXPECT_EQ(view->size(), QSizeF(612, 792));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The line with the NaN must be dropped, so three lines give two children: a horizontal one of
    // length 500 - 100 = 400 and a vertical one of length 650 - 50 = 600.
    view->ShowAlignmentLines({SnapLine{100, 200, 500, 200}, SnapLine{300, 50, 300, 650}, SnapLine{nan, 0, 10, 10}},
                             0.5);
    QuickWindow::ProcessEvents();
    const auto lines = Named(*view, QStringLiteral("AlignmentLine"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_DOUBLE_EQ(lines[0]->width(), 400);
    // One screen pixel at scale 0.5 is 1 / 0.5 = 2 page units.
    EXPECT_DOUBLE_EQ(lines[0]->height(), 2);
    EXPECT_DOUBLE_EQ(lines[0]->rotation(), 0);
    EXPECT_DOUBLE_EQ(lines[1]->width(), 600);
    // A vertical line is an item turned by 90 degrees, so its length is still found in the width.
    EXPECT_DOUBLE_EQ(lines[1]->rotation(), 90);

    view->ShowAlignmentLines({}, 0.5);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(Named(*view, QStringLiteral("AlignmentLine")).isEmpty());
}

TEST_F(ShapeGuidesViewTest, ClearEmptiesTheView)
{
    view->ShowAlignmentLines({SnapLine{0, 10, 100, 10}}, 1);
    QuickWindow::ProcessEvents();
    ASSERT_EQ(Named(*view, QStringLiteral("AlignmentLine")).size(), 1);
    view->Clear();
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(Named(*view, QStringLiteral("AlignmentLine")).isEmpty());
}

} // namespace

} // namespace shape_guides_view_test
