/*
 * Checks the service that creates measurement labels and turns a typed size into a page transform.
 * Typed text is read in the units of the page's measure, converted to points, and compared with
 * the shape's present size to give scale factors about a corner that stays put. Labels are created
 * from the same measure, and the editable ones register themselves as the current input, whose
 * pending text the service later applies. The tests start without a viewport, so a measure has to
 * be put on the page before labels or transforms can be expected.
 */
#include "Views/Measurement/MeasurementLabelFakes.h"

#include "Kv.App/Views/Measurement/LineMeasurementLabel.h"
#include "Kv.App/Views/Measurement/MeasurementLabelService.h"
#include "Kv.App/Views/Measurement/ShapeMeasurementLabel.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

namespace measurement_label_service_test {

using namespace Kestrova::Testing::Measurement;
using Kestrova::Shared::Canvas::Model::Selection::IMeasurementInputFrameworkElement;
using Kestrova::Shared::Canvas::Model::Selection::MeasurementInputType;
using Kestrova::Shared::Canvas::Model::Selection::ScaleAxis;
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
using Kestrova::Views::Measurement::ShapeMeasurementLabel;

// The service holds the same settings object as the fixture, so a test can flip a setting after
// the service exists. Settings must be declared first, since the service is built from them.
class MeasurementLabelServiceTest : public ::testing::Test
{
protected:
    MeasuredPage measured;
    std::shared_ptr<LabelCanvasSettings> settings = std::make_shared<LabelCanvasSettings>();
    std::shared_ptr<MeasurementLabelService> service = std::make_shared<MeasurementLabelService>(settings);
};

// Text and shape are functions, so they are built when the loop reaches the case. With identity
// set, the loop stops before it looks at sx, sy and fixed.
struct TransformCase
{
    const char* name;
    std::function<QString()> text;
    ScaleAxis axis;
    std::function<std::shared_ptr<IDocumentElement>()> shape;
    bool online;
    bool identity;
    double sx;
    double sy;
    // The corner of the bounds (10, 20)-(70, 100) that stays.
    Point2D fixed;
};

TEST_F(MeasurementLabelServiceTest, ATypedValueScalesTheShapeAboutItsFixedCornerOrChangesNothing)
{
    // Top is the side with the larger y, as on a PDF page.
    const Point2D bottomLeft(10, 20), topLeft(10, 100), topRight(70, 100), bottomRight(70, 20);
    // The present size comes from this appearance, 100 by 50, and not from the 60 by 80 bounds
    // passed along. The bounds only supply the corner that stays.
    const auto rect = [] { return WithAppearance<MemoryRectangle>(100, 50, 2); };
    const auto typed = [](double points) { return [points] { return TypedPoints(points); }; };
    const auto text = [](const char* t) { return [t] { return Localised(t); }; };
    // One millimetre of this 1 : 100 drawing, in page points.
    const double oneUnit = 72 / 25.4 / 100;
    // The factor is new size over old: 200 / 100 = 2. Online, the stroke of 2 comes off both: (200
    // - 2) / (100 - 2). A line of (60, 80) is 100 long and scales alike in both directions; its
    // direction picks the fixed corner. The page's diagonal is sqrt(612² + 792²), about 1000.9
    // points, so 1001 is refused. Sizes that read as 1 mean 1 mm of the drawing, about 0.0283
    // points.
    const TransformCase cases[] = {
        {"a rectangle's width", typed(200), ScaleAxis::X, rect, false, false, 2, 1, bottomLeft},
        {"a rectangle's height", typed(25), ScaleAxis::Y, rect, false, false, 1, 0.5, bottomLeft},
        {"an online rectangle's width less its stroke", typed(200), ScaleAxis::X, rect, true, false, 198.0 / 98, 1,
         bottomLeft},
        {"a circle within the precision sets both sides", typed(200), ScaleAxis::X,
         [] { return WithAppearance<MemoryEllipse>(100, 100.004); }, false, false, 2, 200 / 100.004, bottomLeft},
        {"an ellipse keeps its height", typed(200), ScaleAxis::X, [] { return WithAppearance<MemoryEllipse>(100, 120); },
         false, false, 2, 1, bottomLeft},
        {"a line up and right keeps its start", typed(200), ScaleAxis::X, [] { return LineOf(0, 0, 60, 80); }, false,
         false, 2, 2, topLeft},
        {"a line up and left", typed(200), ScaleAxis::X, [] { return LineOf(0, 0, -60, 80); }, false, false, 2, 2,
         topRight},
        {"a line down and left", typed(50), ScaleAxis::X, [] { return LineOf(0, 0, -60, -80); }, false, false, 0.5, 0.5,
         bottomRight},
        {"a line down and right", typed(50), ScaleAxis::X, [] { return LineOf(0, 0, 60, -80); }, false, false, 0.5, 0.5,
         bottomLeft},
        {"beyond the page's diagonal", typed(1001), ScaleAxis::X, rect, false, true, 1, 1, bottomLeft},
        {"zero reads as 1", text("0"), ScaleAxis::X, rect, false, false, oneUnit / 100, 1, bottomLeft},
        {"a negative value reads as 1", text("-5"), ScaleAxis::X, rect, false, false, oneUnit / 100, 1, bottomLeft},
        {"a value under 0.01 reads as 1", text("0.004"), ScaleAxis::X, rect, false, false, oneUnit / 100, 1,
         bottomLeft},
        {"no number", text("abc"), ScaleAxis::X, rect, false, true, 1, 1, bottomLeft},
        {"12.5 mm, under a page point of this drawing, is applied", text("12.5mm"), ScaleAxis::X, rect, false, false,
         12.5 * oneUnit / 100, 1, bottomLeft},
        {"units after the number", text("7,055.555556mm"), ScaleAxis::X, rect, false, false, 2, 1, bottomLeft},
        {"units before the number", text("mm 7055.555556"), ScaleAxis::X, rect, false, true, 1, 1, bottomLeft},
        {"both sides of a box of zero height", typed(200), ScaleAxis::XY,
         [] { return WithAppearance<MemoryRectangle>(100, 0); }, false, true, 1, 1, bottomLeft},
        {"a line of zero length", typed(200), ScaleAxis::X, [] { return LineOf(5, 5, 5, 5); }, false, true, 1, 1,
         bottomLeft},
    };
    measured.Measure(OneToHundred());
    // The two decimals asked for are stored as 100 steps to a unit. The circle case, with sides
    // 0.004 apart, leans on this.
    ASSERT_EQ(measured.page->SearchViewports().first()->Measurement()->Distance()->first().Precision(), 100);
    const Rectangle2D bounds(10, 20, 70, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The document is shared by all cases, so the flag is written each time; otherwise an
        // online case would leak into the next.
        measured.document->SetIsOnline(c.online);
        const Matrix2D m = service->CalculateTransform(c.text(), c.axis, measured.page, bounds, c.shape());
        if (c.identity) {
            EXPECT_TRUE(m.IsIdentity());
            continue;
        }
        EXPECT_NEAR(m.M11(), c.sx, 1e-6);
        EXPECT_NEAR(m.M22(), c.sy, 1e-6);
        // A plain scale would move the corner: doubling x about the origin takes 10 to 20. The
        // matrix therefore has to carry a shift as well, and this shows that it does.
        const Point2D stays = c.fixed.Transform(m);
        EXPECT_NEAR(stays.X(), c.fixed.X(), 1e-6);
        EXPECT_NEAR(stays.Y(), c.fixed.Y(), 1e-6);
    }
}

// 1'-6" is 1.5 ft, so 1.5 * 0.25 in = 0.375 in, or 27 points, and 27 / 100 gives 0.27. Unlike in
// the millimetre drawing, "abc" does not leave the shape unchanged here.
TEST_F(MeasurementLabelServiceTest, FeetAndInchesAreReadInTheDrawingsUnitsAndTextReadingZeroIsOneFoot)
{
    measured.Measure(QuarterInchToFoot());
    const auto rect = WithAppearance<MemoryRectangle>(100, 50);
    // 1 ft 6 in of the drawing is 3/8 in on the page: 27 points.
    const Matrix2D m = service->CalculateTransform(QStringLiteral("1'-6\""), ScaleAxis::X, measured.page,
                                                   Rectangle2D(0, 0, 100, 50), rect);
    EXPECT_NEAR(m.M11(), 0.27, 1e-6);
    EXPECT_NEAR(m.M22(), 1, 1e-9);
    // Text that reads as nothing is no size: one foot, a quarter inch on
    // the page (18 points).
    for (const char* zero : {"0'-0\"", "abc", ""}) {
        const Matrix2D one = service->CalculateTransform(QString::fromUtf8(zero), ScaleAxis::X, measured.page,
                                                         Rectangle2D(0, 0, 100, 50), rect);
        EXPECT_NEAR(one.M11(), 0.18, 1e-6) << zero;
        EXPECT_NEAR(one.M22(), 1, 1e-9) << zero;
    }
}

TEST_F(MeasurementLabelServiceTest, OnlyAFirstViewportWithAWholeMeasureGivesLabels)
{
    const auto rect = WithAppearance<MemoryRectangle>(100, 50);
    const Line2D line(Point2D(0, 0), Point2D(72, 0));
    // No viewport has been added yet, so there is no measure to show and the answer is null.
    EXPECT_EQ(service->CreateLineMeasurementLabel(measured.page, 1, Angle(), line), nullptr);
    auto noUnits = OneToHundred();
    // This is a copy of the distance formats. The change reaches the measure only through
    // SetDistance below.
    auto distance = *noUnits.Distance();
    distance.first().SetUnits(QString());
    noUnits.SetDistance(distance);
    // The order is the point: the viewport without units comes first and the complete one second.
    // The service must stop at the first and not fall back to the second.
    measured.Measure(noUnits);
    measured.Measure(OneToHundred());
    EXPECT_EQ(service->CreateLineMeasurementLabel(measured.page, 1, Angle(), line), nullptr);
    EXPECT_EQ(service->CreateShapeMeasurementLabel(measured.page, 1, rect, Rectangle2D()), nullptr);
    EXPECT_EQ(service->CreateShapeMeasurementLabel(measured.page, 1, Angle(), Rectangle2D(0, 0, 10, 10)), nullptr);
    EXPECT_TRUE(service->CalculateTransform(TypedPoints(200), ScaleAxis::X, measured.page, Rectangle2D(), rect).IsIdentity());
    // A refused label must leave no trace as the current input.
    EXPECT_EQ(service->CurrentInputElement(), nullptr);
}

TEST_F(MeasurementLabelServiceTest, TheLabelsShowTheMeasureAndTheEditableOnesBecomeTheCurrentInput)
{
    measured.Measure(OneToHundred());
    // The test owns the returned item. The second argument is the page's scale: 144 points on
    // screen at scale 2 are 72 on the page, which is 25.4 mm and so 2,540 mm in the drawing.
    std::unique_ptr<QQuickItem> line(
        service->CreateLineMeasurementLabel(measured.page, 2, Angle(), Line2D(Point2D(0, 0), Point2D(144, 0))));
    auto* lineLabel = qobject_cast<LineMeasurementLabel*>(line.get());
    ASSERT_NE(lineLabel, nullptr);
    EXPECT_EQ(lineLabel->WidthText(), Localised("2,540.00mm"));
    // The precise text, the one meant for editing, carries two more decimals than the text on
    // show.
    EXPECT_EQ(lineLabel->PreciseWidthText(), Localised("2,540.0000mm"));
    EXPECT_EQ(service->CurrentInputElement(), line.get());

    // The frame is empty, so 72 by 144 can only come from the shape's appearance. This label takes
    // over as current input while the line's label still exists.
    std::unique_ptr<QQuickItem> shape(
        service->CreateShapeMeasurementLabel(measured.page, 1, WithAppearance<MemoryRectangle>(72, 144), Rectangle2D()));
    auto* shapeLabel = qobject_cast<ShapeMeasurementLabel*>(shape.get());
    ASSERT_NE(shapeLabel, nullptr);
    EXPECT_EQ(shapeLabel->WidthText(), Localised("2,540.00mm"));
    EXPECT_EQ(shapeLabel->HeightText(), Localised("5,080.00mm"));
    EXPECT_TRUE(shapeLabel->IsEditable());
    EXPECT_EQ(service->CurrentInputElement(), shape.get());

    // The resize label shows the frame and is not the current input.
    std::unique_ptr<QQuickItem> resize(
        service->CreateShapeMeasurementLabel(measured.page, 2, Angle(), Rectangle2D(0, 0, 288, 144)));
    auto* resizeLabel = qobject_cast<ShapeMeasurementLabel*>(resize.get());
    ASSERT_NE(resizeLabel, nullptr);
    EXPECT_FALSE(resizeLabel->IsEditable());
    EXPECT_EQ(resizeLabel->WidthText(), Localised("5,080.00mm"));
    EXPECT_EQ(service->CurrentInputElement(), shape.get());
    // Updates the existing item in place: 144 at scale 2 is 72 points, half the earlier width.
    service->UpdateShapeMeasurementLabel(resize.get(), measured.page, 2, Rectangle2D(0, 0, 144, 144));
    EXPECT_EQ(resizeLabel->WidthText(), Localised("2,540.00mm"));
}

TEST_F(MeasurementLabelServiceTest, TheFocusOnLoadWaitsForAnEditInProgress)
{
    EXPECT_FALSE(service->IsFocusInputOnLoaded());
    // The setting is read at the time of the question, not when the service is built.
    settings->AutoSelect = true;
    EXPECT_TRUE(service->IsFocusInputOnLoaded());
    // An edit under way wins over the setting, so a newly loaded label does not pull the focus
    // away from it.
    service->SetEditingState(MeasurementInputType::Angle);
    EXPECT_FALSE(service->IsFocusInputOnLoaded());
}

TEST_F(MeasurementLabelServiceTest, ADeletedCurrentLabelIsNoLongerUsed)
{
    measured.Measure(OneToHundred());
    int widths = 0;
    // Kept as a raw pointer because the test deletes the label itself further down.
    auto* label = service->CreateLineMeasurementLabel(measured.page, 1, Angle(), Line2D(Point2D(0, 0), Point2D(72, 0)));
    ASSERT_NE(label, nullptr);
    // A label is both a Qt item and an input element. The two bases are unrelated, so this takes a
    // dynamic_cast across the object.
    auto* input = dynamic_cast<IMeasurementInputFrameworkElement*>(label);
    input->RegisterEditWidthHandler([&widths](const QString&) { ++widths; });
    // Setting the text leaves the value pending; the handler runs when the service applies it.
    qobject_cast<LineMeasurementLabel*>(label)->SetPreciseWidthText(Localised("5000mm"));
    service->ApplyPendingInputChanges();
    EXPECT_EQ(widths, 1);

    // A second value is left pending on purpose, so that the deletion happens with work
    // outstanding.
    qobject_cast<LineMeasurementLabel*>(label)->SetPreciseWidthText(Localised("6000mm"));
    delete label;
    EXPECT_EQ(service->CurrentInputElement(), nullptr);
    // The service must have noticed the deletion. The count stays at 1: the lost 6000 is not
    // delivered, and no deleted item is touched.
    service->ApplyPendingInputChanges();
    EXPECT_EQ(widths, 1);
}

} // namespace measurement_label_service_test
