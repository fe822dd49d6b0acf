#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/LineArrow.h"

#include "KvTesting/Document/FakeGeometryService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Document::Data {
namespace data_line_appearance_test {

namespace {

using Geometry::Elements::Text2D;
using Types::Color::ColorComponents;
using Types::Geometry::Line2D;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::Enumerations::LineEndStyle;
using Types::Numerics::Angle;
using Types::Numerics::UFloat;

class DataLineAppearanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Testing::Document::FakeCanvasServiceLocator::Install();
        _locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(_locale); }

private:
    QLocale _locale;
};

// Lengths in points, whole numbers.
DataMeasure Points()
{
    DataNumberFormat scale;
    scale.SetMultiplier(1);
    scale.SetUnits(QStringLiteral("pt"));
    scale.SetPrecision(1);
    DataMeasure measure;
    measure.SetScaleX(QList<DataNumberFormat>{scale});
    measure.SetDistance(QList<DataNumberFormat>{scale});
    return measure;
}

std::shared_ptr<DataAppearance> Polyline(const QList<Point2D>& points, bool total, bool segments,
                                         Enumerations::LinePattern pattern = Enumerations::LinePattern::None)
{
    return DataAppearance::CreatePolyline(points, Angle(0), UFloat(1), ColorComponents(0xFF0000FFU), std::nullopt, pattern,
                                          Points(), total, segments);
}

Rectangle2D Box(const Text2D& label)
{
    return Testing::Document::FakeGeometryService().ComputeBounds(label);
}

double RotationOf(const Text2D& label)
{
    const auto m = label.Transform();
    return std::atan2(m.M12(), m.M11());
}

TEST_F(DataLineAppearanceTest, TheLabelSizeGrowsWithTheStroke)
{
    EXPECT_FLOAT_EQ(DataAppearance::ComputeOptimalFontSize(UFloat(1)), 9.1F);
    EXPECT_FLOAT_EQ(DataAppearance::ComputeOptimalFontSize(UFloat(0)), 8.0F);
    EXPECT_EQ(static_cast<float>(DataAppearance::ComputeOptimalFontSize(UFloat(1))), 1.0F * 1.1F + 8);
}

TEST_F(DataLineAppearanceTest, ATotalLabelNeedsTwoSegments)
{
    struct Case
    {
        QList<Point2D> points;
        qsizetype labels;
        const char* text;
    };
    const Case cases[] = {
        {{{0, 0}, {100, 0}}, 0, ""},
        {{{0, 0}, {100, 0}, {100, 50}}, 1, "150pt"},
        {{{0, 0}}, 0, ""},
        {{}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points.size());
        const auto appearance = Polyline(c.points, true, false);
        ASSERT_EQ(appearance->Text().size(), c.labels);
        if (c.labels == 1) {
            EXPECT_EQ(appearance->Text().front()->Text(), QString::fromUtf8(c.text));
        }
    }
}

TEST_F(DataLineAppearanceTest, APolylineOfFewerThanTwoPointsGetsNoSegmentLabelsAndDoesNotFail)
{
    for (const QList<Point2D>& points : {QList<Point2D>{{5, 5}}, QList<Point2D>{}}) {
        std::shared_ptr<DataAppearance> appearance;
        ASSERT_NO_THROW(appearance = Polyline(points, true, true));
        EXPECT_TRUE(appearance->Text().isEmpty());
    }
    const auto [path, labels] = DataAppearance::CreatePolylength({}, UFloat(1), {}, std::nullopt, Points());
    EXPECT_TRUE(labels.isEmpty());
    EXPECT_TRUE(path->Data()->Figures().empty());
}

TEST_F(DataLineAppearanceTest, SegmentLabelsComeOnePerSegmentWithDotsAndGaps)
{
    const auto record = DataPolyLine::CreateNew(nullptr, {{0, 0}, {200, 0}, {200, 100}}, UFloat(1), ColorComponents(0xFF0000FFU),
                                                {}, Points(), false, true, {}, Enumerations::LinePattern::None);
    const auto& appearance = *record->Appearance();
    ASSERT_EQ(appearance.Text().size(), 2);
    EXPECT_EQ(appearance.Text()[0]->Text(), QStringLiteral("200pt"));
    EXPECT_EQ(appearance.Text()[1]->Text(), QStringLiteral("100pt"));
    EXPECT_FLOAT_EQ(appearance.Text()[0]->FontSize(), 9.1F);
    // Several labels: none of them is the record's text.
    EXPECT_EQ(record->Contents(), QString());
    ASSERT_EQ(appearance.Paths().size(), 1);
    // Three dots and three pieces of line broken at the two labels.
    const auto& figures = appearance.Paths()[0]->Data()->Figures();
    ASSERT_EQ(figures.size(), 6U);
    int dots = 0;
    for (const auto& figure : figures)
        dots += figure->IsFilled() ? 1 : 0;
    EXPECT_EQ(dots, 3);
    EXPECT_TRUE(record->Bounds().Contains(Rectangle2D(0, 0, 200, 100)));
    for (const auto& label : appearance.Text())
        EXPECT_TRUE(record->Bounds().Contains(Box(*label)));
}

