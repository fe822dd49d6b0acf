/*
 * Compares the overloads that build a DataAppearance from a live annotation with those that build
 * it from a data record, and checks the forms that also take a matrix or a turned quad. Records
 * are added to an in-memory document, which hands back live elements; those go through the live
 * overload directly and through the record overload after conversion. The rotated-box tests share
 * one quad and expect an unrotated drawing plus a matrix, except for redactions. The ink test uses
 * a path with no document around it.
 */
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentPath.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"
#include "Kv.Shared.Document/Markup/IDocumentRedactionPreview.h"
#include "Kv.Shared.Document/Markup/IDocumentTextHighlight.h"
#include "Kv.Shared.Document/Markup/IDocumentTextUnderline.h"

#include "KvTesting/Document/FakeGeometryService.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryPage.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace Kestrova::Shared::Document::Data {
namespace data_appearance_overloads_test {

namespace {

using Types::Color::ColorComponents;
using Types::Geometry::Line2D;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::TextQuad2D;
using Types::Geometry::Enumerations::BorderStyle;
using Types::Geometry::Enumerations::LineEndStyle;
using Types::Numerics::Angle;
using Types::Numerics::UFloat;

// Shared set-up for the tests that draw. It changes process-wide state, the default locale, and
// puts the old value back after each test so that other tests in the same program do not depend on
// the order of running.
class DataAppearanceOverloadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before any test body runs, so that appearances which measure text find the
        // canvas service they need.
        Testing::Document::FakeCanvasServiceLocator::Install();
        // A default-constructed QLocale is a copy of the current default, so it has to be taken
        // before setDefault replaces it. Fixing US English keeps the digit grouping and decimal
        // sign of measured labels the same on every machine.
        _locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(_locale); }

private:
    QLocale _locale;
};

// A measure in which one page unit counts as one "pt". With a multiplier of 1 the labels show the
// page's own numbers, and the same format serves for scale, distance and area.
DataMeasure Points()
{
    DataNumberFormat scale;
    scale.SetMultiplier(1);
    scale.SetUnits(QStringLiteral("pt"));
    scale.SetPrecision(1);
    DataMeasure measure;
    measure.SetScaleX(QList<DataNumberFormat>{scale});
    measure.SetDistance(QList<DataNumberFormat>{scale});
    measure.SetArea(QList<DataNumberFormat>{scale});
    return measure;
}

// Compares the six entries by absolute difference instead of exactly, because the cosine of a
// quarter turn computed from pi / 2 is a tiny non-zero number in double arithmetic. A single entry
// more than 1e-9 apart is enough to return false.
bool Near(const Matrix2D& a, const Matrix2D& b)
{
    const double d[] = {a.M11() - b.M11(), a.M12() - b.M12(), a.M21() - b.M21(),
                        a.M22() - b.M22(), a.M31() - b.M31(), a.M32() - b.M32()};
    for (const double x : d)
        if (std::abs(x) > 1e-9)
            return false;
    return true;
}

// Bounds, matrices and texts must be equal exactly; of the paths only the number of figures is
// compared, not their coordinates. The size assertions come before the loops because both lists
// are read with the same index. A failed ASSERT leaves this helper only, and the calling loop
// carries on with its next case.
void ExpectSameAppearance(const DataAppearance& a, const DataAppearance& b)
{
    EXPECT_EQ(a.Bounds(), b.Bounds());
    EXPECT_EQ(a.Matrix(), b.Matrix());
    ASSERT_EQ(a.Paths().size(), b.Paths().size());
    for (qsizetype i = 0; i < a.Paths().size(); ++i)
        EXPECT_EQ(a.Paths()[i]->Data()->Figures().size(), b.Paths()[i]->Data()->Figures().size());
    ASSERT_EQ(a.Text().size(), b.Text().size());
    for (qsizetype i = 0; i < a.Text().size(); ++i) {
        EXPECT_EQ(a.Text()[i]->Text(), b.Text()[i]->Text());
        EXPECT_EQ(a.Text()[i]->Transform(), b.Text()[i]->Transform());
    }
}

