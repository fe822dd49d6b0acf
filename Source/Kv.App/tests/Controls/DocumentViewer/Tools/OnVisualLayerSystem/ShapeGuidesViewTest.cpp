#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeGuidesView.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QLocale>
#include <QImage>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace shape_guides_view_test {

namespace {

using Kestrova::Controls::GuideLabel;
using Kestrova::Controls::ShapeGuidesView;
using Kestrova::Shared::Canvas::Services::Snapping::SnapLine;
using Kestrova::Shared::Document::Data::DataMeasure;
using Kestrova::Shared::Types::Geometry::Line2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Numerics::LengthUnit;
using Kestrova::Testing::QuickWindow;

// Labels are in the user's number format.
QString Localised(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// An inch on the page is an inch of the drawing: 72 page units are 1in.
DataMeasure InchPerInch()
{
    return DataMeasure::CreateNew(1, LengthUnit::Inches, 1, LengthUnit::Inches, 100, LengthUnit::Inches);
}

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
    EXPECT_EQ(view->size(), QSizeF(612, 792));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    view->ShowAlignmentLines({SnapLine{100, 200, 500, 200}, SnapLine{300, 50, 300, 650}, SnapLine{nan, 0, 10, 10}},
                             0.5);
    QuickWindow::ProcessEvents();
    const auto lines = Named(*view, QStringLiteral("AlignmentLine"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_DOUBLE_EQ(lines[0]->width(), 400);
    EXPECT_DOUBLE_EQ(lines[0]->height(), 2);
    EXPECT_DOUBLE_EQ(lines[0]->rotation(), 0);
    EXPECT_DOUBLE_EQ(lines[1]->width(), 600);
    EXPECT_DOUBLE_EQ(lines[1]->rotation(), 90);

    view->ShowAlignmentLines({}, 0.5);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(Named(*view, QStringLiteral("AlignmentLine")).isEmpty());
}

TEST_F(ShapeGuidesViewTest, ALineIsLabelledWithItsLengthAndABoxWithItsWidthAndHeight)
{
    view->ShowMeasurementLabels(Line2D(Point2D(100, 100), Point2D(244, 100)), true, 0.5, 0, InchPerInch());
    QuickWindow::ProcessEvents();
    auto labels = Named(*view, QStringLiteral("MeasurementLabel"));
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->property("text").toString(), Localised("2.0in"));
    // Same size on screen at any zoom, upright on a page turned by 90.
    EXPECT_DOUBLE_EQ(labels[0]->scale(), 2);

    view->ShowMeasurementLabels(Line2D(Point2D(300, 400), Point2D(120, 256)), false, 0.5, 90, InchPerInch());
    QuickWindow::ProcessEvents();
    labels = Named(*view, QStringLiteral("MeasurementLabel"));
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->property("text").toString(), Localised("2.5in"));
    EXPECT_EQ(labels[1]->property("text").toString(), Localised("2.0in"));
    EXPECT_DOUBLE_EQ(labels[1]->rotation(), -90);

    view->ShowAlignmentLines({SnapLine{120, 256, 500, 256}, SnapLine{300, 100, 300, 700}}, 0.5);
    QuickWindow::ProcessEvents();
    const QImage shot = window.Window->grabWindow();
    EXPECT_TRUE(shot.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("ShapeGuides.png"))));
}

TEST_F(ShapeGuidesViewTest, NoMeasureShowsNoLabelsAndClearEmptiesTheView)
{
    view->ShowAlignmentLines({SnapLine{0, 10, 100, 10}}, 1);
    view->ShowMeasurementLabels(Line2D(Point2D(0, 0), Point2D(72, 0)), true, 1, 0, InchPerInch());
    QuickWindow::ProcessEvents();
    ASSERT_EQ(Named(*view, QStringLiteral("MeasurementLabel")).size(), 1);
    view->ShowMeasurementLabels(Line2D(Point2D(0, 0), Point2D(72, 0)), true, 1, 0, std::nullopt);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(Named(*view, QStringLiteral("MeasurementLabel")).isEmpty());
    EXPECT_EQ(Named(*view, QStringLiteral("AlignmentLine")).size(), 1);
    view->Clear();
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(Named(*view, QStringLiteral("AlignmentLine")).isEmpty());
}

struct PlacementCase
{
    const char* name;
    Line2D line;
    bool isLength;
    std::vector<Point2D> at;
};

TEST(ShapeGuidesLabels, LabelsStandOffTheLineOrTheBoxByTheirScreenOffset)
{
    // At scale 2 the 16-pixel offset is 8 page units.
    const PlacementCase cases[] = {
        {"a line along x: off its middle to its left", Line2D(Point2D(0, 100), Point2D(100, 100)), true, {Point2D(50, 108)}},
        {"a line along y: off its middle to its left", Line2D(Point2D(10, 0), Point2D(10, 60)), true, {Point2D(2, 30)}},
        {"a box: the width off its smaller-y side, the height off its larger-x side", Line2D(Point2D(100, 80), Point2D(20, 20)), false,
         {Point2D(60, 12), Point2D(116, 50)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto labels = ShapeGuidesView::LabelsFor(c.line, c.isLength, 2, InchPerInch());
        ASSERT_EQ(labels.size(), c.at.size());
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_NEAR(labels[i].X, c.at[i].X(), 1e-9);
            EXPECT_NEAR(labels[i].Y, c.at[i].Y(), 1e-9);
        }
    }
}

} // namespace

} // namespace shape_guides_view_test
