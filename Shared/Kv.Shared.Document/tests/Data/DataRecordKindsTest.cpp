/*
 * Tests the concrete record kinds: that each annotation type is read as its own record class, that
 * the fields special to a kind survive the snapshot, and that the calculations on records give the
 * expected numbers. Data runs from an in-memory live object into a record, and in the last test
 * also the other way, from records into a memory document and back. Tables of cases hold the
 * worked examples for callout boxes and for cutting text regions. Redrawing a callout needs the
 * fake canvas service, which has to be installed before the first transform.
 */
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPdfReference.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataRedactionAppearance.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataRichMedia.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Document/Objects/IDocumentBookmark.h"

#include "KvTesting/Document/FakeGeometryService.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryViewport.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Shared::Document::Data {
namespace data_record_kinds_test {

namespace {

using Annotations::AnnotationType;
using Testing::Document::CreateMemoryAnnotation;
using Testing::Document::MemoryDocument;
using Types::Color::ColorComponents;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::TextQuad2D;

// True for the record class itself and for classes derived from it, false for a null pointer. As a
// derived class passes too, the test compares Type() as well.
template <typename Record>
bool Is(const std::shared_ptr<DataAnnotationBase>& record)
{
    return std::dynamic_pointer_cast<Record>(record) != nullptr;
}

TEST(DataRecordKindsTest, EveryKindOfAPageIsReadAsItsOwnRecordWithTheLiveIdOrANewOne)
{
    struct Case
    {
        AnnotationType type;
        std::function<bool(const std::shared_ptr<DataAnnotationBase>&)> isKind;
    };
    // The order matters: the annotations are seeded in this order and read back by position, so
    // row i is compared with the annotation at index i. A new kind needs a row here to be covered.
    const Case cases[] = {
        {AnnotationType::Rectangle, Is<DataRectangle>},
        {AnnotationType::Ellipse, Is<DataEllipse>},
        {AnnotationType::Line, Is<DataLine>},
        {AnnotationType::TextHighlight, Is<DataTextHighlight>},
        {AnnotationType::TextUnderline, Is<DataTextUnderline>},
        {AnnotationType::TextStrikeout, Is<DataTextStrikeout>},
        {AnnotationType::TextSquiggly, Is<DataTextSquiggly>},
        {AnnotationType::Polygon, Is<DataPolygon>},
        {AnnotationType::Path, Is<DataPath>},
        {AnnotationType::FreeText, Is<DataFreeText>},
        {AnnotationType::Note, Is<DataNote>},
        {AnnotationType::Link, Is<DataLink>},
        {AnnotationType::PolyLine, Is<DataPolyLine>},
        {AnnotationType::FreeTextCallout, Is<DataFreeTextCallout>},
        {AnnotationType::Snapshot, Is<DataSnapshot>},
        {AnnotationType::RichMedia, Is<DataRichMedia>},
        {AnnotationType::RedactionPreview, Is<DataRedactionPreview>},
        {AnnotationType::TextRedactionPreview, Is<DataTextRedactionPreview>},
    };
    const auto document = MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    // Pages are numbered from 1, while the annotation index on a page starts at 0.
    for (const auto& c : cases)
        document->Seed(1, CreateMemoryAnnotation(c.type));
    const auto live = document->GetPage(1)->GetAllAnnotations();
    // Guards the loop below, which uses the position in the live list as an index into the table.
    ASSERT_EQ(live.size(), static_cast<qsizetype>(std::size(cases)));
    for (qsizetype i = 0; i < live.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(static_cast<int>(c.type));
        const auto record = DataAnnotationBase::CreateFrom(live[i]);
        EXPECT_TRUE(c.isKind(record));
        EXPECT_EQ(record->Type(), c.type);
        // A plain snapshot takes over the live id, so the record can still be matched to its
        // annotation.
        EXPECT_EQ(record->Id(), live[i]->Id());
        EXPECT_EQ(record->Index(), static_cast<std::int32_t>(i));
        EXPECT_EQ(record->AssociatedAnnotation(), live[i]);

        // True as the third argument gives the record an id of its own, again 36 characters long,
        // but leaves it tied to the live annotation it was read from.
        const auto copy = DataAnnotationBase::CreateFrom(live[i], false, true);
        EXPECT_TRUE(c.isKind(copy));
        EXPECT_NE(copy->Id(), live[i]->Id());
        EXPECT_EQ(copy->Id().size(), 36);
        EXPECT_EQ(copy->AssociatedAnnotation(), live[i]);

        // Clone() returns the page element base, so a cast is needed to reach the id. Unlike the
        // copy above, a clone keeps the id of its record.
        const auto clone = std::dynamic_pointer_cast<DataAnnotationBase>(record->Clone());
        ASSERT_TRUE(clone);
        EXPECT_TRUE(c.isKind(clone));
        EXPECT_EQ(clone->Id(), record->Id());
    }
}

// Three kinds stand for the rest: a line, a callout with its text layout, and a text mark with
// regions. Each live object is filled in completely before the record is built from it.
TEST(DataRecordKindsTest, SnapshotsCopyTheFieldsOfTheirKind)
{
    namespace GeoEnum = Types::Geometry::Enumerations;
    auto line = std::make_shared<Testing::Document::MemoryLine>();
    line->SetLine({1, 2, 3, 4});
    // Start and end get different styles, so a snapshot that mixed them up would fail.
    line->SetStyles(GeoEnum::LineEndStyle::ArrowOpen, GeoEnum::LineEndStyle::Slash);
    line->SetLinePattern(Enumerations::LinePattern::ArrowUpClosed);
    line->SetDashedPattern({3, 1});
    const DataLine lineRecord(line);
    EXPECT_EQ(lineRecord.Line(), Types::Geometry::Line2D(1, 2, 3, 4));
    EXPECT_EQ(lineRecord.StartStyle(), GeoEnum::LineEndStyle::ArrowOpen);
    EXPECT_EQ(lineRecord.EndStyle(), GeoEnum::LineEndStyle::Slash);
    EXPECT_EQ(lineRecord.LinePattern(), Enumerations::LinePattern::ArrowUpClosed);
    EXPECT_EQ(lineRecord.DashedPattern(), (QList<double>{3, 1}));

    auto callout = std::make_shared<Testing::Document::MemoryFreeTextCallout>();
    callout->SetFontFamily(QStringLiteral("Arial"));
    callout->SetFontSize(Types::Numerics::UFloat(12));
    callout->SetLayout(GeoEnum::VerticalAlignment::Bottom, GeoEnum::HorizontalAlignment::Right, GeoEnum::FontWeight::Bold,
                       GeoEnum::FontStyle::Italic, GeoEnum::TextDecoration::Underline);
    // Three different points for start, knee and end, so that exchanged points show up as well.
    callout->SetLeader({1, 1}, {2, 2}, {3, 3}, GeoEnum::LineEndStyle::Circle);
    // The text box is a field of its own beside the leader points, and the snapshot must carry it
    // over unchanged.
    callout->SetTextContainer(Rectangle2D(10, 10, 50, 30));
    const DataFreeTextCallout calloutRecord(callout);
    EXPECT_EQ(calloutRecord.FontFamily(), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(calloutRecord.FontSize(), 12);
    EXPECT_EQ(calloutRecord.VerticalAlignment(), GeoEnum::VerticalAlignment::Bottom);
    EXPECT_EQ(calloutRecord.HorizontalAlignment(), GeoEnum::HorizontalAlignment::Right);
    EXPECT_EQ(calloutRecord.FontWeight(), GeoEnum::FontWeight::Bold);
    EXPECT_EQ(calloutRecord.FontStyle(), GeoEnum::FontStyle::Italic);
    EXPECT_EQ(calloutRecord.TextDecoration(), GeoEnum::TextDecoration::Underline);
    EXPECT_EQ(calloutRecord.LineStart(), Point2D(1, 1));
    EXPECT_EQ(calloutRecord.LineKnee(), Point2D(2, 2));
    EXPECT_EQ(calloutRecord.LineEnd(), Point2D(3, 3));
    EXPECT_EQ(calloutRecord.LineEndStyle(), GeoEnum::LineEndStyle::Circle);
    EXPECT_EQ(calloutRecord.TextContainer(), Rectangle2D(10, 10, 50, 30));

    auto squiggly = std::make_shared<Testing::Document::MemoryTextSquiggly>();
    squiggly->SetStrokeThickness(Types::Numerics::UFloat(2.5F));
    squiggly->SetColor(ColorComponents(0xFF00FF00U));
    // The corners run from bottom left through bottom right and top right to top left, the same
    // order as in Quads().
    squiggly->SetRegions({TextQuad2D({0, 0}, {10, 0}, {10, 5}, {0, 5})});
    const DataTextSquiggly squigglyRecord(squiggly);
    EXPECT_FLOAT_EQ(squigglyRecord.StrokeThickness(), 2.5F);
    EXPECT_EQ(squigglyRecord.Color(), ColorComponents(0xFF00FF00U));
    // The regions are optional, so this has to hold before the size is read through them.
    ASSERT_TRUE(squigglyRecord.Regions().has_value());
    EXPECT_EQ(squigglyRecord.Regions()->size(), 1);
}

// The default thickness depends on the kind: 1 for a squiggly line, 0 for underline and strikeout.
// A new record has no region list at all, which is not the same as having an empty one.
TEST(DataRecordKindsTest, NewTextReviewRecordsHaveNoRegionsAndTheirKindsStrokeThickness)
{
    EXPECT_FLOAT_EQ(DataTextSquiggly().StrokeThickness(), 1.0F);
    EXPECT_FLOAT_EQ(DataTextUnderline().StrokeThickness(), 0.0F);
    EXPECT_FLOAT_EQ(DataTextStrikeout().StrokeThickness(), 0.0F);
    EXPECT_FALSE(DataTextHighlight().Regions().has_value());
    EXPECT_EQ(DataTextHighlight().Opacity(), Types::Numerics::Proportion(1.0));
}

// A link record stores its target as a page number and its address as a string. The memory link
// shows a link with a page but no address, the local class one with an address but no page.
TEST(DataRecordKindsTest, ALinkWithoutTargetPageOrAddressReadsZeroAndNull)
{
    const DataLink record(std::make_shared<Testing::Document::MemoryLink>());
    EXPECT_EQ(record.TargetPage(), 1);
    EXPECT_TRUE(record.WebAddress().isNull());
    ASSERT_TRUE(record.DestinationArea().has_value());

    // Answers null for the page and nothing for its number, the state of a link that leads to a
    // website. The highlight mode is set to Push so that the snapshot has a value to carry over.
    class NoTargetLink final : public Testing::Document::MemoryMarkup, public virtual Annotations::IDocumentLink
    {
    public:
        NoTargetLink() : MemoryMarkup(AnnotationType::Link) {}
        Enumerations::LinkType LinkType() const override { return Enumerations::LinkType::Website; }
        QUrl Uri() const override { return QUrl(QStringLiteral("https://example.org/a")); }
        std::shared_ptr<IPage> TargetPage() const override { return nullptr; }
        std::optional<std::int32_t> TargetPageNumber() const override { return std::nullopt; }
        ColorComponents StrokeColor() const override { return {}; }
        float StrokeThickness() const override { return 0; }
        QList<double> DashedPattern() const override { return {}; }
        Enumerations::LinkAnnotationBorderStyle BorderStyle() const override
        {
            return Enumerations::LinkAnnotationBorderStyle::None;
        }
        Rectangle2D DestinationArea() const override { return {}; }
        Enumerations::LinkHighLight HighLightMode() const override { return Enumerations::LinkHighLight::Push; }
    };
    const DataLink website(std::make_shared<NoTargetLink>());
    // As pages are numbered from 1, 0 is free to mean that there is no target page.
    EXPECT_EQ(website.TargetPage(), 0);
    EXPECT_EQ(website.WebAddress(), QStringLiteral("https://example.org/a"));
    EXPECT_EQ(website.HighLightMode(), Enumerations::LinkHighLight::Push);
}

// The box is 8 font sizes wide and 4 high, and its near side lies 12 beyond the knee, whatever the
// font size. The direction follows the larger of the horizontal and vertical distance from start
// to knee, and its sign decides the side.
TEST(DataRecordKindsTest, TheDefaultCalloutBoxLiesBeyondTheKneeInTheLeadersMainDirection)
{
    struct Case
    {
        Point2D start;
        Point2D knee;
        float fontSize;
        PageRotation rotation;
        Rectangle2D expected;
    };
    // First row: size 16 gives 128 by 64, and the centre lies at 100 + 12 + 64 = 176. Third row:
    // size 10 gives 80 by 40, and the centre lies upwards at 100 + 12 + 20 = 132. With the page
    // turned by 90 or 270 degrees, width and height change places, so the sixth row has its centre
    // at 100 + 12 + 32 = 144.
    const Case cases[] = {
        {{0, 0}, {100, 10}, 16, PageRotation::None, Rectangle2D::FromCenter(176, 10, 128, 64)},
        {{0, 0}, {-100, 10}, 16, PageRotation::None, Rectangle2D::FromCenter(-176, 10, 128, 64)},
        {{0, 0}, {10, 100}, 10, PageRotation::None, Rectangle2D::FromCenter(10, 132, 80, 40)},
        {{0, 0}, {10, -100}, 10, PageRotation::None, Rectangle2D::FromCenter(10, -132, 80, 40)},
        // A tie counts as horizontal.
        {{0, 0}, {50, 50}, 10, PageRotation::None, Rectangle2D::FromCenter(102, 50, 80, 40)},
        {{0, 0}, {100, 10}, 16, PageRotation::Clockwise90, Rectangle2D::FromCenter(144, 10, 64, 128)},
        {{0, 0}, {10, 100}, 16, PageRotation::Clockwise270, Rectangle2D::FromCenter(10, 176, 64, 128)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.Center().X());
        EXPECT_TRUE(DataFreeTextCallout::GetTextContainer(c.start, c.knee, c.fontSize, c.rotation).Equals(c.expected, 1e-9));
    }
    // Left out, font size and rotation must act like 16 and None, the values of the first row.
    EXPECT_TRUE(DataFreeTextCallout::GetTextContainer({0, 0}, {100, 10}).Equals(Rectangle2D::FromCenter(176, 10, 128, 64), 1e-9));
}

TEST(DataRecordKindsTest, TransformingACalloutMovesTheLeaderAndAnUprightBoxAndDrawsItAnew)
{
    // Transforming a callout draws it anew through the canvas service, so the fake has to be in
    // place before that.
    Testing::Document::FakeCanvasServiceLocator::Install();
    DataFreeTextCallout callout;
    callout.SetLineStart({0, 0});
    callout.SetLineKnee({10, 10});
    callout.SetLineEnd({20, 10});
    callout.SetTextContainer(Rectangle2D(20, 0, 60, 20));
    callout.SetFontSize(Types::Numerics::UFloat(8));
    // Each point moves by (5, -5), for example the knee from (10, 10) to (15, 5), and the box
    // keeps its size of 40 by 20.
    callout.Transform(Types::Geometry::Matrix2D::CreateTranslation(5, -5));
    EXPECT_EQ(callout.LineStart(), Point2D(5, -5));
    EXPECT_EQ(callout.LineKnee(), Point2D(15, 5));
    EXPECT_EQ(callout.LineEnd(), Point2D(25, 5));
    EXPECT_EQ(callout.TextContainer(), Rectangle2D(25, -5, 65, 15));
    ASSERT_TRUE(callout.Appearance());
    // The bounds follow the new drawing, which has to cover both the leader from (5, -5) and the
    // box up to (65, 15).
    EXPECT_EQ(callout.Bounds(), callout.Appearance()->Bounds());
    EXPECT_TRUE(callout.Bounds().Contains(Rectangle2D(5, -5, 65, 15)));
    // The points and the box already carry the transform. A matrix on top of them would apply it a
    // second time.
    EXPECT_EQ(callout.Appearance()->Matrix(), Types::Geometry::Matrix2D::Identity());

    // A quarter turn keeps the box axis-aligned: its corners' bounding box.
    callout.Transform(Types::Geometry::Matrix2D::CreateRotation(Types::Numerics::Angle::FromDegrees(90)));
    // The turn maps (x, y) to (-y, x). The corners (25, -5) and (65, 15) become (5, 25) and (-15,
    // 65), so the box is now 20 wide and 40 high.
    EXPECT_TRUE(callout.TextContainer().Equals(Rectangle2D(-15, 25, 5, 65), 1e-9));

    // The font grows from 8 to 30, but a rebuild draws into the same leader and box, so larger
    // text must not push the bounds outwards.
    const auto before = callout.Bounds();
    callout.SetFontSize(Types::Numerics::UFloat(30));
    callout.RebuildAppearance();
    EXPECT_EQ(callout.Bounds(), before);
}

// Turns upright rectangles into text quads, with the corners in the order bottom left, bottom
// right, top right, top left.
QList<TextQuad2D> Quads(std::initializer_list<Rectangle2D> rectangles)
{
    QList<TextQuad2D> quads;
    for (const auto& r : rectangles)
        quads.append(TextQuad2D(r.BottomLeft(), r.BottomRight(), r.TopRight(), r.TopLeft()));
    return quads;
}

// Lets quads be compared as rectangles. For upright quads nothing is lost; a tilted one would be
// reduced to the box around it.
QList<Rectangle2D> BoundsOf(const QList<TextQuad2D>& quads)
{
    QList<Rectangle2D> bounds;
    for (const auto& quad : quads)
        bounds.append(quad.Bounds());
    return bounds;
}

// A region is cut only where a subtracted quad covers its full height, and then only along the
// width they share. The rest stays as separate pieces from left to right, and an untouched line
// keeps its place in the list.
TEST(DataRecordKindsTest, SubtractingRegionsCutsOnlyWhatCoversAWholeLineHeight)
{
    // Two lines of text, each 10 high, with a gap of 10 between them, so a quad for one line does
    // not touch the other.
    const auto line1 = Rectangle2D(0, 100, 100, 110);
    const auto line2 = Rectangle2D(0, 80, 100, 90);
    // Turns a rectangle by 30 degrees about its own centre, for a quad that lies over the line at
    // a slant and must cut nothing.
    const auto rotated = [](const Rectangle2D& r) {
        const auto m = Types::Geometry::Matrix2D::CreateRotation(Types::Numerics::Angle::FromDegrees(30), r.Center());
        return TextQuad2D(r.BottomLeft().Transform(m), r.BottomRight().Transform(m), r.TopRight().Transform(m),
                          r.TopLeft().Transform(m));
    };
    struct Case
    {
        const char* name;
        QList<TextQuad2D> subtrahends;
        QList<Rectangle2D> expected;
    };
    // In the middle case the span 40 to 60 leaves 0 to 40 and 60 to 100. At the right end the quad
    // reaches to 120, past the line, and leaves 0 to 70. Half the height, 5 of 10, cuts nothing.
    // Two quads given right one first still leave three pieces in order from left to right.
    const QList<Case> cases = {
        {"whole fragment", Quads({Rectangle2D(-1, 99, 101, 111)}), {line2}},
        {"middle", Quads({Rectangle2D(40, 100, 60, 110)}),
         {Rectangle2D(0, 100, 40, 110), Rectangle2D(60, 100, 100, 110), line2}},
        {"right end", Quads({Rectangle2D(70, 100, 120, 110)}), {Rectangle2D(0, 100, 70, 110), line2}},
        {"half height", Quads({Rectangle2D(40, 100, 60, 105)}), {line1, line2}},
        {"rotated line", {rotated(Rectangle2D(40, 95, 60, 115))}, {line1, line2}},
        {"two in one call", Quads({Rectangle2D(40, 100, 60, 110), Rectangle2D(10, 100, 20, 110)}),
         {Rectangle2D(0, 100, 10, 110), Rectangle2D(20, 100, 40, 110), Rectangle2D(60, 100, 100, 110), line2}},
        {"none", {}, {line1, line2}},
        {"both lines", Quads({Rectangle2D(-5, 70, 200, 120)}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each row, so that the cuts of one case do not carry over into the next.
        DataTextHighlight highlight;
        highlight.SetRegions(Quads({line1, line2}));
        highlight.SubtractRegions(c.subtrahends);
        // The regions are dereferenced without a check, so even when both lines are cut away the
        // list must be present and empty, not absent.
        const auto actual = BoundsOf(*highlight.Regions());
        ASSERT_EQ(actual.size(), c.expected.size());
        for (qsizetype i = 0; i < actual.size(); ++i)
            EXPECT_TRUE(actual[i].Equals(c.expected[i], 1e-9)) << i;
    }
}

// The top byte of the colour is its alpha, and it is raised to FF whatever it was: 0x80FF0000
// becomes 0xFFFF0000. An area preview supplies its fill colour, a text preview its text mark
// colour.
TEST(DataRecordKindsTest, TheRedactionColourIsTheRecordsColourMadeOpaque)
{
    DataRedactionPreview preview;
    preview.SetFillColor(ColorComponents(0x80FF0000U));
    EXPECT_EQ(DataRedactionAppearance(preview).Colour(), ColorComponents(0xFFFF0000U));
    DataTextRedactionPreview textPreview;
    textPreview.SetColor(ColorComponents(0x00123456U));
    EXPECT_EQ(DataRedactionAppearance(textPreview).Colour(), ColorComponents(0xFF123456U));
    // A record that is no redaction supplies no colour, and the appearance keeps the default
    // value.
    EXPECT_EQ(DataRedactionAppearance(DataRectangle()).Colour(), ColorComponents());
    DataRedactionAppearance appearance;
    EXPECT_EQ(appearance.Index(), -1);
    // The setter makes the colour opaque as well, so no later change can bring a see-through
    // redaction colour in.
    appearance.SetColour(ColorComponents(0x10ABCDEFU));
    EXPECT_EQ(appearance.Colour(), ColorComponents(0xFFABCDEFU));
}

// Two snapshots that leave something out on purpose: a bookmark record does not take its parent
// along, and a reference to a viewport has no id to give.
TEST(DataRecordKindsTest, ABookmarkSnapshotHasNoParentAndAReferenceToAViewportHasNoId)
{
    class Bookmark final : public Objects::IDocumentBookmark
    {
    public:
        Objects::DocumentObjectType ObjectType() const override { return Objects::DocumentObjectType::Bookmark; }
        std::shared_ptr<IDocumentBookmark> Parent() const override { return parent; }
        std::int32_t Index() const override { return 3; }
        std::shared_ptr<IPage> TargetPage() const override { return nullptr; }
        Enumerations::PageFitMode FitMode() const override { return Enumerations::PageFitMode::Zoom; }
        double Scale() const override { return 1.5; }
        Point2D Offset() const override { return {7, 8}; }
        QString Title() const override { return QStringLiteral("Chapter"); }
        std::shared_ptr<IDocumentBookmark> parent;
    };
    auto live = std::make_shared<Bookmark>();
    // The live bookmark needs a real parent, otherwise a null parent in the record would prove
    // nothing.
    live->parent = std::make_shared<Bookmark>();
    const DataBookmark record(live);
    EXPECT_EQ(record.Parent(), nullptr);
    EXPECT_EQ(record.Index(), 3);
    EXPECT_EQ(record.FitMode(), Enumerations::PageFitMode::Zoom);
    EXPECT_DOUBLE_EQ(record.Scale(), 1.5);
    EXPECT_EQ(record.Offset(), Point2D(7, 8));
    EXPECT_EQ(record.Title(), QStringLiteral("Chapter"));
    // The record still points to the live bookmark, and through it the parent can be reached.
    EXPECT_EQ(record.AssociatedBookmark(), live);
    EXPECT_EQ(record.ObjectType(), Objects::DocumentObjectType::Bookmark);

    const DataPdfReference viewport(std::make_shared<Testing::Document::MemoryViewport>());
    EXPECT_EQ(viewport.Id(), QStringLiteral(""));
    // The comparison above would accept a null string as well; the id of a viewport must be empty
    // but not null.
    EXPECT_FALSE(viewport.Id().isNull());
    EXPECT_TRUE(viewport.Bounds().IsEmpty());
    auto note = CreateMemoryAnnotation(AnnotationType::Note);
    note->SetId(QStringLiteral("n1"));
    EXPECT_EQ(DataPdfReference(note).Id(), QStringLiteral("n1"));
}

// The round trip: records go into the document, which creates live annotations from them, and the
// factory reads those back as records. A field dropped on either way shows up as a wrong value at
// the end.
TEST(DataRecordKindsTest, ARecordAddedToAMemoryDocumentReadsBackWithItsKindsFields)
{
    const auto document = MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    auto callout = std::make_shared<DataFreeTextCallout>();
    // AddElements() gets no page of its own, so each record has to say where it belongs.
    callout->SetPage(document->GetPage(1));
    callout->SetFontSize(Types::Numerics::UFloat(9));
    callout->SetLineKnee({4, 5});
    callout->SetTextContainer(Rectangle2D(1, 2, 3, 4));
    auto underline = std::make_shared<DataTextUnderline>();
    underline->SetPage(document->GetPage(1));
    underline->SetStrokeThickness(Types::Numerics::UFloat(3));
    underline->SetRegions(Quads({Rectangle2D(0, 0, 5, 5)}));
    const auto created = document->AddElements({callout, underline});
    // The results come in the order of the input, callout first, and the lines below index them by
    // position.
    ASSERT_EQ(created.size(), 2);

    // The factory picks the record class from the live object, and the cast gives null if it
    // picked another kind.
    const auto calloutBack = std::dynamic_pointer_cast<DataFreeTextCallout>(DataPageElementBase::CreateFrom(created[0]));
    ASSERT_TRUE(calloutBack);
    EXPECT_FLOAT_EQ(calloutBack->FontSize(), 9);
    EXPECT_EQ(calloutBack->LineKnee(), Point2D(4, 5));
    EXPECT_EQ(calloutBack->TextContainer(), Rectangle2D(1, 2, 3, 4));
    const auto underlineBack = std::dynamic_pointer_cast<DataTextUnderline>(DataPageElementBase::CreateFrom(created[1]));
    ASSERT_TRUE(underlineBack);
    EXPECT_FLOAT_EQ(underlineBack->StrokeThickness(), 3);
    EXPECT_EQ(underlineBack->Regions()->size(), 1);
}

} // namespace

} // namespace data_record_kinds_test
} // namespace Kestrova::Shared::Document::Data