TEST_F(DataAppearanceOverloadsTest, ALiveAnnotationDrawsAsItsRecordDoes)
{
    const auto document = Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    const auto page = document->GetPage(1);
    // The page is turned before any record is made, since the factories below receive the page and
    // the comparison is meant to cover a rotated one.
    std::dynamic_pointer_cast<Testing::Document::MemoryPage>(page)->SetRotation(PageRotation::Clockwise90);

    using Live = std::shared_ptr<Elements::IDocumentElement>;
    // Each row pairs a record with two calls. The lambdas cast to the concrete type because From
    // is chosen by static type, and a base reference would not select the overload for that kind.
    // The casts are to references, so an element of the wrong kind throws std::bad_cast instead of
    // giving a null pointer.
    struct Case
    {
        const char* name;
        std::shared_ptr<DataPageElementBase> record;
        std::function<std::shared_ptr<DataAppearance>(const Live&)> live;
        std::function<std::shared_ptr<DataAppearance>(const DataPageElementBase&)> data;
    };
    const Polygon2D square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Highlight and underline are built member by member, without a page; they get theirs in the
    // loop, before they are added.
    auto highlight = std::make_shared<DataTextHighlight>();
    highlight->SetRegions(QList<TextQuad2D>{TextQuad2D({0, 0}, {50, 0}, {50, 10}, {0, 10})});
    auto underline = std::make_shared<DataTextUnderline>();
    underline->SetRegions(QList<TextQuad2D>{TextQuad2D({0, 0}, {50, 0}, {50, 10}, {0, 10})});
    underline->SetStrokeThickness(UFloat(2));
    const Case cases[] = {
        {"rectangle", DataRectangle::CreateNewWithArea(page, Rectangle2D(10, 10, 110, 60), UFloat(2), {}, {}, Points(), {}),
         [](const Live& l) { return DataAppearance::From(dynamic_cast<const Markup::IDocumentRectangle&>(*l)); },
         [](const DataPageElementBase& r) { return DataAppearance::From(dynamic_cast<const DataRectangle&>(r)); }},
        {"redaction",
         DataRedactionPreview::CreateNew(page, Rectangle2D(10, 10, 110, 60), UFloat(2), {}, {}, {}, BorderStyle::None),
         [](const Live& l) { return DataAppearance::From(dynamic_cast<const Markup::IDocumentRedactionPreview&>(*l)); },
         [](const DataPageElementBase& r) { return DataAppearance::From(dynamic_cast<const DataRedactionPreview&>(r)); }},
        {"ellipse", DataEllipse::CreateFromLineDrag(page, Line2D(0, 0, 40, 20), UFloat(1), {}, {}, {}),
         [](const Live& l) { return DataAppearance::From(dynamic_cast<const Markup::IDocumentEllipse&>(*l)); },
         [](const DataPageElementBase& r) { return DataAppearance::From(dynamic_cast<const DataEllipse&>(r)); }},
        {"polygon", DataPolygon::CreateNew(page, square, BorderStyle::None, UFloat(1), {}, {}, Points(), {}, false),
         [](const Live& l) { return DataAppearance::From(dynamic_cast<const Markup::IDocumentPolygon&>(*l)); },
         [](const DataPageElementBase& r) { return DataAppearance::From(dynamic_cast<const DataPolygon&>(r)); }},
        {"polyline",
         DataPolyLine::CreateNew(page, {{0, 0}, {200, 0}, {200, 100}}, UFloat(1), {}, {}, Points(), true, true, {},
                                 Enumerations::LinePattern::None),
         [](const Live& l) { return DataAppearance::From(dynamic_cast<const Markup::IDocumentPolyline&>(*l)); },
         [](const DataPageElementBase& r) { return DataAppearance::From(dynamic_cast<const DataPolyLine&>(r)); }},
        {"line",
         DataLine::CreateNew(page, Line2D(0, 0, 100, 50), LineEndStyle::ArrowOpen, LineEndStyle::None,
                             Enumerations::LinePattern::None, QList<double>{}, UFloat(1), {}, {}, Points()),
         [](const Live& l) { return DataAppearance::From(dynamic_cast<const Markup::IDocumentLine&>(*l)); },
         [](const DataPageElementBase& r) { return DataAppearance::From(dynamic_cast<const DataLine&>(r)); }},
        {"highlight", highlight,
         [](const Live& l) { return DataAppearance::From(dynamic_cast<const Markup::IDocumentTextHighlight&>(*l)); },
         [](const DataPageElementBase& r) { return DataAppearance::From(dynamic_cast<const DataTextHighlight&>(r)); }},
        {"underline", underline,
         [](const Live& l) { return DataAppearance::From(dynamic_cast<const Markup::IDocumentTextUnderline&>(*l)); },
         [](const DataPageElementBase& r) { return DataAppearance::From(dynamic_cast<const DataTextUnderline&>(r)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for the two text records, which have no page yet. The rectangle, line and other
        // factory-made records were already given this same page.
        c.record->SetPage(page);
        // The document gathers one more element on every pass, while the returned list holds just
        // the one added here, which the size check confirms before created[0] is read.
        const auto created = document->AddElements({c.record});
        ASSERT_EQ(created.size(), 1);
        const auto liveAppearance = c.live(created[0]);
        // The record is converted back from the live element, so both sides start from the same
        // stored state and not from what the factory first produced. The temporary record lives
        // until the end of this statement, long enough for the call, and the appearance is held by
        // its own pointer afterwards.
        const auto recordAppearance = c.data(*DataPageElementBase::CreateFrom(created[0]));
        ASSERT_TRUE(liveAppearance && recordAppearance);
        ExpectSameAppearance(*liveAppearance, *recordAppearance);
    }
}

// The matrix given replaces the appearance's matrix without moving the drawing: the bounds stay
// those of the plain overload. Exact equality is fine here, as the matrix is handed through and
// not recomputed.
TEST_F(DataAppearanceOverloadsTest, AMatrixOverloadKeepsTheDrawingAndSetsTheMatrix)
{
    const Polygon2D square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const auto polygon = DataPolygon::CreateNew(nullptr, square, BorderStyle::None, UFloat(1), {}, {}, std::nullopt, {}, false);
    const auto rotation = Matrix2D::CreateRotation(std::numbers::pi / 3);
    const auto turned = DataAppearance::From(*polygon, rotation);
    EXPECT_EQ(turned->Matrix(), rotation);
    EXPECT_EQ(turned->Bounds(), DataAppearance::From(*polygon)->Bounds());
}

// A 40 × 20 box at (100, 100) turned a quarter about its centre.
Polygon2D TurnedQuad()
{
    // The centre is (120, 110). After the quarter turn the 40-wide side stands upright, so the
    // quad's bounds are (110, 90) to (130, 130), the same for either direction of turning.
    const Rectangle2D box(100, 100, 140, 120);
    return Polygon2D(box).Transform(Matrix2D::CreateRotation(std::numbers::pi / 2, box.Center()));
}

// Given an angle and the turned quad, the overloads recover the upright box (100, 100)–(140, 120)
// and return the turn about its centre as the matrix. The comparisons allow 1e-9 because the
// quad's corners come out of sine and cosine.
TEST_F(DataAppearanceOverloadsTest, ARotatedBoxIsDrawnUnrotatedAndTurnedByItsMatrix)
{
    const Rectangle2D box(100, 100, 140, 120);
    const Angle quarter(std::numbers::pi / 2);
    const auto expectedMatrix = Matrix2D::CreateRotation(std::numbers::pi / 2, box.Center());

    // Without a record there is nothing to draw, yet the bounds and matrix are still worked out,
    // so a caller can add its own elements to this frame.
    const auto empty = DataAppearance::From(quarter, TurnedQuad());
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(empty->Bounds().Equals(box, 1e-9));
    EXPECT_TRUE(Near(empty->Matrix(), expectedMatrix));

    DataRectangle rectangle;
    // The stroke of 4 must not widen the bounds in the record form; the live form below has a flag
    // for that.
    rectangle.SetStrokeThickness(UFloat(4));
    const auto drawn = DataAppearance::From(rectangle, quarter, TurnedQuad());
    EXPECT_TRUE(drawn->Bounds().Equals(box, 1e-9));
    EXPECT_TRUE(Near(drawn->Matrix(), expectedMatrix));
    // Turned forward, the drawing covers the quad again.
    EXPECT_TRUE(drawn->Bounds().Transform(drawn->Matrix()).Bounds().Equals(TurnedQuad().Bounds(), 1e-9));

    DataEllipse ellipse;
    const auto oval = DataAppearance::From(ellipse, quarter, TurnedQuad());
    EXPECT_TRUE(oval->Bounds().Equals(box, 1e-9));
    EXPECT_TRUE(Near(oval->Matrix(), expectedMatrix));

    // A redaction takes no angle. It is drawn straight onto the upright bounds of the quad, (110,
    // 90) to (130, 130), and its matrix stays the default one.
    DataRedactionPreview redaction;
    const auto flat = DataAppearance::From(redaction, TurnedQuad());
    EXPECT_TRUE(flat->Bounds().Equals(TurnedQuad().Bounds(), 1e-9));
    EXPECT_EQ(flat->Matrix(), Matrix2D());
}

// The last argument of the live overloads decides whether the stroke is added to the bounds. With
// false they are the bare box, with true they equal the box passed through Inflate(4). For the
// redaction the starting box is that of the turned quad, not the upright one.
TEST_F(DataAppearanceOverloadsTest, ALiveRotatedBoxGrowsByHalfTheStrokeOnlyWhenAsked)
{
    const auto document = Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    const auto page = document->GetPage(1);
    const Rectangle2D box(100, 100, 140, 120);
    const Angle quarter(std::numbers::pi / 2);
    // Both elements are added in one call and read back by position, rectangle first. Swapping the
    // order here makes the casts below throw.
    const auto created = document->AddElements(
        {DataRectangle::CreateNew(page, box, UFloat(4), {}, {}, {}, BorderStyle::None),
         DataRedactionPreview::CreateNew(page, box, UFloat(4), {}, {}, {}, BorderStyle::None)});
    ASSERT_EQ(created.size(), 2);
    const auto& rectangle = dynamic_cast<const Markup::IDocumentRectangle&>(*created[0]);
    EXPECT_TRUE(DataAppearance::From(rectangle, quarter, TurnedQuad(), false)->Bounds().Equals(box, 1e-9));
    EXPECT_TRUE(DataAppearance::From(rectangle, quarter, TurnedQuad(), true)->Bounds().Equals(box.Inflate(4), 1e-9));
    const auto& redaction = dynamic_cast<const Markup::IDocumentRedactionPreview&>(*created[1]);
    const auto quadBounds = TurnedQuad().Bounds();
    EXPECT_TRUE(DataAppearance::From(redaction, TurnedQuad(), false)->Bounds().Equals(quadBounds, 1e-9));
    EXPECT_TRUE(DataAppearance::From(redaction, TurnedQuad(), true)->Bounds().Equals(quadBounds.Inflate(4), 1e-9));
}

// The live form draws the annotation's strokes on a copy, so the stroke
// can be restyled without touching the annotation.
TEST_F(DataAppearanceOverloadsTest, ALiveInkDrawsItsStrokesOnACopy)
{
    Testing::Document::MemoryPath ink;
    const auto strokes = std::make_shared<Types::Geometry::PathGeometry2D>(QString("M 10 10 L 20 30 L 40 35"));
    ink.SetInkPaths(strokes);
    ink.SetStrokeThickness(UFloat(3));
    ink.SetStrokeColor(ColorComponents(255, 0, 0));
    ink.SetFillColor(ColorComponents(0, 0, 255, 0));
    const auto path = DataAppearance::CreateInk(ink);
    ASSERT_NE(path->Data(), nullptr);
    // Different pointers with the same abbreviation show that the geometry was copied, point for
    // point, and is not shared with the annotation.
    EXPECT_NE(path->Data().get(), strokes.get());
    EXPECT_EQ(path->Data()->Abbreviation(), strokes->Abbreviation());
    EXPECT_EQ(path->StrokeThickness(), UFloat(3));
    EXPECT_EQ(path->Stroke(), ColorComponents(255, 0, 0));
    EXPECT_EQ(path->Fill(), ColorComponents(0, 0, 255, 0));
    // No cap was set on the ink above; the path starts with a round one all the same.
    EXPECT_EQ(path->StartCap(), Types::Geometry::Enumerations::CapStyle::Round);

    // An ink without strokes still yields a geometry object, so callers may read Data() without a
    // null check.
    Testing::Document::MemoryPath empty;
    EXPECT_NE(DataAppearance::CreateInk(empty)->Data(), nullptr);
}

} // namespace

} // namespace data_appearance_overloads_test
} // namespace Kestrova::Shared::Document::Data
