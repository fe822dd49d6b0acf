/*
 * Converts page element records into the cloud's annotation record and checks the fields that come
 * out, from types and vertices to colours and links. The fixture holds a five-page in-memory
 * document whose pages also act as cloud pages, so that page ids can be predicted from page
 * numbers. Its tests fill one element, pass it through Convert together with page 1 and a user id,
 * and compare the result with literal values. Some elements get a ready appearance first, because
 * the vertices and styles sent can come from the appearance instead of the record. The tests
 * outside the fixture need no document: they cover plain value mappings and bookmarks.
 */
#include "Kv.DataModel/Cloud/Extensions/CloudDtoExtensions.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryPage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Data/DataImage.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace Kestrova {
namespace cloud_dto_extensions_test {

namespace {

namespace Data = Shared::Document::Data;
namespace Geo = Shared::Types::Geometry;
using Cloud::Data::AnnotationDto;
using Cloud::Enumerations::CloudAnnotationType;
using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Numerics::UFloat;
using Testing::Document::MemoryDocument;
using Testing::Document::MemoryPage;

// A page of a cloud document: its id is "p" and its number.
class OnlinePage final : public MemoryPage, public Shared::Document::Cloud::IOnlinePage
{
public:
    using MemoryPage::MemoryPage;

    // The tests rely on this form: page 1 gives "p1" in PageId, and a link to page 4 contains
    // "p4".
    QString Id() const override { return QStringLiteral("p%1").arg(PageNumber()); }
    std::optional<Data::DataMeasure> DataMeasure() const override { return std::nullopt; }
    // Both hydrations finish at once and load nothing; the tests set up their elements by hand.
    Shared::Types::Async::SharedTask<> HydrateAnnotations() override { co_return; }
    Shared::Types::Async::SharedTask<> HydrateCalibrations() override { co_return; }
    std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> GetDocumentAnnotation(const QString&) const override
    {
        // No annotation is ever found by id on this page.
        return nullptr;
    }
};

class CloudDtoExtensionsTest : public ::testing::Test
{
protected:
    // Takes the element by non-const reference because the conversion may store an appearance in
    // it. An empty result is recorded as a failure and replaced by a default record, so the
    // calling test runs on instead of reading an empty optional.
    AnnotationDto Convert(Data::DataPageElementBase& element) const
    {
        const auto dto = DataPageElementBaseExtensions::ToCloudDto(element, Page(1), QStringLiteral("user-7"));
        EXPECT_TRUE(dto.has_value());
        return dto.value_or(AnnotationDto());
    }
    // The cast is to a reference, so a page of another type would throw std::bad_cast. It holds
    // because the factory given to _document makes every page an OnlinePage.
    const OnlinePage& Page(std::uint32_t number) const { return dynamic_cast<const OnlinePage&>(*_document->GetPage(number)); }

    // Gives an appearance that has bounds but no images or paths of its own; tests that need those
    // append them afterwards.
    static std::shared_ptr<Data::DataAppearance> AppearanceOver(const Geo::Rectangle2D& bounds)
    {
        auto appearance = std::make_shared<Data::DataAppearance>();
        appearance->SetBounds(bounds);
        return appearance;
    }

    // Moves two opposite corners inwards by h, which is half the stroke thickness in its caller.
    // For example (0, 0, 100, 50) with h = 2 gives (2, 2) and (98, 48).
    static QList<Geo::Point2D> DeflatedOf(const Geo::Rectangle2D& b, double h)
    {
        return {Geo::Point2D(b.MinX() + h, b.MinY() + h), Geo::Point2D(b.MaxX() - h, b.MaxY() - h)};
    }

