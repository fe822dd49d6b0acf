// Value conversions, dictionary readers and content writing.
#include "Kv.Document.Sdk/SdkEngine.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "pc_annotation_conventions.h"

#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kestrova.PDF.SDK.UWP/PdsForm.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Types/Geometry/BezierSegment2D.h"
#include "Kv.Shared.Types/Geometry/LineSegment2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kestrova::Sdk {
namespace sdk_extensions_test {

namespace {

using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;

// Gives each test a new document and an empty dictionary to fill with entries. The members must
// stay in this order, because the document is made from the engine and the dictionary from the
// document as they are initialised.
class SdkExtensionsTest : public ::testing::Test
{
protected:
    PdfSDK sdk = SdkEngine::Instance();
    PdfDoc doc = std::move(*sdk.CreateDoc());
    PdsDictionary dict = std::move(*doc.CreateDictObject(false));

    // Stores the values under the key in order, from index 0. A second call for the same key must
    // leave only the new values: a later test goes from three numbers under C to one and expects
    // the old ones to be gone.
    PdsArray Numbers(const QString& key, std::initializer_list<float> values)
    {
        PdsArray array = std::move(*dict.PutArray(key));
        int i = 0;
        for (const float value : values)
            array.PutNumber(i++, value);
        return array;
    }
};

TEST_F(SdkExtensionsTest, OpacitiesAbove1ArePercentagesAndClamped)
{
    struct Case
    {
        float stored;
        double read;
    };
    // Only values above 1 are divided by 100, so 50 reads as 0.5 while 1.0 stays fully opaque
    // instead of becoming one percent. 150 gives 1.5 and is cut to 1.0. The expected values have
    // exact binary forms, which lets the comparison be strict although the stored numbers are
    // floats.
    for (const Case c : {Case{50, 0.5}, Case{1.0f, 1.0}, Case{150, 1.0}, Case{0.25f, 0.25}}) {
        dict.PutNumber(QStringLiteral("CA"), c.stored);
        EXPECT_DOUBLE_EQ(SdkExtensions::GetOpacity(dict), c.read) << c.stored;
    }
    // A missing entry means opaque, not invisible.
    dict.RemoveKey(QStringLiteral("CA"));
    EXPECT_DOUBLE_EQ(SdkExtensions::GetOpacity(dict), 1.0);
}

TEST_F(SdkExtensionsTest, ADashedBorderWithoutDashesReadsAsThreeOnThreeOff)
{
    EXPECT_TRUE(SdkExtensions::GetDashedLineStyle(dict).isEmpty());
    PdsDictionary border = std::move(*dict.PutDict(QStringLiteral("BS")));
    border.PutName(QStringLiteral("S"), QStringLiteral("D"));
    // The style name alone is enough for a pattern here; the array under D is optional and
    // replaces the 3, 3 default once it has numbers.
    EXPECT_EQ(SdkExtensions::GetDashedLineStyle(dict), (QList<double>{3, 3}));
    PdsArray dashes = std::move(*border.PutArray(QStringLiteral("D")));
    dashes.PutNumber(0, 5);
    dashes.PutNumber(1, 2);
    EXPECT_EQ(SdkExtensions::GetDashedLineStyle(dict), (QList<double>{5, 2}));
    // The style name decides. The dash array 5, 2 is still in the dictionary, yet it is ignored
    // once the style is no longer D.
    border.PutName(QStringLiteral("S"), QStringLiteral("S"));
    EXPECT_TRUE(SdkExtensions::GetDashedLineStyle(dict).isEmpty());
}

TEST_F(SdkExtensionsTest, CalloutLinesOfFourNumbersHaveTwoPoints)
{
    Numbers(QStringLiteral("CL"), {1, 2, 3, 4});
    EXPECT_EQ(SdkExtensions::GetCalloutLinePoints(dict), (QList<Point2D>{{1, 2}, {3, 4}}));
    Numbers(QStringLiteral("CL"), {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(SdkExtensions::GetCalloutLinePoints(dict), (QList<Point2D>{{1, 2}, {3, 4}, {5, 6}}));
    // Without the entry the result is an empty optional, so a caller can tell a missing line from
    // a list of points.
    dict.RemoveKey(QStringLiteral("CL"));
    EXPECT_FALSE(SdkExtensions::GetCalloutLinePoints(dict));
}

TEST_F(SdkExtensionsTest, TheBorderColourComesFromTheOperandsBeforeRg)
{
    // Operands from 0 to 1 scale to 0 to 255, so 0 0 1 becomes blue 255. The alpha comes from CA:
    // 0.5 times 255 is 127.5, which rounds up to 128.
    dict.PutString(QStringLiteral("DA"), QStringLiteral("0 0 1 rg /Helv 12 Tf"));
    dict.PutNumber(QStringLiteral("CA"), 0.5f);
    EXPECT_EQ(SdkExtensions::GetBorderColor(dict), ColorComponents(0, 0, 255, 128));
    // With no rg operator the whole packed value is zero, alpha included, even though CA still
    // holds 0.5.
    dict.PutString(QStringLiteral("DA"), QStringLiteral("/Helv 12 Tf"));
    EXPECT_EQ(SdkExtensions::GetBorderColor(dict).Value(), 0u);
    // An operand outside 0 to 1 throws, unlike an opacity above 1, which is scaled and clamped.
    dict.PutString(QStringLiteral("DA"), QStringLiteral("0 2 1 rg"));
    EXPECT_THROW(SdkExtensions::GetBorderColor(dict), Shared::Diagnostics::ArgumentOutOfRangeException);
}

TEST_F(SdkExtensionsTest, DatesRoundTripWithTheirOffsetAndOthersGiveNone)
{
    // A negative offset with a half hour tests both parts: the sign has to cover the minutes too,
    // so -19800 seconds is written as -05'30'.
    const QDateTime when(QDate(2024, 1, 31), QTime(23, 59, 59), Qt::OffsetFromUTC, -(5 * 3600 + 30 * 60));
    const QString text = SdkExtensions::ToSdkString(when);
    EXPECT_EQ(text, QStringLiteral("D:20240131235959-05'30'"));
    dict.PutString(QStringLiteral("M"), text);
    const auto read = SdkExtensions::GetModificationDate(dict);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, when);
    // Two QDateTime values are equal when they name the same instant, whatever their offsets, so
    // the offset needs a check of its own.
    EXPECT_EQ(read->offsetFromUtc(), when.offsetFromUtc());
    EXPECT_FALSE(SdkExtensions::DateToPortable(QStringLiteral("yesterday")));
    EXPECT_FALSE(SdkExtensions::DateToPortable(QString()));
}

TEST_F(SdkExtensionsTest, RectanglesAreNormalisedAndRotationsLimitedToTheFour)
{
    // The larger corner is stored first. Reading swaps each pair into order, giving 10, 5, 100,
    // 50, and a missing key gives the default rectangle without throwing.
    Numbers(QStringLiteral("Rect"), {100, 50, 10, 5});
    EXPECT_EQ(SdkExtensions::GetRectangle(dict, QStringLiteral("Rect")), Rectangle2D(10, 5, 100, 50));
    EXPECT_EQ(SdkExtensions::GetRectangle(dict, QStringLiteral("Missing")), Rectangle2D());
    EXPECT_EQ(SdkExtensions::ToPortableRotation(270), Shared::Document::PageRotation::Clockwise270);
    EXPECT_THROW(SdkExtensions::ToPortableRotation(45), Shared::Diagnostics::ArgumentOutOfRangeException);
    // The turn is counted the other way round: 360 - 90 = 270.
    EXPECT_EQ(SdkExtensions::ToCounterClockwise(90), 270);
    // Channels are already on the 0 to 255 scale and pass through unchanged; only the opacity is
    // scaled, 0.5 to 128. A channel of 300 is refused, not cut to 255.
    EXPECT_EQ(SdkExtensions::ToPortable(PdfRGB(0, 128, 255), 0.5), ColorComponents(0, 128, 255, 128));
    EXPECT_THROW(SdkExtensions::ToPortable(PdfRGB(0, 300, 0), 1), Shared::Diagnostics::ArgumentOutOfRangeException);
}

TEST_F(SdkExtensionsTest, AWrittenPathReadsBackTheSame)
{
    using namespace Shared::Types::Geometry;
    auto figure = std::make_shared<PathFigure2D>(Point2D(10, 10));
    figure->Segments().push_back(std::make_shared<LineSegment2D>(Point2D(50, 10)));
    figure->Segments().push_back(std::make_shared<BezierSegment2D>(Point2D(50, 50), Point2D(60, 20), Point2D(60, 40)));
    figure->SetIsClosed(true);
    Shared::Document::Geometry::Elements::Path2D path;
    path.SetData(std::make_shared<PathGeometry2D>(figure));
    path.SetStroke(ColorComponents(255, 0, 0, 255));
    path.SetFill(ColorComponents(0, 0, 255, 128));
    path.SetStrokeThickness(Shared::Types::Numerics::UFloat(2));
    auto content = doc.CreateContent();
    ASSERT_TRUE(content);
    SdkExtensions::CreatePath(*content, doc, path);
    // One path with both stroke and fill has to end up as a single content object, since the
    // checks below read both colours back from object 0.
    ASSERT_EQ(content->GetNumObjects(), 1);
    auto object = content->GetObject(0);
    auto written = std::dynamic_pointer_cast<PdsPath>(object);
    ASSERT_TRUE(written);
    auto read = SdkExtensions::AsPath(*written);
    EXPECT_EQ(read->Stroke(), path.Stroke());
    EXPECT_EQ(read->Fill(), path.Fill());
    EXPECT_FLOAT_EQ(static_cast<float>(read->StrokeThickness()), 2);
    // Reading builds new geometry, so the two are compared by their abbreviated form and not by
    // pointer.
    EXPECT_EQ(read->Data()->Abbreviation(), path.Data()->Abbreviation());
}

TEST_F(SdkExtensionsTest, AnnotationEntriesReadWithTheirDefaults)
{
    // Nothing has been written to the dictionary yet, so these are the results for missing
    // entries: a zero colour, mode 0, no identifier and the identity matrix.
    EXPECT_EQ(SdkExtensions::GetColor(dict).Value(), 0u);
    EXPECT_EQ(SdkExtensions::GetHighlightingMode(dict), 0);
    EXPECT_FALSE(SdkExtensions::GetUniqueID(dict));
    EXPECT_EQ(SdkExtensions::GetMatrix(dict, QStringLiteral("Matrix")), Shared::Types::Geometry::Matrix2D::Identity());
    Numbers(QStringLiteral("C"), {1, 0, 0});
    dict.PutNumber(QStringLiteral("CA"), 50);
    EXPECT_EQ(SdkExtensions::GetColor(dict), ColorComponents(255, 0, 0, 128));
    // A single number is not spread over the channels as a grey, which would give 128 in each. The
    // channels stay 0 while the alpha still comes from CA, where 50 reads as 0.5.
    Numbers(QStringLiteral("C"), {0.5f});
    EXPECT_EQ(SdkExtensions::GetColor(dict), ColorComponents(0, 0, 0, 128));
    // Four numbers are not converted to a colour here; the result is the same zero value as for a
    // missing entry.
    Numbers(QStringLiteral("IC"), {0, 1, 0, 1});
    EXPECT_EQ(SdkExtensions::GetInteriorColor(dict).Value(), 0u);
    Numbers(QStringLiteral("IC"), {0, 1, 0});
    dict.PutNumber(QStringLiteral("FillOpacity"), 0.5f);
    EXPECT_EQ(SdkExtensions::GetInteriorColor(dict), ColorComponents(0, 255, 0, 128));
    // An unknown name such as X reads as mode 1, whereas a missing entry read as mode 0 above, so
    // the two cases must not share one default.
    for (const auto& [name, mode] : {std::pair{"N", 0}, std::pair{"I", 1}, std::pair{"O", 2}, std::pair{"P", 3}, std::pair{"X", 1}}) {
        dict.PutName(QStringLiteral("H"), QString::fromLatin1(name));
        EXPECT_EQ(SdkExtensions::GetHighlightingMode(dict), mode) << name;
    }
    dict.PutString(QStringLiteral("NM"), QStringLiteral("id-1"));
    EXPECT_EQ(SdkExtensions::GetUniqueID(dict), QStringLiteral("id-1"));
    EXPECT_EQ(SdkExtensions::GetVertexCount(dict), 0);
    EXPECT_EQ(SdkExtensions::GetPathCount(dict), 0);
    EXPECT_EQ(SdkExtensions::GetPointCount(dict, 0), 0);
    // Five numbers make two pairs, and the odd last one is dropped. Vertex 1 is therefore numbers
    // 2 and 3 of the array, (3, 4), and an index of -1 or 2 gives the default point.
    Numbers(QStringLiteral("Vertices"), {1, 2, 3, 4, 5});
    EXPECT_EQ(SdkExtensions::GetVertexCount(dict), 2) << "whole points only";
    EXPECT_EQ(SdkExtensions::GetVertex(dict, 1), Point2D(3, 4));
    for (const int i : {-1, 2})
        EXPECT_EQ(SdkExtensions::GetVertex(dict, i), Point2D()) << i;
    // The first stroke holds 0 to 5, that is the points (0, 1), (2, 3) and (4, 5). The second
    // stroke is left empty on purpose.
    PdsArray ink = std::move(*dict.PutArray(QStringLiteral("InkList")));
    PdsArray stroke = std::move(*ink.InsertArray(0));
    for (int i = 0; i < 6; ++i)
        stroke.PutNumber(i, static_cast<float>(i));
    ink.InsertArray(1);
    EXPECT_EQ(SdkExtensions::GetPathCount(dict), 2);
    // This count is of stored numbers, not of points: six for three points. GetPoint, however,
    // takes a point index, so looping up to this count would run past the end after index 2.
    EXPECT_EQ(SdkExtensions::GetPointCount(dict, 0), 6);
    EXPECT_EQ(SdkExtensions::GetPointCount(dict, 1), 0);
    EXPECT_EQ(SdkExtensions::GetPoint(dict, 0, 2), Point2D(4, 5));
    for (const auto& [i, j] : {std::pair{0, 3}, std::pair{1, 0}, std::pair{2, 0}, std::pair{-1, 0}, std::pair{0, -1}})
        EXPECT_EQ(SdkExtensions::GetPoint(dict, i, j), Point2D()) << i << ", " << j;
    EXPECT_EQ(SdkExtensions::GetPointCount(dict, 2), 0);
    // The empty stroke adds no figure, so two ink paths give one. Its first point is the start and
    // the other two become segments, and the figure stays open.
    const auto paths = SdkExtensions::GetInkPaths(dict);
    ASSERT_EQ(paths->Figures().size(), 1u);
    EXPECT_EQ(paths->Figures()[0]->StartPoint(), Point2D(0, 1));
    EXPECT_EQ(paths->Figures()[0]->Segments().size(), 2u);
    EXPECT_FALSE(paths->Figures()[0]->IsClosed());
    // The four numbers are insets from the left, bottom, right and top. The outer box runs from 0
    // to 50 and 0 to 100, so the result is 0 + 1, 0 + 2, 50 - 3 and 100 - 4.
    Numbers(QStringLiteral("RD"), {1, 2, 3, 4});
    EXPECT_EQ(SdkExtensions::GetContentRect(dict, PdfRect(0, 100, 50, 0)), Rectangle2D(1, 2, 47, 96));
    SdkExtensions::Put(dict, QStringLiteral("Matrix"), Shared::Types::Geometry::Matrix2D::CreateTranslation(3, 4));
    EXPECT_EQ(SdkExtensions::GetMatrix(dict, QStringLiteral("Matrix")), Shared::Types::Geometry::Matrix2D::CreateTranslation(3, 4));
}

TEST_F(SdkExtensionsTest, LineEndsPatternsAndTextStylesReadByName)
{
    using Shared::Types::Geometry::Enumerations::LineEndStyle;
    EXPECT_EQ(SdkExtensions::LineEndToPortable(QStringLiteral("RClosedArrow")), LineEndStyle::ArrowClosedReversed);
    // An unknown line end name falls back to None, so an odd file can still be read.
    EXPECT_EQ(SdkExtensions::LineEndToPortable(QStringLiteral("Nonsense")), LineEndStyle::None);
    PdsArray ends = std::move(*dict.PutArray(QStringLiteral("LE")));
    ends.PutName(0, QStringLiteral("Circle"));
    ends.PutName(1, QStringLiteral("Slash"));
    EXPECT_EQ(SdkExtensions::GetStartStyle(dict), QStringLiteral("Circle"));
    EXPECT_EQ(SdkExtensions::GetEndStyle(dict), QStringLiteral("Slash"));
    // This reader takes only the single-name form of LE. While the entry is an array it gives
    // None, although both array items are set; the start and end readers serve that form.
    EXPECT_EQ(SdkExtensions::GetEndingStyle(dict), LineEndStyle::None);
    dict.PutName(QStringLiteral("LE"), QStringLiteral("Diamond"));
    EXPECT_EQ(SdkExtensions::GetEndingStyle(dict), LineEndStyle::Diamond);
    EXPECT_EQ(SdkExtensions::GetLinePattern(dict), Shared::Document::Enumerations::LinePattern::None);
    dict.PutString(QStringLiteral("LinePatternName"), QStringLiteral("ArrowRight"));
    EXPECT_EQ(SdkExtensions::GetLinePattern(dict), Shared::Document::Enumerations::LinePattern::ArrowRight);
    EXPECT_EQ(SdkExtensions::GetTextColor(dict).Value(), 0u);
    // The colour is picked out from among the other style entries. FF8000 splits into 255, 128 and
    // 0, and the alpha is 255 because the text carries none.
    dict.PutString(QStringLiteral("DS"), QStringLiteral("font: 12pt Helvetica; color:#FF8000"));
    EXPECT_EQ(SdkExtensions::GetTextColor(dict), ColorComponents(255, 128, 0, 255));
    EXPECT_EQ(SdkExtensions::ToPortable(static_cast<PdfTextAlignment>(kTextAlignmentCenter)),
              Shared::Types::Geometry::Enumerations::CharacterAlignment::Center);
    EXPECT_THROW(SdkExtensions::ToPortable(static_cast<PdfTextAlignment>(kTextAlignmentNone)),
                 Shared::Diagnostics::ArgumentOutOfRangeException);
    // Not the usual nonzero test: 1 is true, but 2 is false.
    EXPECT_TRUE(SdkExtensions::ToSdk(std::uint8_t{1}));
    EXPECT_FALSE(SdkExtensions::ToSdk(std::uint8_t{2}));
}

TEST_F(SdkExtensionsTest, AnAppearanceBecomesAFormOfItsPathsAndText)
{
    using namespace Shared::Document::Geometry::Elements;
    auto path = std::make_shared<Path2D>();
    path->SetData(std::make_shared<Shared::Types::Geometry::PathGeometry2D>(QStringLiteral("M 0,0 L 10,10")));
    path->SetStroke(ColorComponents(0, 0, 0, 255));
    auto text = std::make_shared<Text2D>();
    text->SetText(QStringLiteral("label"));
    text->SetFontSize(Shared::Types::Numerics::UFloat(10));
    text->SetFill(ColorComponents(0, 0, 0, 255));
    Shared::Document::Data::DataAppearance appearance(Rectangle2D(0, 0, 40, 20),
                                                      QList<std::shared_ptr<IVectorElement2D>>{path, text});
    auto form = SdkExtensions::CreateAppearance(doc, appearance);
    ASSERT_TRUE(form);
    // This local hides the fixture's dictionary of the same name; the checks below are about the
    // form's own stream dictionary.
    auto dict = form->GetStreamDict();
    ASSERT_TRUE(dict);
    EXPECT_EQ(SdkExtensions::GetRectangle(*dict, QStringLiteral("BBox")), Rectangle2D(0, 0, 40, 20));
    // The stream is opened again as a form, so that its content is parsed and can be counted: one
    // object for the path and one for the single line of text.
    auto drawn = doc.CreateFormFromObject(&*form, PdfMatrix());
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->GetContent()->GetNumObjects(), 2);
}

TEST_F(SdkExtensionsTest, TheSharedConventionsWriteAndReadEngineDictionaries)
{
    // The wrapper lets the shared pc_ functions work on an engine dictionary. It is created with
    // true, where the fixture passes false, and the member's IRT entry below must come out as a
    // reference to this very object and not as a copy.
    SdkDictionary annot(*doc.CreateDictObject(true));
    pc_write_color(annot, "C", "CA", pc_rgba{128, 0, 0, 255});
    EXPECT_EQ(pc_read_color(annot, "C", "CA"), (pc_rgba{128, 0, 0, 255}));
    // The first field of pc_rgba is the opacity, so 128 is read back as 128 / 255. The tolerance
    // is about half of one 1 / 255 step, which leaves room for rounding in the stored number.
    EXPECT_NEAR(SdkExtensions::GetOpacity(annot.Engine()), 128 / 255.0, 0.002);
    pc_write_group_primary(annot, {"a", "b"});
    const auto group = pc_read_group(annot);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->member_ids, (std::vector<std::string>{"a", "b"}));
    SdkDictionary member(*doc.CreateDictObject(true));
    annot.put_text("NM", "primary");
    pc_write_group_member(member, annot);
    EXPECT_TRUE(member.is_reference("IRT"));
    EXPECT_TRUE(member.get_dictionary("IRT")->same_object(annot));
    auto numbers = annot.put_array("Q");
    numbers->push_number(1);
    numbers->push_number(3);
    // Inserting moves later items along: 1, 3 becomes 1, 2, 3. An index past the end gives no
    // value and does not throw.
    numbers->insert_number(1, 2);
    EXPECT_EQ(numbers->size(), 3u);
    EXPECT_EQ(numbers->get_number(1), 2.0);
    EXPECT_FALSE(numbers->get_number(7));
}

TEST_F(SdkExtensionsTest, TextIsWrittenOneObjectPerLineAndReadsBack)
{
    Shared::Document::Geometry::Elements::Text2D text;
    // Three lines with mixed line breaks, the middle one empty. The empty line produces no object,
    // which is why two are expected and not three.
    text.SetText(QStringLiteral("first\n\r\nsecond"));
    // The first family does not exist, so the writer has to go on through the comma-separated
    // list.
    text.SetFontFamily(QStringLiteral("No Such Family Anywhere, DejaVu Sans"));
    text.SetFontSize(Shared::Types::Numerics::UFloat(12));
    text.SetLineHeight(Shared::Types::Numerics::UFloat(15));
    text.SetFill(ColorComponents(0, 128, 0, 255));
    text.SetTransform(Shared::Types::Geometry::Matrix2D::CreateTranslation(20, 100));
    auto content = doc.CreateContent();
    ASSERT_TRUE(content);
    SdkExtensions::CreateText(*content, doc, text);
    ASSERT_EQ(content->GetNumObjects(), 2);
    auto first = std::dynamic_pointer_cast<PdsText>(content->GetObject(0));
    auto second = std::dynamic_pointer_cast<PdsText>(content->GetObject(1));
    ASSERT_TRUE(first && second);
    auto read = SdkExtensions::AsText(*first);
    EXPECT_EQ(read->Text(), QStringLiteral("first"));
    EXPECT_EQ(SdkExtensions::AsText(*second)->Text(), QStringLiteral("second"));
    EXPECT_EQ(read->Fill(), text.Fill());
    // The step between the two objects is the line height of 15, not the font size of 12. The
    // first minus the second is positive because y grows upwards and the second line is lower.
    EXPECT_NEAR(read->Transform().M32() - SdkExtensions::AsText(*second)->Transform().M32(), 15, 0.01);
    EXPECT_FALSE(read->FontFamily().isEmpty());

    // No family the system has: the standard font still carries the text.
    text.SetFontFamily(QStringLiteral("No Such Family Anywhere"));
    text.SetText(QStringLiteral("plain"));
    SdkExtensions::CreateText(*content, doc, text);
    // Writing adds to the content that is already there, so the new text is object 2, after the
    // two lines from before.
    ASSERT_EQ(content->GetNumObjects(), 3);
    auto plain = SdkExtensions::AsText(*std::dynamic_pointer_cast<PdsText>(content->GetObject(2)));
    EXPECT_EQ(plain->Text(), QStringLiteral("plain"));
    EXPECT_FALSE(plain->FontFamily().isEmpty());
}

} // namespace

} // namespace sdk_extensions_test
} // namespace Kestrova::Sdk