TEST_F(DataLineAppearanceTest, AMeasuredPolylineKeepsItsTotalAsItsTextBesideTheSegmentLabels)
{
    const auto record = DataPolyLine::CreateNew(nullptr, {{0, 0}, {200, 0}, {200, 100}}, UFloat(1), ColorComponents(0xFF0000FFU),
                                                {}, Points(), true, true, {}, Enumerations::LinePattern::None);
    const auto& appearance = *record->Appearance();
    ASSERT_EQ(appearance.Text().size(), 3);
    EXPECT_EQ(appearance.Text()[2]->Text(), QStringLiteral("300pt"));
    EXPECT_EQ(record->Contents(), QStringLiteral("300pt"));
}

TEST_F(DataLineAppearanceTest, TheTotalGoesUnderAShapeWhoseMiddleSegmentLabelItWouldCover)
{
    // A step: the middle segment's label sits at the shape's centre, where
    // the total would be drawn over it.
    const auto appearance = Polyline({{0, 0}, {72, 0}, {72, 72}, {144, 72}}, true, true);
    ASSERT_EQ(appearance->Text().size(), 4);
    const auto total = Box(*appearance->Text()[3]);
    EXPECT_EQ(appearance->Text()[3]->Text(), QStringLiteral("216pt"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(total.IntersectsWith(Box(*appearance->Text()[i])));
    }
    // Full size, just under the shape, and inside the appearance's bounds.
    EXPECT_FLOAT_EQ(appearance->Text()[3]->FontSize(), appearance->Text()[0]->FontSize());
    EXPECT_LT(total.MaxY(), 0);
    EXPECT_NEAR(total.Center().X(), 72, 1e-6);
    EXPECT_TRUE(appearance->Bounds().Contains(total));
    // A shape whose centre is free keeps its total there.
    const auto open = Polyline({{0, 0}, {200, 0}, {200, 100}}, true, true);
    ASSERT_EQ(open->Text().size(), 3);
    EXPECT_GT(Box(*open->Text()[2]).MinY(), 0);
}

TEST_F(DataLineAppearanceTest, ALabelThatWouldOverlapMovesToTheFirstFreeCandidate)
{
    // The way back covers the way out: its middle is taken, its first
    // quarter (from its start at 200) is free.
    const auto appearance = Polyline({{0, 0}, {200, 0}, {0, 0}}, false, true);
    ASSERT_EQ(appearance->Text().size(), 2);
    const auto first = Box(*appearance->Text()[0]).Center();
    const auto second = Box(*appearance->Text()[1]).Center();
    // Label 5 × 0.5 × 9.1 wide, plus 0.5 and 2: the range runs 6.8125 … 193.1875.
    EXPECT_NEAR(second.X() - first.X(), (193.1875 - 6.8125) / 4, 1e-4);
    EXPECT_NEAR(second.Y(), first.Y(), 1e-9);
}

TEST_F(DataLineAppearanceTest, LabelAnglesStayWithinAQuarterTurn)
{
    struct Case
    {
        Point2D end;
        double angle;
    };
    const Case cases[] = {
        {{200, 0}, 0},
        {{-200, 0}, 0},
        {{0, 200}, std::numbers::pi / 2},
        {{0, -200}, -std::numbers::pi / 2},
        {{-200, 200}, -std::numbers::pi / 4},
        {{-200, -200}, std::numbers::pi / 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end.X() * 1000 + c.end.Y());
        const auto appearance = Polyline({{0, 0}, c.end}, false, true);
        ASSERT_EQ(appearance->Text().size(), 1);
        const double angle = RotationOf(*appearance->Text()[0]);
        EXPECT_NEAR(angle, c.angle, 1e-9);
        EXPECT_LE(std::abs(angle), std::numbers::pi / 2 + 1e-9);
    }
}

TEST_F(DataLineAppearanceTest, ASegmentTooShortForItsLabelGetsItAcrossItsMiddle)
{
    const auto appearance = Polyline({{0, 0}, {10, 0}}, false, true);
    ASSERT_EQ(appearance->Text().size(), 1);
    const auto& label = *appearance->Text()[0];
    EXPECT_NEAR(RotationOf(label), -std::numbers::pi / 2, 1e-9);
    // The upright box's centre lands on the segment's middle.
    const double width = 4 * 0.5 * 9.1;
    const Point2D uprightCenter((-0.5 + width + 2) / 2, 1.12 * 9.1 / 2);
    const auto placed = uprightCenter.Transform(label.Transform());
    EXPECT_NEAR(placed.X(), 5, 1e-4);
    EXPECT_NEAR(placed.Y(), 0, 1e-4);
}

TEST_F(DataLineAppearanceTest, APatternWithoutMainLineStillCoversIt)
{
    const QList<Point2D> points{{0, 0}, {200, 0}, {200, 100}};
    const auto pattern = Enumerations::LinePattern::CircleMiddleOpen;
    Types::Geometry::PathGeometry2D figures;
    Geometry::Graphics::LineArrow::ApplyCustomLineStyle(figures, points, pattern, UFloat(1));
    ASSERT_FALSE(figures.Figures().empty());
    const auto appearance = Polyline(points, false, false, pattern);
    // One path per pattern figure and none for the main line.
    EXPECT_EQ(static_cast<std::size_t>(appearance->Paths().size()), figures.Figures().size());
    const auto plain = Polyline(points, false, false);
    ASSERT_EQ(plain->Paths().size(), 1);
    EXPECT_TRUE(appearance->Bounds().Contains(plain->Bounds()));
}

TEST_F(DataLineAppearanceTest, FitTextShrinksButNeverEnlarges)
{
    struct Case
    {
        Rectangle2D limit;
        float size;
    };
    // "abcd" at 10 is 20 × 11.2.
    const Case cases[] = {
        {Rectangle2D(0, 0, 400, 300), 10},
        {Rectangle2D(100, 100, 110, 200), 5},
        {Rectangle2D(0, 0, 400, 5.6), 5},
    };
    for (const auto& c : cases) {
        auto label = DataAppearance::CreateTextGraphic(ColorComponents(0xFF000000U), QStringLiteral("abcd"), 10);
        const auto [fitted, box] = DataAppearance::FitText(label, c.limit, 10, Angle(0));
        EXPECT_NEAR(static_cast<float>(fitted->FontSize()), c.size, 1e-5);
        EXPECT_NEAR(box.Center().X(), c.limit.Center().X(), 1e-6);
        EXPECT_NEAR(box.Center().Y(), c.limit.Center().Y(), 1e-6);
        EXPECT_EQ(box, Box(*fitted));
    }
}

TEST_F(DataLineAppearanceTest, AMeasuredLineKeepsItsLabelAndThePreviousMatrix)
{
    auto record = DataLine::CreateNew(nullptr, Line2D(0, 0, 100, 0), LineEndStyle::None, LineEndStyle::ArrowOpen,
                                      Enumerations::LinePattern::None, QList<double>{}, UFloat(1), ColorComponents(0xFF0000FFU),
                                      {}, Points());
    ASSERT_EQ(record->Appearance()->Text().size(), 1);
    EXPECT_EQ(record->Contents(), QStringLiteral("100pt"));
    EXPECT_FLOAT_EQ(record->Appearance()->Text().front()->FontSize(), 9.1F);
    EXPECT_EQ(record->Appearance()->Matrix(), Matrix2D());
    EXPECT_TRUE(record->Bounds().Contains(Box(*record->Appearance()->Text().front())));

    record->Appearance()->SetMatrix(Matrix2D::CreateScale(2));
    EXPECT_EQ(DataAppearance::From(*record)->Matrix(), Matrix2D::CreateScale(2));

    record->SetLine(Line2D(5, 5, 5, 5));
    const auto empty = DataAppearance::From(*record);
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_EQ(empty->Matrix(), Matrix2D());
    EXPECT_EQ(empty->Bounds(), Rectangle2D());
}

TEST_F(DataLineAppearanceTest, ALineNeedsADashListAndAnEmptyOneIsSolid)
{
    try {
        DataLine::CreateNew(nullptr, Line2D(0, 0, 100, 0), LineEndStyle::None, LineEndStyle::None,
                            Enumerations::LinePattern::None, std::nullopt, UFloat(1), {}, {}, std::nullopt);
        FAIL() << "no error";
    } catch (const Diagnostics::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("dashedPattern"));
        EXPECT_EQ(error.Message(), QStringLiteral("IPdfLine's DashedPattern cannot be null"));
    }
    const auto solid = DataLine::CreateNew(nullptr, Line2D(0, 0, 100, 0), LineEndStyle::None, LineEndStyle::None,
                                           Enumerations::LinePattern::None, QList<double>{}, UFloat(1), {}, {}, std::nullopt);
    EXPECT_TRUE(solid->DashedPattern().isEmpty());
    EXPECT_TRUE(solid->Appearance()->Text().isEmpty());
    EXPECT_EQ(solid->Contents(), QString());
    for (const auto& path : solid->Appearance()->Paths())
        EXPECT_TRUE(!path->DashedPattern() || path->DashedPattern()->isEmpty());
}

TEST_F(DataLineAppearanceTest, APolylineWithARotationMatrixKeepsIt)
{
    DataPolyLine record;
    record.SetVertices({{0, 0}, {50, 50}});
    record.SetStrokeThickness(UFloat(1));
    const auto rotation = Matrix2D::CreateRotation(std::numbers::pi / 2);
    EXPECT_EQ(DataAppearance::From(record, rotation)->Matrix(), rotation);
    EXPECT_EQ(DataAppearance::From(record)->Matrix(), Matrix2D());
}

} // namespace

} // namespace data_line_appearance_test
} // namespace Kestrova::Shared::Document::Data
