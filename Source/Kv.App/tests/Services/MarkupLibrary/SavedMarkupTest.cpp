/*
 * Pins the JSON text in which saved markups are stored, and how forgiving the reader of that text
 * is. EveryKind builds one markup in memory, SavedMarkupFile turns it into text, and that text
 * must equal Golden exactly, both on the first write and after being read and written again. The
 * remaining tests feed short hand-written texts to the reader or look at newly constructed
 * records. Elements take their font family from shared default text styles, so these must be set
 * before an element is constructed; the fixture does that ahead of each test.
 */
#include "Kv.App/SavedMarkup.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <gtest/gtest.h>

#include <clocale>

namespace Kestrova {
namespace saved_markup_test {

namespace {

using AnnotationType = SavedMarkupElement::AnnotationType;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::PathFigure2D;
using Shared::Types::Geometry::PathGeometry2D;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;
namespace GeoEnum = Shared::Types::Geometry::Enumerations;

// Every element made here has the same bounds, which the golden text shows as
// [0.12,30.5,20.0,10.0]: first x, larger y, second x, smaller y, each rounded to two decimals.
SavedMarkupElement Element(AnnotationType type)
{
    SavedMarkupElement element;
    element.Type = type;
    element.Bounds = Rectangle2D(0.125, 10, 20.005, 30.5);
    // A default Matrix3x2Dto is the identity, with M11 and M22 at 1. A new element has no matrix
    // at all, so this line is what puts the identity entries into the text.
    element.Matrix = SavedMarkupElement::Matrix3x2Dto{};
    return element;
}

// One element of every kind the library saves.
SavedMarkup EveryKind()
{
    SavedMarkup markup;
    markup.Id = QStringLiteral("6f1c2a4e-8d3b-4c5a-9e7f-0a1b2c3d4e5f");
    // A value halfway between two hundredths goes to the even one: 0.125 is written as 0.12, but
    // 0.375 as 0.38. Rounding halves up would give 0.13 and fail the golden comparison.
    markup.Bounds = Rectangle2D(0.125, 0.375, 120.3, 90.7);

    auto rectangle = Element(AnnotationType::Rectangle);
    // The float must come out as 0.3. Widened to double and printed in full it would read
    // 0.30000001192092896.
    rectangle.StrokeThickness = 0.3F;
    // The fourth component leads in the text, so 11, 22, 33 and FF become FF112233.
    rectangle.StrokeColor = ColorComponents(0x11, 0x22, 0x33, 0xFF);
    // A colour of zero is still a colour and is written as 00000000, while a colour that was never
    // set is written as null.
    rectangle.FillColor = ColorComponents(0U);
    // Points are flattened to x, y, x, y, so these become [1.12,2.0,3.0,4.0]. Unset vertices are
    // written as null, but an empty LineStyle as [].
    rectangle.Vertices = QList<Point2D>{Point2D(1.125, 2), Point2D(3, 4)};
    rectangle.LineStyle = {3, 1.5};
    rectangle.HasDataMeasure = true;
    markup.Elements.append(rectangle);

    auto cloud = Element(AnnotationType::Rectangle);
    cloud.IsCloudy = true;
    cloud.StrokeThickness = 2;
    cloud.SetBorderStyle(GeoEnum::BorderStyle::Cloud);
    markup.Elements.append(cloud);

    auto image = Element(AnnotationType::Rectangle);
    image.ResourceId = QStringLiteral("0123456789abcdef0123456789abcdef");
    image.Opacity = 1;
    // Matrix entries, unlike bounds and vertices, are not rounded: 10.123456789 is written in
    // full. The braces fill M11, M12, M21, M22, M31 and M32 in that order.
    image.Matrix = SavedMarkupElement::Matrix3x2Dto{0.5, 0, 0, 0.5, 10.123456789, -3};
    markup.Elements.append(image);

    markup.Elements.append(Element(AnnotationType::Ellipse));

    auto line = Element(AnnotationType::Line);
    // Start, end and pattern are written as 2, 6 and 22. Being different and nonzero, they would
    // reveal two fields exchanged or one left out.
    line.StrokeStartStyle = GeoEnum::LineEndStyle::Circle;
    line.StrokeEndStyle = GeoEnum::LineEndStyle::ArrowClosed;
    line.LinePattern = SavedMarkupElement::LinePatternValue::StarClosed;
    markup.Elements.append(line);

    auto polygon = Element(AnnotationType::Polygon);
    polygon.Vertices = QList<Point2D>{Point2D(0, 0), Point2D(5, 0), Point2D(2.5, 4.335)};
    markup.Elements.append(polygon);
    markup.Elements.append(Element(AnnotationType::PolyLine));

    auto ink = Element(AnnotationType::Path);
    // InkVertices holds one entry per figure, made of runs of numbers. The start point and the
    // lines right after it share a run, a Bezier has its own run of six, and a line after a Bezier
    // opens a new run. The first figure therefore gives [1,1,2,2], [5,5,3,3,4,4] and [6,6], with
    // the Bezier's points in the argument order of AppendBezier.
    auto geometry = std::make_shared<PathGeometry2D>();
    auto first = std::make_shared<PathFigure2D>(Point2D(1, 1));
    first->AppendLine(2, 2);
    first->AppendBezier(Point2D(5, 5), Point2D(3, 3), Point2D(4, 4));
    first->AppendLine(6, 6);
    first->SetIsClosed(true);
    geometry->Figures().push_back(first);
    auto second = std::make_shared<PathFigure2D>(Point2D(7, 7));
    second->AppendBezier(Point2D(9, 9), Point2D(7.5, 7.5), Point2D(8.5, 8.5));
    geometry->Figures().push_back(second);
    ink.InkVertices = geometry;
    ink.BlendMode = GeoEnum::BlendMode2D::Multiply;
    markup.Elements.append(ink);

    auto text = Element(AnnotationType::FreeText);
    // The umlaut and the sharp s are stored as plain UTF-8 and not as numeric escapes; the
    // quotation marks are escaped with a backslash.
    text.Content = QStringLiteral("Grüße \"quoted\"");
    text.FontFamily = QStringLiteral("Helvetica");
    text.StrokeThickness = 12;
    text.HorizontalAlignment = GeoEnum::HorizontalAlignment::Center;
    text.VerticalAlignment = GeoEnum::VerticalAlignment::Bottom;
    text.FontStyle = GeoEnum::FontStyle::Italic;
    text.FontWeight = GeoEnum::FontWeight::Bold;
    text.TextDecoration = GeoEnum::TextDecoration::Linethrough;
    markup.Elements.append(text);

    auto callout = Element(AnnotationType::FreeTextCallout);
    callout.StrokeStartStyle = GeoEnum::LineEndStyle::ArrowOpen;
    callout.Vertices = QList<Point2D>{Point2D(0, 0), Point2D(1, 1), Point2D(2, 2), Point2D(3, 3)};
    markup.Elements.append(callout);

    auto snapshot = Element(AnnotationType::Snapshot);
    snapshot.ResourceId = QStringLiteral("a0b1c2d3-0000-4000-8000-000000000001");
    markup.Elements.append(snapshot);
    return markup;
}

// Adjacent raw literals join into one compact line. The comparison is by text and not by parsed
// value, so the order of the keys, the decimal in 3.0 and the absence of spaces all count.
// Enumerations appear as numbers, for example Type 1 for a rectangle, 8 for a polygon and 20 for a
// snapshot, so renumbering one would change what already stored files mean.
const char* const Golden =
    R"([{"Id":"6f1c2a4e-8d3b-4c5a-9e7f-0a1b2c3d4e5f","Bounds":[0.12,90.7,120.3,0.38],"Elements":[)"
    R"({"Type":1,"Bounds":[0.12,30.5,20.0,10.0],"StrokeThickness":0.3,"StrokeColor":"FF112233","StrokeStartStyle":0,"StrokeEndStyle":0,"LinePattern":0,"StrokeJoin":0,"FillColor":"00000000","Content":"","FontFamily":"Liberation Sans","HorizontalAlignment":0,"VerticalAlignment":0,"FontStyle":0,"FontWeight":0,"TextDecoration":0,"Opacity":0.0,"IsFlattened":false,"IsCloudy":false,"HasDataMeasure":true,"Matrix":{"M11":1.0,"M12":0.0,"M21":0.0,"M22":1.0,"M31":0.0,"M32":0.0},"BlendMode":0,"Vertices":[1.12,2.0,3.0,4.0],"InkVertices":null,"LineStyle":[3.0,1.5],"ZOrder":0.0,"ResourceId":null,"BorderStyle":0},)"
    R"({"Type":1,"Bounds":[0.12,30.5,20.0,10.0],"StrokeThickness":2.0,"StrokeColor":null,"StrokeStartStyle":0,"StrokeEndStyle":0,"LinePattern":0,"StrokeJoin":0,"FillColor":null,"Content":"","FontFamily":"Liberation Sans","HorizontalAlignment":0,"VerticalAlignment":0,"FontStyle":0,"FontWeight":0,"TextDecoration":0,"Opacity":0.0,"IsFlattened":false,"IsCloudy":true,"HasDataMeasure":false,"Matrix":{"M11":1.0,"M12":0.0,"M21":0.0,"M22":1.0,"M31":0.0,"M32":0.0},"BlendMode":0,"Vertices":null,"InkVertices":null,"LineStyle":[],"ZOrder":0.0,"ResourceId":null,"BorderStyle":1},)"
    R"({"Type":1,"Bounds":[0.12,30.5,20.0,10.0],"StrokeThickness":0.0,"StrokeColor":null,"StrokeStartStyle":0,"StrokeEndStyle":0,"LinePattern":0,"StrokeJoin":0,"FillColor":null,"Content":"","FontFamily":"Liberation Sans","HorizontalAlignment":0,"VerticalAlignment":0,"FontStyle":0,"FontWeight":0,"TextDecoration":0,"Opacity":1.0,"IsFlattened":false,"IsCloudy":false,"HasDataMeasure":false,"Matrix":{"M11":0.5,"M12":0.0,"M21":0.0,"M22":0.5,"M31":10.123456789,"M32":-3.0},"BlendMode":0,"Vertices":null,"InkVertices":null,"LineStyle":[],"ZOrder":0.0,"ResourceId":"0123456789abcdef0123456789abcdef","BorderStyle":0},)"
    R"({"Type":2,"Bounds":[0.12,30.5,20.0,10.0],"StrokeThickness":0.0,"StrokeColor":null,"StrokeStartStyle":0,"StrokeEndStyle":0,"LinePattern":0,"StrokeJoin":0,"FillColor":null,"Content":"","FontFamily":"Liberation Sans","HorizontalAlignment":0,"VerticalAlignment":0,"FontStyle":0,"FontWeight":0,"TextDecoration":0,"Opacity":0.0,"IsFlattened":false,"IsCloudy":false,"HasDataMeasure":false,"Matrix":{"M11":1.0,"M12":0.0,"M21":0.0,"M22":1.0,"M31":0.0,"M32":0.0},"BlendMode":0,"Vertices":null,"InkVertices":null,"LineStyle":[],"ZOrder":0.0,"ResourceId":null,"BorderStyle":0},)"
    R"({"Type":3,"Bounds":[0.12,30.5,20.0,10.0],"StrokeThickness":0.0,"StrokeColor":null,"StrokeStartStyle":2,"StrokeEndStyle":6,"LinePattern":22,"StrokeJoin":0,"FillColor":null,"Content":"","FontFamily":"Liberation Sans","HorizontalAlignment":0,"VerticalAlignment":0,"FontStyle":0,"FontWeight":0,"TextDecoration":0,"Opacity":0.0,"IsFlattened":false,"IsCloudy":false,"HasDataMeasure":false,"Matrix":{"M11":1.0,"M12":0.0,"M21":0.0,"M22":1.0,"M31":0.0,"M32":0.0},"BlendMode":0,"Vertices":null,"InkVertices":null,"LineStyle":[],"ZOrder":0.0,"ResourceId":null,"BorderStyle":0},)"
    R"({"Type":8,"Bounds":[0.12,30.5,20.0,10.0],"StrokeThickness":0.0,"StrokeColor":null,"StrokeStartStyle":0,"StrokeEndStyle":0,"LinePattern":0,"StrokeJoin":0,"FillColor":null,"Content":"","FontFamily":"Liberation Sans","HorizontalAlignment":0,"VerticalAlignment":0,"FontStyle":0,"FontWeight":0,"TextDecoration":0,"Opacity":0.0,"IsFlattened":false,"IsCloudy":false,"HasDataMeasure":false,"Matrix":{"M11":1.0,"M12":0.0,"M21":0.0,"M22":1.0,"M31":0.0,"M32":0.0},"BlendMode":0,"Vertices":[0.0,0.0,5.0,0.0,2.5,4.34],"InkVertices":null,"LineStyle":[],"ZOrder":0.0,"ResourceId":null,"BorderStyle":0},)"
    R"({"Type":18,"Bounds":[0.12,30.5,20.0,10.0],"StrokeThickness":0.0,"StrokeColor":null,"StrokeStartStyle":0,"StrokeEndStyle":0,"LinePattern":0,"StrokeJoin":0,"FillColor":null,"Content":"","FontFamily":"Liberation Sans","HorizontalAlignment":0,"VerticalAlignment":0,"FontStyle":0,"FontWeight":0,"TextDecoration":0,"Opacity":0.0,"IsFlattened":false,"IsCloudy":false,"HasDataMeasure":false,"Matrix":{"M11":1.0,"M12":0.0,"M21":0.0,"M22":1.0,"M31":0.0,"M32":0.0},"BlendMode":0,"Vertices":null,"InkVertices":null,"LineStyle":[],"ZOrder":0.0,"ResourceId":null,"BorderStyle":0},)"
    R"({"Type":9,"Bounds":[0.12,30.5,20.0,10.0],"StrokeThickness":0.0,"StrokeColor":null,"StrokeStartStyle":0,"StrokeEndStyle":0,"LinePattern":0,"StrokeJoin":0,"FillColor":null,"Content":"","FontFamily":"Liberation Sans","HorizontalAlignment":0,"VerticalAlignment":0,"FontStyle":0,"FontWeight":0,"TextDecoration":0,"Opacity":0.0,"IsFlattened":false,"IsCloudy":false,"HasDataMeasure":false,"Matrix":{"M11":1.0,"M12":0.0,"M21":0.0,"M22":1.0,"M31":0.0,"M32":0.0},"BlendMode":1,"Vertices":null,"InkVertices":[[[[1.0,1.0,2.0,2.0],[5.0,5.0,3.0,3.0,4.0,4.0],[6.0,6.0]]],[[[7.0,7.0],[9.0,9.0,7.5,7.5,8.5,8.5]]]],"LineStyle":[],"ZOrder":0.0,"ResourceId":null,"BorderStyle":0},)"
    R"({"Type":10,"Bounds":[0.12,30.5,20.0,10.0],"StrokeThickness":12.0,"StrokeColor":null,"StrokeStartStyle":0,"StrokeEndStyle":0,"LinePattern":0,"StrokeJoin":0,"FillColor":null,"Content":"Grüße \"quoted\"","FontFamily":"Helvetica","HorizontalAlignment":1,"VerticalAlignment":2,"FontStyle":1,"FontWeight":1,"TextDecoration":2,"Opacity":0.0,"IsFlattened":false,"IsCloudy":false,"HasDataMeasure":false,"Matrix":{"M11":1.0,"M12":0.0,"M21":0.0,"M22":1.0,"M31":0.0,"M32":0.0},"BlendMode":0,"Vertices":null,"InkVertices":null,"LineStyle":[],"ZOrder":0.0,"ResourceId":null,"BorderStyle":0},)"
    R"({"Type":19,"Bounds":[0.12,30.5,20.0,10.0],"StrokeThickness":0.0,"StrokeColor":null,"StrokeStartStyle":4,"StrokeEndStyle":0,"LinePattern":0,"StrokeJoin":0,"FillColor":null,"Content":"","FontFamily":"Liberation Sans","HorizontalAlignment":0,"VerticalAlignment":0,"FontStyle":0,"FontWeight":0,"TextDecoration":0,"Opacity":0.0,"IsFlattened":false,"IsCloudy":false,"HasDataMeasure":false,"Matrix":{"M11":1.0,"M12":0.0,"M21":0.0,"M22":1.0,"M31":0.0,"M32":0.0},"BlendMode":0,"Vertices":[0.0,0.0,1.0,1.0,2.0,2.0,3.0,3.0],"InkVertices":null,"LineStyle":[],"ZOrder":0.0,"ResourceId":null,"BorderStyle":0},)"
    R"({"Type":20,"Bounds":[0.12,30.5,20.0,10.0],"StrokeThickness":0.0,"StrokeColor":null,"StrokeStartStyle":0,"StrokeEndStyle":0,"LinePattern":0,"StrokeJoin":0,"FillColor":null,"Content":"","FontFamily":"Liberation Sans","HorizontalAlignment":0,"VerticalAlignment":0,"FontStyle":0,"FontWeight":0,"TextDecoration":0,"Opacity":0.0,"IsFlattened":false,"IsCloudy":false,"HasDataMeasure":false,"Matrix":{"M11":1.0,"M12":0.0,"M21":0.0,"M22":1.0,"M31":0.0,"M32":0.0},"BlendMode":0,"Vertices":null,"InkVertices":null,"LineStyle":[],"ZOrder":0.0,"ResourceId":"a0b1c2d3-0000-4000-8000-000000000001","BorderStyle":0})"
    R"(]}])";

class SavedMarkupTest : public ::testing::Test
{
protected:
    // The first name is the one elements start with, which is why Golden shows Liberation Sans
    // wherever EveryKind sets no family of its own.
    void SetUp() override
    {
        Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"));
    }
};

// German uses a comma as decimal separator. Number formatting that followed the C locale would
// turn 0.12 into 0,12, which JSON reads as two values.
TEST_F(SavedMarkupTest, TheLibraryFileIsWrittenAsTheGoldenFileUnderEveryLocale)
{
    // Passing null only asks for the current locale. The answer is copied because a later
    // setlocale call may overwrite the buffer behind the pointer, and the end of the test needs
    // the name to restore the process.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        std::setlocale(LC_ALL, locale);
        const QByteArray written = SavedMarkupFile::Write({EveryKind()});
        EXPECT_EQ(written.toStdString(), std::string(Golden)) << locale;
        // Rounding has to be stable here: 0.12 is read back and must be written as 0.12 again. The
        // bounds survive too, because the reader accepts the larger y first.
        const QByteArray again = SavedMarkupFile::Write(SavedMarkupFile::Read(written));
        EXPECT_EQ(again.toStdString(), std::string(Golden)) << locale;
    }
    std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(SavedMarkupTest, ReadingMatchesNamesWithoutCaseAndKeepsDefaults)
{
    // The keys differ in case from the written form, and Extra matches no field; neither stops the
    // read. An object in place of the list of vertices leaves Vertices unset instead of failing.
    const auto markups = SavedMarkupFile::Read(
        R"([{"ID":"x","elements":[{"type":19,"strokeColor":"","FILLCOLOR":"80FF0000","vertices":{"no":1},"Matrix":{"m31":5},"Extra":[1]}]}])");
    ASSERT_EQ(markups.size(), 1);
    EXPECT_EQ(markups[0].Id, QStringLiteral("x"));
    EXPECT_EQ(markups[0].ImageFilename(), QStringLiteral("bitmap-x.png"));
    const auto& element = markups[0].Elements.at(0);
    EXPECT_EQ(element.Type, AnnotationType::FreeTextCallout);
    EXPECT_FALSE(element.StrokeColor.has_value());
    EXPECT_EQ(element.FillColor, ColorComponents(0x80FF0000u));
    EXPECT_FALSE(element.Vertices.has_value());
    ASSERT_TRUE(element.Matrix.has_value());
    // The text gives m31 alone. M11 is still 1 because entries that are absent keep their identity
    // value and do not drop to 0.
    EXPECT_EQ(element.Matrix->M31, 5);
    EXPECT_EQ(element.Matrix->M11, 1);
    EXPECT_EQ(element.FontFamily, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(element.Content, QStringLiteral(""));
}

// Arrays of three or five numbers, an object, and a string holding four numbers all give the zero
// rectangle without an exception. In a proper array each axis is sorted by itself: [10,2,1,20] has
// x values 10 and 1, which become 1 to 10, while y stays 2 to 20.
TEST_F(SavedMarkupTest, BoundsOfAnyOtherShapeReadAsAllZero)
{
    for (const char* bounds : {"[1,2,3]", "[1,2,3,4,5]", "{}", "\"1,2,3,4\""}) {
        const auto markups = SavedMarkupFile::Read(QByteArray(R"([{"Bounds":)") + bounds + "}]");
        EXPECT_EQ(markups.at(0).Bounds, Rectangle2D()) << bounds;
    }
    // Corners in either order.
    EXPECT_EQ(SavedMarkupFile::ReadBounds(nlohmann::json::parse("[10, 2, 1, 20]")), Rectangle2D(1, 2, 10, 20));
}

TEST_F(SavedMarkupTest, AFileThatIsNoLibraryFailsToRead)
{
    // Text of nothing but whitespace is an empty library, not an error.
    EXPECT_TRUE(SavedMarkupFile::Read("  \n").isEmpty());
    // In turn these are broken JSON, valid JSON whose root is not an array, a word where Type
    // needs a number, and an object where Elements needs an array.
    for (const char* text : {"{", "{}", R"([{"Elements":[{"Type":"one"}]}])", R"([{"Elements":{}}])"})
        EXPECT_THROW(SavedMarkupFile::Read(text), Shared::Diagnostics::FormatException) << text;
}

TEST_F(SavedMarkupTest, RecordsStartWithTheirDefaults)
{
    SavedMarkup markup;
    EXPECT_EQ(markup.Id, QStringLiteral(""));
    EXPECT_TRUE(markup.Elements.isEmpty());
    markup.Id = QStringLiteral("a1");
    EXPECT_EQ(markup.ImageFilename(), QStringLiteral("bitmap-a1.png"));

    const SavedMarkupElement element;
    EXPECT_EQ(element.FontFamily, QStringLiteral("Liberation Sans"));
    // QString equality treats null and empty as the same, so this check is the one that tells them
    // apart: Content starts out empty but not null.
    EXPECT_FALSE(element.Content.isNull());
    EXPECT_TRUE(element.Content.isEmpty());
    EXPECT_TRUE(element.LineStyle.isEmpty());
    EXPECT_FALSE(element.Matrix.has_value());
    EXPECT_FALSE(element.StrokeColor.has_value());
}

TEST_F(SavedMarkupTest, AnElementNeedsTheDefaultTextStyles)
{
    Shared::Document::TextStyle::SetDefaultTextStyles(QString(), QString());
    EXPECT_THROW(SavedMarkupElement(), Shared::Diagnostics::InvalidOperationException);
    // The styles outlive the test, so they are put back for whatever runs next in the process. The
    // check above is an EXPECT, which lets the test reach this line even when it fails.
    Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"));
}

} // namespace

} // namespace saved_markup_test
} // namespace Kestrova
