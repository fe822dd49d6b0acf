/*
 * Checks how measurement labels are placed, turned and filled, both while a shape is drawn and
 * once it is selected. A preview call takes an overlay, a tool, the drag as a line, the scale, the
 * page's rotation and an optional measure. It either adds a named label to the overlay or
 * refreshes the one already there, so tests clear the overlay when they want a new label. The
 * expected matrices undo the page's flip and rotation to keep the text upright. Further tests
 * cover splitting a text into number and units, the size of a shape, and the focus in a width box.
 */
#include "Views/Measurement/MeasurementLabelFakes.h"

#include "Kv.App/Views/Measurement/LineMeasurementLabel.h"
#include "Kv.App/Views/Measurement/MeasurementLabelService.h"
#include "Kv.App/Views/Measurement/MeasurementPreviewHelper.h"
#include "Kv.App/Views/Measurement/ShapeMeasurementLabel.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <numbers>

namespace measurement_preview_helper_test {

using namespace Kestrova::Testing::Measurement;
using Kestrova::Shared::Document::Elements::IDocumentElement;
using Kestrova::Shared::Types::Geometry::Line2D;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Numerics::Angle;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::Document::MemoryEllipse;
using Kestrova::Testing::Document::MemoryRectangle;
using Kestrova::Views::Measurement::LineMeasurementLabel;
using Kestrova::Views::Measurement::MeasurementLabelService;
using Kestrova::Views::Measurement::MeasurementPreviewHelper;
using Kestrova::Views::Measurement::PageRotation;
using Kestrova::Controls::PreviewTool;
using Kestrova::Views::Measurement::ShapeMeasurementLabel;

// All six entries are compared, the shift in M31 and M32 included, so a label turned correctly but
// moved does not pass.
void ExpectMatrix(const Matrix2D& actual, const Matrix2D& expected)
{
    EXPECT_NEAR(actual.M11(), expected.M11(), 1e-9);
    EXPECT_NEAR(actual.M12(), expected.M12(), 1e-9);
    EXPECT_NEAR(actual.M21(), expected.M21(), 1e-9);
    EXPECT_NEAR(actual.M22(), expected.M22(), 1e-9);
    EXPECT_NEAR(actual.M31(), expected.M31(), 1e-9);
    EXPECT_NEAR(actual.M32(), expected.M32(), 1e-9);
}

// The expected transform of a preview: the flip, then a rotation by the page's angle the other
// way. The flip is the left factor, and swapping the two changes the result for quarter turns. For
// 0 degrees only the flip is left.
Matrix2D Turned(const Matrix2D& flip, double degrees)
{
    return flip.Multiply(Matrix2D::CreateRotation(Angle::FromDegrees(-degrees)));
}

// Looks at direct children only, which is where the helper puts its labels. The list can be empty,
// so callers check its size or use value(0).
QList<QQuickItem*> Named(QQuickItem* overlay, const char* name)
{
    QList<QQuickItem*> found;
    for (auto* child : overlay->childItems())
        if (child->objectName() == QLatin1String(name))
            found.append(child);
    return found;
}

class MeasurementPreviewHelperTest : public ::testing::Test
{
protected:
    QuickWindow window{520, 360};
    // Belongs to the window's root item, which destroys it. The window has to be declared first,
    // because this initialiser uses it.
    QQuickItem* overlay = new QQuickItem(window.Root());
};

TEST_F(MeasurementPreviewHelperTest, ALinePreviewStandsBesideItsEndTurnedWithThePage)
{
    // Margins are given for full size, and the checks below double them. On an unturned page the
    // direction of the drag picks the side: x offset 24 when the line ends to the right, -134 when
    // it ends to the left. On a page turned by 90 degrees the sign of the line's angle decides
    // instead, with 24 against -24 vertically.
    const struct
    {
        const char* name;
        PageRotation rotation;
        Line2D line;
        QPointF margin;
        Matrix2D transform;
    } cases[] = {
        {"to the right", PageRotation::None, Line2D(Point2D(0, 0), Point2D(100, 0)), {24, 8},
         Turned(Matrix2D::CreateFlipY(), 0)},
        {"to the left", PageRotation::None, Line2D(Point2D(0, 0), Point2D(-100, 10)), {-134, 8},
         Turned(Matrix2D::CreateFlipY(), 0)},
        {"a quarter turn, a positive angle", PageRotation::Clockwise90, Line2D(Point2D(0, 0), Point2D(50, 50)), {-8, 24},
         Turned(Matrix2D::CreateFlipX(), 90)},
        {"a quarter turn, a negative angle", PageRotation::Clockwise90, Line2D(Point2D(0, 0), Point2D(50, -50)),
         {-38, -24}, Turned(Matrix2D::CreateFlipX(), 90)},
        {"upside down", PageRotation::Clockwise180, Line2D(Point2D(0, 0), Point2D(50, 0)), {24, 8},
         Turned(Matrix2D::CreateFlipY(), 180)},
        {"three quarter turns", PageRotation::Clockwise270, Line2D(Point2D(0, 0), Point2D(50, 0)), {24, 8},
         Turned(Matrix2D::CreateFlipX(), 270)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the helper would find the label of the previous case and refresh it, and a
        // refreshed label keeps its old margin. childItems returns a copy of the list, so deleting
        // the items while going through it is fine.
        qDeleteAll(overlay->childItems());
        // At half size the label is twice as large in page units.
        MeasurementPreviewHelper::AttachMeasurementPreview(overlay, PreviewTool::Line, c.line, 0.5, c.rotation,
                                                           OneToHundred());
        const auto labels = Named(overlay, MeasurementPreviewHelper::LengthLabelGrid);
        ASSERT_EQ(labels.size(), 1);
        auto* label = qobject_cast<LineMeasurementLabel*>(labels.first());
        ASSERT_NE(label, nullptr);
        // 1 / 0.5 = 2: the label grows in page units by as much as the view shrinks them, and so
        // keeps its size on screen.
        EXPECT_DOUBLE_EQ(label->PageScale(), 2);
        EXPECT_DOUBLE_EQ(label->Margin().left(), c.margin.x() * 2);
        EXPECT_DOUBLE_EQ(label->Margin().top(), c.margin.y() * 2);
        // The anchor is the line's second point in page units. It is not multiplied by the scale,
        // unlike the margin.
        EXPECT_DOUBLE_EQ(label->CanvasLeft(), c.line.Point2().X());
        EXPECT_DOUBLE_EQ(label->CanvasTop(), c.line.Point2().Y());
        ExpectMatrix(MeasurementPreviewHelper::RenderTransform(label), c.transform);
    }
}

TEST_F(MeasurementPreviewHelperTest, AShapePreviewIsCentredOnTheEdgeThePageTurnsUp)
{
    // Drawn from the larger corner to the smaller one on purpose. The helper has to put the
    // corners in order first: x from 10 to 110, y from 20 to 80, with the centre at (60, 50).
    const Line2D diagonal(Point2D(110, 80), Point2D(10, 20));
    const struct
    {
        PageRotation rotation;
        QPointF anchor;
        Matrix2D transform;
    } cases[] = {
        {PageRotation::None, {60, 20}, Turned(Matrix2D::CreateFlipY(), 0)},
        {PageRotation::Clockwise90, {110, 50}, Turned(Matrix2D::CreateFlipX(), 90)},
        {PageRotation::Clockwise180, {60, 80}, Turned(Matrix2D::CreateFlipY(), 180)},
        {PageRotation::Clockwise270, {60, 20}, Turned(Matrix2D::CreateFlipX(), 270)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rotation));
        qDeleteAll(overlay->childItems());
        MeasurementPreviewHelper::AttachMeasurementPreview(overlay, PreviewTool::Rectangle, diagonal, 1, c.rotation,
                                                           OneToHundred());
        const auto labels = Named(overlay, MeasurementPreviewHelper::ShapeSizeLabelGrid);
        ASSERT_EQ(labels.size(), 1);
        auto* label = qobject_cast<ShapeMeasurementLabel*>(labels.first());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->CanvasLeft(), c.anchor.x());
        EXPECT_EQ(label->CanvasTop(), c.anchor.y());
        // The item's position is its top left corner. Half of a label 120 wide and 25 high is
        // taken off the anchor, which centres it there.
        EXPECT_EQ(label->position(), c.anchor + QPointF(-60, -12.5));
        EXPECT_FALSE(label->IsEditable());
        ExpectMatrix(MeasurementPreviewHelper::RenderTransform(label), c.transform);
    }
}