    // Five equal pages: enough for a link to page 4 to resolve and for page 9 to be out of range.
    // GoogleTest builds a new fixture for each test, so no test sees another's document.
    std::shared_ptr<MemoryDocument> _document =
        MemoryDocument::Create(QList<Geo::Rectangle2D>(5, Geo::Rectangle2D(0, 0, 612, 792)),
                               [](const auto& document, std::uint32_t number, const Geo::Rectangle2D& bounds) {
                                   return std::make_shared<OnlinePage>(document, number, bounds);
                               });
};

// A note is used for the fields shared by the records because it adds little of its own.
TEST_F(CloudDtoExtensionsTest, CommonFieldsNameTheRecordItsPageAndItsUser)
{
    Data::DataNote note;
    note.SetId(QStringLiteral("n1"));
    note.SetContents(QStringLiteral("check"));
    note.SetBounds(Geo::Rectangle2D(0, 0, 20, 20));
    const QDateTime modified(QDate(2026, 1, 2), QTime(3, 4));
    note.SetDateModified(modified);
    const AnnotationDto dto = Convert(note);
    EXPECT_EQ(dto.AnnotationId, QStringLiteral("n1"));
    EXPECT_EQ(dto.Type, CloudAnnotationType::Note);
    EXPECT_TRUE(dto.Created.isValid()); // now, as the record has no creation time
    EXPECT_EQ(dto.LastEdited, modified);
    EXPECT_EQ(dto.Revision, 1);
    EXPECT_EQ(dto.UserId, QStringLiteral("user-7"));
    EXPECT_EQ(dto.PageId, QStringLiteral("p1"));
    EXPECT_EQ(dto.Content, QStringLiteral("check"));
    // A note sends one point instead of two corners; (10, 10) is the centre of its 20 by 20
    // bounds.
    EXPECT_EQ(dto.Vertices, (QList<Geo::Point2D>{Geo::Point2D(10, 10)}));
    EXPECT_EQ(dto.Matrix, Cloud::Data::Matrix3x2Dto());
}

// The vertices lie on the centre line of the stroke, so the bounds shrink by half the thickness on
// each side. A measure changes the type but not the vertices.
TEST_F(CloudDtoExtensionsTest, RectanglesSendTheMiddleOfTheirStroke)
{
    // With thickness 4 the inset is 2, so 100 by 50 becomes (2, 2) to (98, 48). In the 3 wide case
    // the insets cross, giving x = 2 and x = 1; the expected corners hold them in ascending order,
    // 1 then 2. The cloudy case is inset by 11: half its stroke, 1, and 10 more.
    const struct
    {
        Geo::Rectangle2D bounds;
        float thickness;
        bool cloudy;
        bool measured;
        QList<Geo::Point2D> vertices;
        CloudAnnotationType type;
    } cases[] = {
        {{0, 0, 100, 50}, 4, false, false, {{2, 2}, {98, 48}}, CloudAnnotationType::Rectangle},
        {{0, 0, 3, 50}, 4, false, false, {{1, 2}, {2, 48}}, CloudAnnotationType::Rectangle}, // narrower than its stroke
        {{0, 0, 100, 50}, 2, true, false, {{11, 11}, {89, 39}}, CloudAnnotationType::Cloud},
        {{0, 0, 100, 50}, 4, false, true, {{2, 2}, {98, 48}}, CloudAnnotationType::RectangleArea},
    };
    for (const auto& c : cases) {
        Data::DataRectangle rectangle;
        rectangle.SetStrokeThickness(UFloat(c.thickness));
        rectangle.SetIsCloudy(c.cloudy);
        // Leaving the measure unset is what keeps the other rows plain rectangles or clouds.
        if (c.measured)
            rectangle.SetMeasure(Data::DataMeasure());
        // The record's own bounds stay unset, so the expected vertices can come only from the
        // appearance.
        rectangle.SetAppearance(AppearanceOver(c.bounds));
        const AnnotationDto dto = Convert(rectangle);
        EXPECT_EQ(dto.Vertices, c.vertices) << c.bounds.Width() << " " << c.cloudy;
        EXPECT_EQ(dto.Type, c.type);
    }
}

// Conversion changes its argument here: the appearance it had to build stays on the rectangle
// afterwards.
TEST_F(CloudDtoExtensionsTest, ARectangleWithoutAnAppearanceGetsOneBuiltAndStored)
{
    Data::DataRectangle rectangle;
    rectangle.SetBounds(Geo::Rectangle2D(0, 0, 100, 50));
    rectangle.SetStrokeThickness(UFloat(4));
    const AnnotationDto dto = Convert(rectangle);
    // Must stop the test on failure, since the next line dereferences the appearance.
    ASSERT_TRUE(rectangle.Appearance());
    // Takes the expected corners from the stored appearance, not from the record's bounds, as the
    // two need not be equal. The inset 2 is half of thickness 4.
    EXPECT_EQ(dto.Vertices, DeflatedOf(rectangle.Appearance()->Bounds(), 2));
}

// An image in the appearance turns a rectangle record into an image annotation.
TEST_F(CloudDtoExtensionsTest, ImageStampsSendTheirImagesAndNoFill)
{
    Data::DataRectangle stamp;
    stamp.SetBounds(Geo::Rectangle2D(10, 20, 110, 70));
    // A fill is set on purpose, to show that it is left out of the record sent.
    stamp.SetFillColor(ColorComponents(0xFFFFFFFFu));
    // These bounds differ from the record's, so the vertices below show which of the two is used.
    auto appearance = AppearanceOver(Geo::Rectangle2D(0, 0, 1, 1));
    appearance->Images().append(std::make_shared<Data::DataImage>(QByteArray("png"), Shared::Types::Numerics::Proportion(1), QStringLiteral("img-1")));
    stamp.SetAppearance(appearance);
    const AnnotationDto dto = Convert(stamp);
    EXPECT_EQ(dto.Type, CloudAnnotationType::Image);
    EXPECT_EQ(dto.Vertices, (QList<Geo::Point2D>{{10, 20}, {110, 70}})); // the identity matrix: the record's bounds
    EXPECT_EQ(dto.ResourceReferences, QList<QString>{QStringLiteral("img-1")});
    EXPECT_FALSE(dto.FillColor);
    EXPECT_EQ(dto.Opacity, 1.0f);
}

// A highlight sends its colour as the fill and blends by multiplying; an underline sends its
// colour as the stroke, with a thickness.
TEST_F(CloudDtoExtensionsTest, TextReviewMarksCarryTheirColourByKind)
{
    const Geo::TextQuad2D quad = Geo::Rectangle2D(0, 0, 10, 5).ToQuadrilateral();
    Data::DataTextHighlight highlight;
    highlight.SetColor(ColorComponents(0xFFFFFF00u));
    highlight.SetRegions(QList<Geo::TextQuad2D>{quad});
    const AnnotationDto marked = Convert(highlight);
    EXPECT_EQ(marked.FillColor, ColorComponents(0xFFFFFF00u));
    EXPECT_EQ(marked.BlendMode, Cloud::Enumerations::CloudBlendMode::Multiply);
    // The stroke colour is absent, which differs from being present with a default value.
    EXPECT_FALSE(marked.StrokeColor);
    // One region gives four vertices, in the quad's own point order. A reader that rebuilds quads
    // depends on that order.
    EXPECT_EQ(marked.Vertices, (QList<Geo::Point2D>{quad.Point1(), quad.Point2(), quad.Point3(), quad.Point4()}));

    Data::DataTextUnderline underline;
    underline.SetColor(ColorComponents(0xFF0000FFu));
    underline.SetStrokeThickness(UFloat(1.5f));
    const AnnotationDto underlined = Convert(underline);
    EXPECT_EQ(underlined.Type, CloudAnnotationType::TextUnderline);
    EXPECT_EQ(underlined.StrokeColor, ColorComponents(0xFF0000FFu));
    EXPECT_EQ(underlined.StrokeThickness, 1.5f);
}

// The measure alone decides between the two types; the three vertices are sent either way.
TEST_F(CloudDtoExtensionsTest, PolylinesWithAMeasureAreLengths)
{
    for (const bool measured : {true, false}) {
        Data::DataPolyLine polyLine;
        polyLine.SetVertices({{0, 0}, {5, 5}, {9, 0}});
        if (measured)
            polyLine.SetMeasure(Data::DataMeasure());
        const AnnotationDto dto = Convert(polyLine);
        // Compares the numbers behind the enumeration, so renumbering its members fails here even
        // if their names stay.
        EXPECT_EQ(static_cast<int>(dto.Type), measured ? 672 : 24);
        EXPECT_EQ(dto.Vertices.size(), 3);
    }
}

// A line sends its start, then its end. A callout sends its start, its knee and two corners of its
// text box.
TEST_F(CloudDtoExtensionsTest, LinesAndCalloutsSendTheirPoints)
{
    Data::DataLine line;
    line.SetLine(Geo::Line2D(1, 2, 30, 40));
    line.SetStartStyle(Geo::Enumerations::LineEndStyle::ArrowClosed);
    line.SetEndStyle(Geo::Enumerations::LineEndStyle::Slash);
    line.SetLinePattern(Shared::Document::Enumerations::LinePattern::StarClosed);
    // As with polylines, the measure makes this line a length.
    line.SetMeasure(Data::DataMeasure());
    const AnnotationDto measured = Convert(line);
    EXPECT_EQ(measured.Type, CloudAnnotationType::Length);
    EXPECT_EQ(measured.Vertices, (QList<Geo::Point2D>{{1, 2}, {30, 40}}));
    EXPECT_EQ(measured.StrokeStartStyle, Cloud::Enumerations::CloudLineCapStyle::ClosedArrow);
    EXPECT_EQ(measured.StrokeEndStyle, Cloud::Enumerations::CloudLineCapStyle::Slash);
    EXPECT_EQ(measured.LinePattern, Cloud::Enumerations::CloudLinePattern::StarClosed);

    // The callout's text properties travel in fields named for strokes: the foreground becomes the
    // stroke colour, the background the fill colour, and the font size 12 the stroke thickness.
    Data::DataFreeTextCallout callout;
    callout.SetContents(QStringLiteral("look"));
    callout.SetForeground(ColorComponents(0xFF010203u));
    callout.SetBackground(ColorComponents(0xFFFFFFF0u));
    callout.SetFontSize(UFloat(12));
    callout.SetLineStart(Geo::Point2D(0, 0));
    callout.SetLineKnee(Geo::Point2D(5, 5));
    // This point is set so that its absence from the vertices can be seen.
    callout.SetLineEnd(Geo::Point2D(9, 9));
    callout.SetTextContainer(Geo::Rectangle2D(10, 10, 60, 30));
    const AnnotationDto boxed = Convert(callout);
    EXPECT_EQ(boxed.Type, CloudAnnotationType::Callout);
    EXPECT_EQ(boxed.Vertices, (QList<Geo::Point2D>{{0, 0}, {5, 5}, {10, 10}, {60, 30}})); // no line end
    // The callout was given no start style, so the open arrow comes from the conversion or from
    // the record's default.
    EXPECT_EQ(boxed.StrokeStartStyle, Cloud::Enumerations::CloudLineCapStyle::OpenArrow);
    EXPECT_EQ(boxed.StrokeThickness, 12.0f);
    EXPECT_EQ(boxed.StrokeColor, ColorComponents(0xFF010203u));
    EXPECT_EQ(boxed.FillColor, ColorComponents(0xFFFFFFF0u));
    EXPECT_EQ(boxed.Content, QStringLiteral("look"));
}

// The address holds the target page's cloud id, not its number, so the conversion has to look the
// target up in the document of the page it is given.
TEST_F(CloudDtoExtensionsTest, LinksAddressTheirTargetByCloudPageId)
{
    Data::DataLink link;
    link.SetLinkType(Shared::Document::Enumerations::LinkType::AreaInDocument);
    link.SetTargetPage(4);
    // The fraction 20.5 shows that the area is written without rounding to whole units, while 10
    // is written without decimals. The four numbers keep the order of the rectangle's arguments.
    link.SetDestinationArea(Geo::Rectangle2D(10, 20.5, 30, 40));
    link.SetBorderStyle(Shared::Document::Enumerations::LinkAnnotationBorderStyle::Dashed);
    link.SetStrokeColor(ColorComponents(0xFF0000FFu));
    link.SetStrokeThickness(2);
    link.SetAppearance(AppearanceOver(Geo::Rectangle2D(0, 0, 50, 20)));
    const AnnotationDto dto = Convert(link);
    EXPECT_EQ(dto.Uri, QStringLiteral("#pageId-p4-area-10-20.5-30-40"));
    EXPECT_EQ(dto.Type, CloudAnnotationType::Hyperlink);
    // The dashed border is sent as a plain stroke, so the dashes do not survive the conversion.
    EXPECT_EQ(dto.BorderStyle, Cloud::Enumerations::CloudBorderStyle::Stroke);
    EXPECT_EQ(dto.StrokeThickness, 2.0f);
    // Links are inset like rectangles: thickness 2 moves each side of the 50 by 20 bounds in by 1.
    EXPECT_EQ(dto.Vertices, (QList<Geo::Point2D>{{1, 1}, {49, 19}}));

    // The destination area is still set on the link, yet a page link leaves it out of the address.
    link.SetLinkType(Shared::Document::Enumerations::LinkType::Page);
    EXPECT_EQ(Convert(link).Uri, QStringLiteral("#pageId-p4"));
    // The document has five pages, so page 9 has no cloud id. The conversion throws instead of
    // sending an address that leads nowhere.
    link.SetTargetPage(9);
    EXPECT_THROW(DataPageElementBaseExtensions::ToCloudDto(link, Page(1), QString()),
                 Shared::Diagnostics::ArgumentOutOfRangeException);
}

// The ink and its style come from the record only while the appearance has no path. Highlight mode
// picks the blend mode.
TEST_F(CloudDtoExtensionsTest, APathWithoutAnAppearancePathSendsItsOwnInk)
{
    Data::DataPath path;
    auto ink = std::make_shared<Geo::PathGeometry2D>(Geo::PathFigure2D::CreateLine(Geo::Line2D(0, 0, 10, 10)));
    path.SetInkPaths(ink);
    path.SetStrokeThickness(UFloat(3));
    path.SetStrokeColor(ColorComponents(0xFF00FF00u));
    path.SetAppearance(AppearanceOver(Geo::Rectangle2D(0, 0, 10, 10))); // holds no path
    path.SetIsHighlightMode(true);
    const AnnotationDto dto = Convert(path);
    ASSERT_TRUE(dto.InkVertices);
    // Compares the text form of the geometries, so a copy passes as well as the same object.
    EXPECT_EQ(dto.InkVertices->Abbreviation(), ink->Abbreviation());
    EXPECT_EQ(dto.StrokeThickness, 3.0f);
    EXPECT_EQ(dto.StrokeColor, ColorComponents(0xFF00FF00u));
    // The fill is present and holds the default colour. An empty optional would not compare equal
    // to it.
    EXPECT_EQ(dto.FillColor, ColorComponents());
    EXPECT_EQ(dto.BlendMode, Cloud::Enumerations::CloudBlendMode::Multiply);

    // An appearance path wins; without thickness the fill is sent.
    auto drawn = std::make_shared<Shared::Document::Geometry::Elements::Path2D>();
    drawn->SetData(std::make_shared<Geo::PathGeometry2D>(Geo::PathFigure2D::CreateLine(Geo::Line2D(1, 1, 2, 2))));
    drawn->SetFill(ColorComponents(0xFF112233u));
    // Changes the appearance that the record already holds, so the second conversion differs from
    // the first just by this path and the highlight mode.
    path.Appearance()->Paths().append(drawn);
    path.SetIsHighlightMode(false);
    const AnnotationDto filled = Convert(path);
    // The record still has thickness 3, so the 0 shows that the style is taken from the appearance
    // path too. The colours then change roles: the fill is sent and the stroke is the default
    // colour.
    EXPECT_EQ(filled.StrokeThickness, 0.0f);
    EXPECT_EQ(filled.FillColor, ColorComponents(0xFF112233u));
    EXPECT_EQ(filled.StrokeColor, ColorComponents());
    EXPECT_EQ(filled.BlendMode, Cloud::Enumerations::CloudBlendMode::Normal);
}

// Calls the conversion directly because Convert expects a value. An element that is no annotation
// gives an empty optional and no exception, so callers have to test the result before using it.
TEST_F(CloudDtoExtensionsTest, ARecordThatIsNoAnnotationIsReportedAndGivesNothing)
{
    Data::DataAppearance appearance;
    EXPECT_FALSE(DataPageElementBaseExtensions::ToCloudDto(appearance, Page(1), QString()));
}

// Covers the whole way from element to record to JSON text and back to a record.
TEST_F(CloudDtoExtensionsTest, TheRecordReadsBackFromItsJson)
{
    Data::DataPolyLine polyLine;
    polyLine.SetId(QStringLiteral("pl"));
    // 0.125 is exact in binary, so it is a true halfway case for two decimals: 0.12 and 0.13 are
    // equally near, and the even digit wins.
    polyLine.SetVertices({{0.125, 0}, {5, 5}});
    polyLine.SetLinePattern(Shared::Document::Enumerations::LinePattern::ArrowRight);
    polyLine.SetStrokeColor(ColorComponents(0xFFAB0000u));
    // Dumping and parsing again sends the values through text, as a reader of the stored record
    // would get them.
    const auto json = nlohmann::json::parse(nlohmann::json(Convert(polyLine)).dump());
    EXPECT_EQ(json.at("type"), "PolyLine");
    EXPECT_EQ(json.at("linePattern"), "ArrowRight");
    // Colours are written as eight hex digits without a prefix, in the same order as the 32-bit
    // value.
    EXPECT_EQ(json.at("strokeColor"), "FFAB0000");
    const auto back = json.get<AnnotationDto>();
    EXPECT_EQ(back.AnnotationId, QStringLiteral("pl"));
    EXPECT_EQ(back.LinePattern, Cloud::Enumerations::CloudLinePattern::ArrowRight);
    // Two decimals, halfway to even, read back at single precision.
    EXPECT_EQ(back.Vertices, (QList<Geo::Point2D>{{0.12f, 0}, {5, 5}}));
}

// These mappings take plain values, so the tests need neither a document nor an element.
TEST(CloudValueConversionsTest, TypesStylesAndTools)
{
    // Pairs each annotation type with its number in the cloud. A snapshot maps to 0 and does not
    // throw.
    const struct
    {
        AnnotationType type;
        int cloud;
    } types[] = {{AnnotationType::Rectangle, 4},    {AnnotationType::TextStrikeout, 667}, {AnnotationType::Path, 1},
                 {AnnotationType::FreeText, 16},    {AnnotationType::WidgetSignature, 10}, {AnnotationType::FreeTextCallout, 43},
                 {AnnotationType::Snapshot, 0}};
    for (const auto& c : types)
        EXPECT_EQ(static_cast<int>(AnnotationTypeExtensions::ToCloudAnnotationType(c.type)), c.cloud);

    using Geo::Enumerations::LineJoin;
    EXPECT_EQ(LineJoinExtensions::ToCloudLineJoinStyle(LineJoin::Miter), Cloud::Enumerations::CloudLineJoinStyle::Mitre);
    EXPECT_EQ(LineJoinExtensions::ToCloudLineJoinStyle(LineJoin::Round), Cloud::Enumerations::CloudLineJoinStyle::Round);
    using Geo::Enumerations::BlendMode2D;
    EXPECT_EQ(BlendMode2DExtensions::FromCloudBlendMode(BlendMode2DExtensions::ToCloudBlendMode(BlendMode2D::Multiply)),
              BlendMode2D::Multiply);
    // The way there and back is lossy: Multiply survives it, while Screen comes back as Normal.
    EXPECT_EQ(BlendMode2DExtensions::FromCloudBlendMode(BlendMode2DExtensions::ToCloudBlendMode(BlendMode2D::Screen)),
              BlendMode2D::Normal);
    using Geo::Enumerations::LineEndStyle;
    EXPECT_EQ(LineEndStyleExtensions::ToCloudLineCapStyle(LineEndStyle::ArrowOpenReversed), Cloud::Enumerations::CloudLineCapStyle::ROpenArrow);
    // The cast makes a value that the mapping does not accept; it throws and does not fall back to
    // some default cap.
    EXPECT_THROW(LineEndStyleExtensions::ToCloudLineCapStyle(static_cast<LineEndStyle>(10)),
                 Shared::Diagnostics::ArgumentOutOfRangeException);
    // Both decimals lie halfway as written and go to the even last digit: 1.005 to 1.00 and 2.675
    // to 2.68. The expected values are floats, since the results have single precision.
    EXPECT_EQ(Point2DExtensions::Round(Geo::Point2D(1.005, 2.675), 2), Geo::Point2D(1.0f, 2.68f));

    using Shared::Canvas::Tools::Model::KvPdfToolType;
    EXPECT_TRUE(KestrovaExtensions::IsUnique(KvPdfToolType::LassoSelect));
    EXPECT_FALSE(KestrovaExtensions::IsUnique(KvPdfToolType::Pen1));
    // The eraser counts as a text review tool, whereas the highlight pen does not.
    EXPECT_TRUE(KestrovaExtensions::IsTextReview(KvPdfToolType::TextReviewEraser));
    EXPECT_FALSE(KestrovaExtensions::IsTextReview(KvPdfToolType::HighlightPen));
}

// The id is new on each conversion, so a test can check its form but not its value.
TEST(CloudBookmarkTest, BookmarksTakeANewIdAndTheirPagesCloudId)
{
    Data::DataBookmark bookmark;
    bookmark.SetTitle(QStringLiteral("Intro"));
    bookmark.SetIndex(2);
    const auto dto = DataBookmarkExtensions::ToCloudDto(bookmark);
    // 36 characters is the length of a UUID with hyphens and no braces: 32 hex digits and 4
    // hyphens.
    EXPECT_EQ(dto.Id.size(), 36);
    EXPECT_EQ(dto.Title, QStringLiteral("Intro"));
    EXPECT_EQ(dto.Index, 2);
    EXPECT_TRUE(dto.TargetPage.isEmpty());
    // QString tells null from empty. The bookmark has no target page set, and the record has to
    // carry an empty string, not a null one.
    EXPECT_FALSE(dto.TargetPage.isNull());
    EXPECT_TRUE(dto.Parent.isEmpty());
}

} // namespace

} // namespace cloud_dto_extensions_test
} // namespace Kestrova