TEST_F(MeasurementPreviewHelperTest, ALaterUpdateRefreshesTheSameLabelAndOnlyMeasuredShapeToolsGetOne)
{
    const auto measure = OneToHundred();
    MeasurementPreviewHelper::AttachMeasurementPreview(overlay, PreviewTool::Line,
                                                       Line2D(Point2D(0, 0), Point2D(72, 0)), 1, PageRotation::None, measure);
    // value(0) gives null for an empty list, the cast passes null on, and the assertion reports
    // it. Calling first() on an empty list would not be allowed.
    auto* line = qobject_cast<LineMeasurementLabel*>(Named(overlay, MeasurementPreviewHelper::LengthLabelGrid).value(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->WidthText(), Localised("2,540.00mm"));
    // Dragged back to the left: the text and place follow, the side stays.
    MeasurementPreviewHelper::AttachMeasurementPreview(overlay, PreviewTool::Line,
                                                       Line2D(Point2D(0, 0), Point2D(-144, 0)), 1, PageRotation::None, measure);
    // Compares pointers: it must be the same item, not a new one in its place.
    ASSERT_EQ(Named(overlay, MeasurementPreviewHelper::LengthLabelGrid), QList<QQuickItem*>{line});
    EXPECT_EQ(line->WidthText(), Localised("5,080.00mm"));
    EXPECT_EQ(line->AngleText(), QStringLiteral("180°"));
    EXPECT_EQ(line->CanvasLeft(), -144);
    // A new label for a line to the left would get -134. Keeping 24 stops the label from jumping
    // across while the user drags back and forth.
    EXPECT_EQ(line->Margin().left(), 24);

    // The same tool twice is deliberate. The second call has to find the first label, so exactly
    // one is left.
    for (auto tool : {PreviewTool::Ellipse, PreviewTool::Ellipse}) {
        MeasurementPreviewHelper::AttachMeasurementPreview(overlay, tool, Line2D(Point2D(0, 0), Point2D(72, 144)), 1,
                                                           PageRotation::None, measure);
    }
    const auto shapes = Named(overlay, MeasurementPreviewHelper::ShapeSizeLabelGrid);
    ASSERT_EQ(shapes.size(), 1);
    EXPECT_EQ(qobject_cast<ShapeMeasurementLabel*>(shapes.first())->HeightText(), Localised("5,080.00mm"));

    qDeleteAll(overlay->childItems());
    // No label comes from a tool that is not measured, nor from a measured tool on a page without
    // a measure. Both calls leave the overlay empty.
    MeasurementPreviewHelper::AttachMeasurementPreview(overlay, PreviewTool::Other,
                                                       Line2D(Point2D(0, 0), Point2D(72, 0)), 1, PageRotation::None, measure);
    MeasurementPreviewHelper::AttachMeasurementPreview(overlay, PreviewTool::Rectangle,
                                                       Line2D(Point2D(0, 0), Point2D(72, 9)), 1, PageRotation::None, std::nullopt);
    EXPECT_TRUE(overlay->childItems().isEmpty());
}

TEST_F(MeasurementPreviewHelperTest, ASelectedOrResizedLabelIsTurnedBackAndSetOffItsAnchor)
{
    // The offset belongs to the shape's angle and is applied together with the inverse rotation.
    // An unturned shape has its label moved by (-60, 20); at 90 degrees it is (-180, -40), with
    // the text turned back by 90.
    const struct
    {
        double degrees;
        double x;
        double y;
    } shapes[] = {{0, -60, 20}, {45, -120, 50}, {-45, 0, 50}, {90, -180, -40}, {135, -120, -70}};
    for (const auto& c : shapes) {
        SCOPED_TRACE(c.degrees);
        // The label has no parent item, so the test owns it.
        std::unique_ptr<ShapeMeasurementLabel> label(new ShapeMeasurementLabel());
        MeasurementPreviewHelper::WithRotation(label.get(), Angle::FromDegrees(c.degrees));
        ExpectMatrix(MeasurementPreviewHelper::RenderTransform(label.get()),
                     Matrix2D::CreateTranslation(c.x, c.y).Multiply(Matrix2D::CreateRotation(Angle::FromDegrees(c.degrees)).Inverse()));
    }
    // A line label goes to the other side past a right angle.
    for (const auto& [lineDegrees, x] : {std::pair{30.0, 20.0}, std::pair{120.0, -130.0}}) {
        std::unique_ptr<LineMeasurementLabel> label(new LineMeasurementLabel());
        // The shape's rotation is zero and only the line's direction is passed, so a pure shift is
        // expected. The label itself is not turned with the line.
        MeasurementPreviewHelper::WithRotation(label.get(), Angle(), lineDegrees);
        ExpectMatrix(MeasurementPreviewHelper::RenderTransform(label.get()), Matrix2D::CreateTranslation(x, -14));
    }
}

TEST(MeasurementPreviewHelperText, TheNumberPartAndTheDimensions)
{
    const struct
    {
        const char* text;
        const char* number;
        const char* units;
    } texts[] = {{"12.35 mm", "12.35 ", "mm"}, {" 1'-6\" ", "1'-6\"", ""}, {"mm 5", " 5", "mm"}, {"", "", ""}};
    // The split goes by kind of character, not by position, so units may stand in front. The
    // number keeps the blank next to it, as in "12.35 ", while blanks around the whole text are
    // dropped. Foot and inch marks count as part of the number, which leaves the units empty for
    // 1'-6".
    for (const auto& c : texts) {
        const auto [number, units] = MeasurementPreviewHelper::ParseMeasurementText(QString::fromUtf8(c.text));
        EXPECT_EQ(number, QString::fromUtf8(c.number)) << c.text;
        EXPECT_EQ(units, QString::fromUtf8(c.units)) << c.text;
    }
    EXPECT_EQ(MeasurementPreviewHelper::MultiplyBy(QMarginsF(1, 2, 3, 4), 2), QMarginsF(2, 4, 6, 8));

    // The length of a point in metres, the unit the results are compared in.
    const double pt = MeasurementPreviewHelper::PointLength;
    const struct
    {
        const char* name;
        std::shared_ptr<IDocumentElement> shape;
        double width;
        double height;
    } shapes[] = {
        {"none", nullptr, 0, 0},
        {"a line", LineOf(0, 0, 30, 40), 50 * pt, 0},
        {"a rectangle", WithAppearance<MemoryRectangle>(72, 36), 72 * pt, 36 * pt},
        {"an ellipse", WithAppearance<MemoryEllipse>(10, 20), 10 * pt, 20 * pt},
        {"a rectangle without appearance", std::make_shared<MemoryRectangle>(), 0, 0},
    };
    for (const auto& c : shapes) {
        const auto [width, height] = MeasurementPreviewHelper::GetDimensions(c.shape);
        // The lengths are small fractions of a metre, so the tolerance has to be far smaller still
        // to mean anything.
        EXPECT_NEAR(width.AsMeters(), c.width, 1e-12) << c.name;
        EXPECT_NEAR(height.AsMeters(), c.height, 1e-12) << c.name;
    }
}

TEST_F(MeasurementPreviewHelperTest, TheNumberOfABoxIsSelectedAndTheLabelsAreSeen)
{
    MeasuredPage measured;
    measured.Measure(OneToHundred());
    auto service = std::make_shared<MeasurementLabelService>(std::make_shared<LabelCanvasSettings>());
    auto* line = qobject_cast<LineMeasurementLabel*>(
        service->CreateLineMeasurementLabel(measured.page, 1, Angle(), Line2D(Point2D(40, 60), Point2D(112, 60))));
    ASSERT_NE(line, nullptr);
    // The item has to be in a window before it can take the focus.
    line->setParentItem(window.Root());
    line->SetCanvasPosition(112, 60);
    line->Focus(Kestrova::Shared::Canvas::Model::Selection::MeasurementInputType::Width);
    QuickWindow::ProcessEvents();
    const auto [number, units] = MeasurementPreviewHelper::ParseMeasurementText(line->PreciseWidthText());
    // Only the number is selected, so typing replaces the value and leaves the units standing.
    EXPECT_EQ(line->WidthTextBox()->property("selectedText").toString(), number);

    // A rectangle being drawn, over a page that is not turned.
    auto* page = new QQuickItem(window.Root());
    page->setPosition(QPointF(0, 360));
    page->setTransformOrigin(QQuickItem::TopLeft);
    page->setScale(1);
    // The flip item sits at the window's lower edge, y = 360, and turns the y axis over, as a PDF
    // page counts upwards. A box from y = 120 to 220 therefore shows between 240 and 140 in the
    // window.
    auto* flip = new QQuickItem(window.Root());
    flip->setPosition(QPointF(0, 360));
    Kestrova::Views::Measurement::MeasurementPreviewHelper::SetRenderTransform(flip, Matrix2D::CreateFlipY());
    auto* box = new QQuickItem(flip);
    MeasurementPreviewHelper::AttachMeasurementPreview(box, PreviewTool::Rectangle,
                                                       Line2D(Point2D(200, 120), Point2D(380, 220)), 1,
                                                       PageRotation::None, OneToHundred());
    QuickWindow::ProcessEvents();
    ASSERT_EQ(Named(box, MeasurementPreviewHelper::ShapeSizeLabelGrid).size(), 1);
    // Saving an image does not create missing folders, so the path is made first.
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    // The picture is for a person to look at. The test checks that it could be written, not what
    // it shows.
    EXPECT_TRUE(window.Window->grabWindow().save(
        QDir(QStringLiteral(KV_TEST_ARTIFACTS)).filePath(QStringLiteral("measurement-labels.png"))));
}

} // namespace measurement_preview_helper_test
