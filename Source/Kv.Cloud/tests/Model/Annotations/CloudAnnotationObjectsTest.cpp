/*
 * Builds annotation objects from cloud records through AnnotationDtoExtensions::ToAnnotation and
 * checks what they report and what they write back. A typical test takes a record from the
 * fixture, changes a few fields, converts it against a fixture page and then reads the object's
 * properties. The edit tests go on to call an edit or setter and compare Annotation(), the record
 * held by the object, with the old values returned as undo arguments. Expected numbers lean on the
 * fixture's defaults, which show in the assertions as a red stroke, a thickness of 2 and a
 * revision of 1.
 */
#include "Kv.Cloud/Data/AnnotationDtoExtensions.h"
#include "Kv.Cloud/Model/Annotations/OnlineCallout.h"
#include "Kv.Cloud/Model/Annotations/OnlineCloud.h"
#include "Kv.Cloud/Model/Annotations/OnlineLine.h"
#include "Kv.Cloud/Model/Annotations/OnlineLink.h"
#include "Kv.Cloud/Model/Annotations/OnlinePath.h"
#include "Kv.Cloud/Model/Annotations/OnlinePolygon.h"
#include "Kv.Cloud/Model/Annotations/OnlinePolyline.h"
#include "Kv.Cloud/Model/Annotations/OnlineRectangle.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextAnnotation.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextHighlight.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextSquiggly.h"
#include "Kv.Cloud/Model/OnlineAppearance.h"

#include "Model/CloudAnnotationFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Types/Geometry/Circle2D.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"

namespace Kestrova::Cloud {
namespace cloud_annotation_objects_test {

namespace {

namespace Geo = Shared::Types::Geometry;
namespace EditArgs = Shared::Document::EditArgs;
using Data::AnnotationDtoExtensions;
using Enumerations::CloudAnnotationType;
using Shared::Types::Color::ColorComponents;
using namespace Model::Annotations;

// Adds typed construction to the fixture, which supplies the records, the pages and the log that
// these tests share.
class CloudAnnotationObjectsTest : public Testing::CloudAnnotationFixture
{
protected:
    // Converts the record and casts the result to the kind the test expects. The pointer is null
    // both when the conversion yields nothing and when it yields another kind. The check is an
    // EXPECT, so a failure is reported but the null still reaches the caller; a test that expects
    // no object has to call ToAnnotation itself.
    template <typename T>
    std::shared_ptr<T> Make(const Dto& record)
    {
        auto object = std::dynamic_pointer_cast<T>(AnnotationDtoExtensions::ToAnnotation(record, Page(), QStringLiteral("doc")));
        EXPECT_NE(object, nullptr) << static_cast<int>(record.Type);
        return object;
    }
};

// The bounds rule differs by kind: some shapes grow by half the stroke, text boxes do not, and a
// highlight ignores its matrix. With the default thickness of 2, the rectangle (10, 10)-(60, 40)
// grows by 1 on each side to (9, 9)-(61, 41).
TEST_F(CloudAnnotationObjectsTest, BoundsFollowTheKindsRule)
{
    const struct
    {
        const char* name;
        CloudAnnotationType type;
        QList<Point> vertices;
        // The last two numbers are the shift in x and y. An empty initialiser behaves as the
        // identity, as the unmoved rectangle case shows. For the ellipse, whose corners are given
        // in reverse order, 9 + 100 = 109 and 61 + 100 = 161.
        Data::Matrix3x2Dto matrix;
        // Given as min X, min Y, max X, max Y after the matrix has been applied, where the kind
        // applies it. The callout's largest vertex (60, 40) doubles to (120, 80), and its leader
        // start at the origin stays put.
        Geo::Rectangle2D expected;
    } cases[] = {
        {"rectangle grown by half its stroke", CloudAnnotationType::Rectangle, {{10, 10}, {60, 40}}, {}, {9, 9, 61, 41}},
        {"moved ellipse", CloudAnnotationType::Ellipse, {{60, 40}, {10, 10}}, {1, 0, 0, 1, 100, 0}, {109, 9, 161, 41}},
        {"text box, not grown", CloudAnnotationType::TextInsert, {{10, 10}, {60, 40}}, {}, {10, 10, 60, 40}},
        {"callout over all vertices", CloudAnnotationType::Callout, {{0, 0}, {10, 10}, {20, 20}, {60, 40}}, {2, 0, 0, 2, 0, 0},
         {0, 0, 120, 80}},
        {"highlight, untransformed", CloudAnnotationType::TextHighlight, {{10, 10}, {50, 10}, {50, 20}, {10, 20}},
         {1, 0, 0, 1, 100, 0}, {10, 10, 50, 20}},
        {"polygon mapped", CloudAnnotationType::Polygon, {{0, 0}, {10, 0}, {10, 10}}, {1, 0, 0, 1, 5, 5}, {1, 1, 19, 19}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = Record(c.type, c.vertices);
        record.Matrix = c.matrix;
        const auto object = Make<OnlineAnnotation>(record);
        ASSERT_NE(object, nullptr);
        const auto bounds = object->Bounds();
        // A polygon is checked against a range, because the exact extent depends on how its joins
        // are drawn. The mapped points span 5 to 15, which is the least the bounds may cover.
        if (c.type == CloudAnnotationType::Polygon) {
            // The outline, mitred joins included, is drawn around the points.
            EXPECT_TRUE(bounds.Contains(Geo::Rectangle2D(5, 5, 15, 15)));
            // The outer limit leaves 4 units around the points. At a 45 degree corner, a mitre on
            // a half stroke of 1 reaches about 1 / sin(22.5°) = 2.6 from the point, so it fits
            // with room to spare.
            EXPECT_TRUE(c.expected.Contains(bounds, 0.001)) << bounds.MinX() << " " << bounds.MinY() << " " << bounds.MaxX() << " " << bounds.MaxY();
        } else {
            EXPECT_TRUE(bounds.Equals(c.expected, 1e-9)) << bounds.MinX() << " " << bounds.MinY() << " " << bounds.MaxX() << " "
                                                         << bounds.MaxY();
        }
    }

    // A newer record without vertices keeps the bounds it had.
    const auto highlight = Make<OnlineTextHighlight>(Record(CloudAnnotationType::TextHighlight, {{10, 10}, {50, 10}, {50, 20}, {10, 20}}));
    // Bounds and regions part ways here: the regions are read from the new, empty vertex list,
    // while the bounds stay at their last known value. Code that treats empty regions as empty
    // bounds would be wrong for such a record.
    highlight->SetAnnotation(Record(CloudAnnotationType::TextHighlight));
    EXPECT_EQ(highlight->Bounds(), Geo::Rectangle2D(10, 10, 50, 20));
    EXPECT_TRUE(highlight->Regions().isEmpty());
}

// The negative values tell truncation from rounding down: flooring would turn -0.5 into -1 and
// -3.7 into -4, where 0 and -3 are expected. ZIndex keeps the fraction, so two objects can share
// an index and still differ in z order.
TEST_F(CloudAnnotationObjectsTest, IndexTruncatesTheZOrderTowardZero)
{
    for (const auto& [z, index] : {std::pair{2.9f, 2}, std::pair{-0.5f, 0}, std::pair{-3.7f, -3}}) {
        auto record = Record(CloudAnnotationType::Rectangle, {{0, 0}, {10, 10}});
        record.ZOrder = z;
        const auto object = Make<OnlineRectangle>(record);
        EXPECT_EQ(object->Index(), index) << z;
        EXPECT_EQ(object->ZIndex(), z);
    }
}

// Edges belong to the shape in these tests. A rectangle meeting the bounds at the single corner
// (61, 41) is a hit, and one starting 0.01 further right is a miss.
TEST_F(CloudAnnotationObjectsTest, HitTestsCountTouchingAsHits)
{
    const auto object = Make<OnlineRectangle>(Record(CloudAnnotationType::Rectangle, {{10, 10}, {60, 40}})); // bounds 9..61, 9..41
    EXPECT_TRUE(object->HitTest(Geo::Rectangle2D(61, 41, 80, 80)));
    EXPECT_FALSE(object->HitTest(Geo::Rectangle2D(61.01, 41, 80, 80)));
    EXPECT_TRUE(object->HitTest(Geo::Point2D(9, 30)));
    EXPECT_FALSE(object->HitTest(Geo::Point2D(8.9, 30)));
    EXPECT_TRUE(object->HitTest(Geo::Line2D(0, 20, 100, 20)));
    EXPECT_FALSE(object->HitTest(Geo::Line2D(0, 50, 100, 50)));
    // The circle around x = 65 with radius 4 reaches back to 61, exactly the right edge, and
    // counts as a hit. Around x = 70 it reaches 66 and misses.
    EXPECT_TRUE(object->HitTest(Geo::Circle2D(Geo::Point2D(65, 30), Shared::Types::Numerics::UDouble(4))));
    EXPECT_FALSE(object->HitTest(Geo::Circle2D(Geo::Point2D(70, 30), Shared::Types::Numerics::UDouble(4))));
}

TEST_F(CloudAnnotationObjectsTest, ShapeValuesComeFromTheRecord)
{
    auto cloudRecord = Record(CloudAnnotationType::Cloud, {{10, 10}, {60, 40}});
    cloudRecord.StrokeThickness = 3;
    const auto cloud = Make<OnlineCloud>(cloudRecord);
    EXPECT_NEAR(cloud->BorderEffectIntensity(), 3.4, 1e-9);
    EXPECT_TRUE(cloud->IsCloudy());
    const auto rectangle = Make<OnlineRectangle>(Record(CloudAnnotationType::Rectangle, {{10, 10}, {60, 40}}));
    EXPECT_EQ(rectangle->BorderEffectIntensity(), 0);
    EXPECT_EQ(rectangle->FillColor(), ColorComponents()); // absent is transparent
    EXPECT_FALSE(rectangle->Measure().has_value());

    // A squiggly line whose record gives a thickness of 0 reports 1, while 2.5 passes through
    // unchanged.
    for (const auto& [thickness, reported] : {std::pair{0.0f, 1.0f}, std::pair{2.5f, 2.5f}}) {
        auto record = Record(CloudAnnotationType::TextSquiggly, {{0, 0}, {40, 0}, {40, 10}, {0, 10}});
        record.StrokeThickness = thickness;
        EXPECT_EQ(static_cast<float>(Make<OnlineTextSquiggly>(record)->StrokeThickness()), reported);
    }

    // A group id in the record makes the object a group member and is reported as the primary
    // member's id. The list of member ids stays empty, so it can't be used to tell whether an
    // object is grouped.
    auto grouped = Record(CloudAnnotationType::Rectangle, {{0, 0}, {10, 10}});
    grouped.GroupId = QStringLiteral("g-1");
    const auto member = Make<OnlineRectangle>(grouped);
    EXPECT_TRUE(member->IsInGroup());
    EXPECT_EQ(member->PrimaryGroupMemberId(), QStringLiteral("g-1"));
    EXPECT_TRUE(member->GroupMemberIds().isEmpty());
    EXPECT_FALSE(rectangle->IsInGroup());
    EXPECT_EQ(static_cast<double>(member->Opacity()), 1.0);
}

// A length annotation takes its scale from the page and subscribes to the page's change event.
// This follows that link through its life: subscribed on construction, redrawn when the scale
// changes, and unsubscribed on destruction.
TEST_F(CloudAnnotationObjectsTest, MeasuresFollowThePageAndEndWithTheObject)
{
    using Shared::Types::Numerics::LengthUnit;
    // Held for the whole test so that the subscriber count can still be read after the annotation
    // is gone. The count of 1 also relies on Page() handing Make the same page object.
    const auto page = Page();
    auto length = Make<OnlineLine>(Record(CloudAnnotationType::Length, {{0, 0}, {100, 0}}));
    ASSERT_TRUE(length->Measure().has_value());
    EXPECT_EQ(*length->Measure(), Shared::Document::Data::DataMeasure::CreateNew(1, LengthUnit::Millimeters, 1,
                                                                                 LengthUnit::Millimeters, 0));
    EXPECT_EQ(page->DataMeasureChanged.SubscriberCount(), 1);

    const auto calibrated = Shared::Document::Data::DataMeasure::CreateNew(1, LengthUnit::Centimeters, 2, LengthUnit::Meters, 1);
    const auto before = length->CloudAppearance();
    page->SetMeasure(calibrated);
    EXPECT_EQ(*length->Measure(), calibrated);
    EXPECT_NE(length->CloudAppearance(), before); // drawn again with the new scale

    // This has to release the last reference. If the subscription itself kept the object alive,
    // the destructor would not run and the count would stay at 1.
    length.reset();
    EXPECT_EQ(page->DataMeasureChanged.SubscriberCount(), 0);
}

// The record's fill colour decides whether ink is an open stroke or a filled shape. The figure
// starts with both flags set, so the unfilled pass succeeds only if building the object clears
// them, and the filled pass only if they are kept.
TEST_F(CloudAnnotationObjectsTest, InkKeepsFillFlagsAndClosingOnlyWhenFilled)
{
    for (const bool filled : {false, true}) {
        auto record = Record(CloudAnnotationType::Ink);
        auto figure = std::make_shared<Geo::PathFigure2D>(Geo::Point2D(0, 0));
        figure->AppendLine(Geo::Point2D(10, 10));
        figure->AppendLine(Geo::Point2D(20, 0));
        // As the record's reader gives every stroke.
        figure->SetIsFilled(true);
        figure->SetIsClosed(true);
        record.InkVertices = std::make_shared<Geo::PathGeometry2D>(figure);
        if (filled)
            record.FillColor = ColorComponents(0, 0, 255);
        const auto ink = Make<OnlinePath>(record);
        EXPECT_EQ(ink->IsStroke(), !filled);
        EXPECT_EQ(ink->InkPaths()->Figures().front()->IsFilled(), filled);
        EXPECT_EQ(ink->InkPaths()->Figures().front()->IsClosed(), filled);
    }
}

TEST_F(CloudAnnotationObjectsTest, LinksFindTheirTargetByAddress)
{
    using Shared::Document::Enumerations::LinkType;
    // An address names a page by its id and may add an area as four numbers split by hyphens:
    // "page-3-area-10-20-110-220" gives page 3 and (10, 20)-(110, 220). The prefix matches in any
    // mix of case shown here, and the numbers may have fractions.
    const struct
    {
        QString address;
        // False when the conversion should give no link, either because the page isn't found or
        // because the text is no address. The fields after it are then not read.
        bool built;
        LinkType type;
        std::optional<std::int32_t> pageNumber;
        Geo::Rectangle2D area;
    } cases[] = {
        {QStringLiteral("#pageId-page-2"), true, LinkType::Page, 2, {}},
        {QStringLiteral("#pageId-page-3-area-10-20-110-220"), true, LinkType::AreaInDocument, 3, {10, 20, 110, 220}},
        {QStringLiteral("#PAGEID-page-2-area-1.5-2-3-4.25"), true, LinkType::AreaInDocument, 2, {1.5, 2, 3, 4.25}},
        {QStringLiteral("https://example.org/a?b=1"), true, LinkType::Website, std::nullopt, {}},
        {QStringLiteral("#pageId-page-9"), false, {}, {}, {}},
        {QStringLiteral("no address at all"), false, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        // The log is shared by the loop's passes, so it is emptied first; otherwise the count of
        // one entry for a refused address would include entries from earlier cases.
        Log->Entries.clear();
        auto record = Record(CloudAnnotationType::Hyperlink, {{10, 10}, {60, 40}});
        record.Uri = c.address;
        // Calls the conversion directly because null is a valid outcome here, and Make would
        // report it as a failure.
        const auto link = std::dynamic_pointer_cast<OnlineLink>(
            AnnotationDtoExtensions::ToAnnotation(record, Page(), QStringLiteral("doc")));
        ASSERT_EQ(link != nullptr, c.built);
        if (!c.built) {
            ASSERT_EQ(Log->Entries.size(), 1u); // logged by the conversion
            continue;
        }
        EXPECT_EQ(link->LinkType(), c.type);
        EXPECT_EQ(link->TargetPageNumber(), c.pageNumber);
        // The number and the page object must agree. A website has no page number, so the lookup
        // is skipped for it.
        if (c.pageNumber) {
            EXPECT_EQ(link->TargetPage(), Page(static_cast<std::uint32_t>(*c.pageNumber)));
        }
        if (c.type == LinkType::AreaInDocument) {
            EXPECT_EQ(link->DestinationArea(), c.area);
        }
        if (c.type == LinkType::Website) {
            EXPECT_EQ(link->Uri(), QUrl(c.address));
        }
    }
}

TEST_F(CloudAnnotationObjectsTest, LinkBordersFollowTheRecord)
{
    using Shared::Document::Enumerations::LinkAnnotationBorderStyle;
    // The dash list splits the Stroke style in two: empty gives Solid, {2, 2} gives Dashed. Cloud
    // has no counterpart among the expected link styles and falls back to Solid.
    const struct
    {
        Enumerations::CloudBorderStyle style;
        QList<double> dashes;
        LinkAnnotationBorderStyle expected;
    } cases[] = {
        {Enumerations::CloudBorderStyle::None, {}, LinkAnnotationBorderStyle::None},
        {Enumerations::CloudBorderStyle::Stroke, {}, LinkAnnotationBorderStyle::Solid},
        {Enumerations::CloudBorderStyle::Stroke, {2, 2}, LinkAnnotationBorderStyle::Dashed},
        {Enumerations::CloudBorderStyle::Underline, {}, LinkAnnotationBorderStyle::Underline},
        {Enumerations::CloudBorderStyle::Cloud, {}, LinkAnnotationBorderStyle::Solid},
    };
    for (const auto& c : cases) {
        auto record = Record(CloudAnnotationType::Hyperlink, {{10, 10}, {60, 40}});
        // The address must lead to an existing page, since a link without a target isn't built and
        // the border could not be read.
        record.Uri = QStringLiteral("#pageId-page-1");
        record.BorderStyle = c.style;
        record.LineStyle = c.dashes;
        record.HighlightMode = Enumerations::CloudHighlightMode::Outline;
        const auto link = Make<OnlineLink>(record);
        EXPECT_EQ(link->BorderStyle(), c.expected) << static_cast<int>(c.style);
        EXPECT_EQ(link->HighLightMode(), Shared::Document::Enumerations::LinkHighLight::Outline);
        EXPECT_EQ(link->StrokeThickness(), 2.0f);
    }
}

TEST_F(CloudAnnotationObjectsTest, ShapeEditsWriteTheRecordAndReturnTheOldValues)
{
    auto record = Record(CloudAnnotationType::Rectangle, {{10, 10}, {60, 40}});
    record.BorderStyle = Enumerations::CloudBorderStyle::Cloud;
    record.LineStyle = {4, 2};
    // Starts away from the default so that the expected 4 shows the revision being counted up by
    // one, not set to a fixed value.
    record.Revision = 3;
    const auto rectangle = Make<OnlineRectangle>(record);
    int modified = 0;
    const auto connection = rectangle->Modified.Subscribe([&](const auto& sender) {
        EXPECT_EQ(sender.get(), static_cast<Shared::Document::Annotations::IDocumentAnnotation*>(rectangle.get()));
        ++modified;
    });

    EditArgs::PdfRectangleEditArgs args(1, 0, QStringLiteral("a1"), Geo::Enumerations::BorderStyle::Cloud);
    args.Color = ColorComponents(0, 128, 0);
    args.Thickness = 5;
    args.Fill = ColorComponents(1, 2, 3);
    args.DashedPattern = QList<double>{1, 1};
    // Colour, thickness, fill and dashes change together, yet the revision rises once and Modified
    // fires once. The returned arguments hold the values from before the edit.
    const auto undo = rectangle->EditRectangle(args);
    EXPECT_EQ(undo->Color, ColorComponents(255, 0, 0));
    EXPECT_EQ(undo->Thickness, 2.0);
    EXPECT_EQ(undo->Fill, ColorComponents());
    EXPECT_EQ(undo->DashedPattern, (QList<double>{4, 2}));
    EXPECT_EQ(undo->BorderStyle, Geo::Enumerations::BorderStyle::Cloud);
    const auto& after = rectangle->Annotation();
    EXPECT_EQ(after.StrokeColor, ColorComponents(0, 128, 0));
    EXPECT_EQ(after.StrokeThickness, 5.0f);
    EXPECT_EQ(after.FillColor, ColorComponents(1, 2, 3));
    EXPECT_EQ(after.LineStyle, (QList<double>{1, 1}));
    EXPECT_EQ(after.BorderStyle, Enumerations::CloudBorderStyle::Cloud); // the same style is left alone
    EXPECT_EQ(after.Revision, 4);
    EXPECT_EQ(modified, 1);

    // An edit to Undefined writes None.
    rectangle->EditRectangle(EditArgs::PdfRectangleEditArgs(1, 0, QStringLiteral("a1")));
    EXPECT_EQ(rectangle->Annotation().BorderStyle, Enumerations::CloudBorderStyle::None);

    // A negative thickness is refused before anything is written.
    EditArgs::PdfRectangleEditArgs refused(1, 0, QStringLiteral("a1"));
    refused.Color = ColorComponents(9, 9, 9);
    refused.Thickness = -1;
    EXPECT_THROW(rectangle->EditRectangle(refused), Shared::Diagnostics::ArgumentException);
    // The colour is still the one from the first edit. The second edit left its colour unset and
    // so didn't touch it, and the refused one stopped before writing. Modified stands at 2, one
    // for each accepted edit.
    EXPECT_EQ(rectangle->Annotation().StrokeColor, ColorComponents(0, 128, 0));
    EXPECT_EQ(modified, 2);
}

TEST_F(CloudAnnotationObjectsTest, KindEditsReturnTheirOwnOldValues)
{
    using Geo::Enumerations::LineEndStyle;
    const auto line = Make<OnlineLine>(Record(CloudAnnotationType::Line, {{0, 0}, {100, 0}}));
    EditArgs::PdfLineEditArgs lineArgs(1, 0, QStringLiteral("a1"));
    lineArgs.StartLineEndStyle = LineEndStyle::ArrowOpen;
    lineArgs.EndLineEndStyle = LineEndStyle::Circle;
    lineArgs.LinePattern = Shared::Document::Enumerations::LinePattern::StarClosed;
    // The two ends are set to different styles so that swapping them would show. The object
    // reports the document's line end style, while the record stores its own cap style, so the
    // edit converts between the two.
    const auto lineUndo = line->EditLine(lineArgs);
    EXPECT_EQ(lineUndo->StartLineEndStyle, LineEndStyle::None);
    EXPECT_EQ(lineUndo->EndLineEndStyle, LineEndStyle::None);
    EXPECT_EQ(lineUndo->LinePattern, Shared::Document::Enumerations::LinePattern::None);
    EXPECT_EQ(line->StartStyle(), LineEndStyle::ArrowOpen);
    EXPECT_EQ(line->Annotation().StrokeEndStyle, Enumerations::CloudLineCapStyle::Circle);
    EXPECT_EQ(line->LinePattern(), Shared::Document::Enumerations::LinePattern::StarClosed);

    auto polyRecord = Record(CloudAnnotationType::PolyLine, {{0, 0}, {10, 0}, {10, 10}});
    // The shift of 5 separates record space from page space: the stored (10, 10) comes back in the
    // undo as (15, 10). New vertices are stored as given with an identity matrix, because keeping
    // the old one would shift them again.
    polyRecord.Matrix = {1, 0, 0, 1, 5, 0};
    const auto polyline = Make<OnlinePolyline>(polyRecord);
    EditArgs::PdfPolyLineEditArgs polyArgs(1, 0, QStringLiteral("a1"));
    polyArgs.Vertices = QList<Point>{{1, 1}, {2, 2}};
    const auto polyUndo = polyline->EditPolyLine(polyArgs);
    EXPECT_EQ(polyUndo->Vertices, (QList<Point>{{5, 0}, {15, 0}, {15, 10}})); // page space
    EXPECT_EQ(polyline->Annotation().Vertices, (QList<Point>{{1, 1}, {2, 2}}));
    EXPECT_EQ(polyline->Annotation().Matrix, Data::Matrix3x2Dto()); // the unrotated appearance's

    // For ink, the single Color argument means the fill when the record has one and the stroke
    // otherwise. The old value comes from the same field, blue when filled and red when not, so
    // undo writes back to the right place.
    for (const bool filled : {false, true}) {
        auto inkRecord = Record(CloudAnnotationType::Ink);
        auto figure = std::make_shared<Geo::PathFigure2D>(Geo::Point2D(0, 0));
        figure->AppendLine(Geo::Point2D(10, 10));
        inkRecord.InkVertices = std::make_shared<Geo::PathGeometry2D>(figure);
        if (filled)
            inkRecord.FillColor = ColorComponents(0, 0, 255);
        const auto ink = Make<OnlinePath>(inkRecord);
        EditArgs::PdfPathEditArgs inkArgs(1, 0, QStringLiteral("a1"));
        inkArgs.Color = ColorComponents(7, 7, 7);
        const auto inkUndo = ink->EditPath(inkArgs);
        EXPECT_EQ(inkUndo->Color, filled ? ColorComponents(0, 0, 255) : ColorComponents(255, 0, 0));
        EXPECT_EQ(filled ? ink->Annotation().FillColor : ink->Annotation().StrokeColor, ColorComponents(7, 7, 7));
    }

    auto textRecord = Record(CloudAnnotationType::TextInsert, {{10, 10}, {200, 60}});
    textRecord.Content = QStringLiteral("Hello");
    // For text, the record's stroke fields carry the font: the thickness is the font size and the
    // stroke colour is the foreground. That is why the undo below reports 12 and red.
    textRecord.StrokeThickness = 12;
    const auto text = Make<OnlineTextAnnotation>(textRecord);
    EditArgs::PdfFreeTextEditArgs textArgs(1, 0, QStringLiteral("a1"));
    textArgs.Foreground = ColorComponents(0, 0, 0);
    textArgs.FontSize = 20;
    textArgs.FontWeight = Geo::Enumerations::FontWeight::Bold;
    const auto textUndo = text->EditText(textArgs);
    EXPECT_EQ(textUndo->Foreground, ColorComponents(255, 0, 0));
    EXPECT_EQ(textUndo->FontSize, 12.0);
    EXPECT_EQ(static_cast<float>(text->FontSize()), 20.0f);
    EXPECT_EQ(text->FontWeight(), Geo::Enumerations::FontWeight::Normal); // held by the object, not edited here
    EXPECT_EQ(text->Background(), ColorComponents());

    auto linkRecord = Record(CloudAnnotationType::Hyperlink, {{10, 10}, {60, 40}});
    linkRecord.Uri = QStringLiteral("#pageId-page-2");
    const auto link = Make<OnlineLink>(linkRecord);
    EditArgs::PdfLinkEditArgs linkArgs(1, 0, QStringLiteral("a1"));
    linkArgs.Color = ColorComponents(0, 0, 255);
    linkArgs.DashedPattern = QList<double>{3, 3};
    linkArgs.BorderStyle = Shared::Document::Enumerations::LinkAnnotationBorderStyle::Underline;
    linkArgs.Thickness = 4;
    // The new border style and thickness are reported by the link, but its record keeps None and
    // 2. A link built afresh from that record would therefore report the old border.
    const auto linkUndo = link->EditLink(linkArgs);
    EXPECT_EQ(linkUndo->Color, ColorComponents(255, 0, 0));
    EXPECT_EQ(linkUndo->DashedPattern, QList<double>());
    EXPECT_EQ(linkUndo->BorderStyle, Shared::Document::Enumerations::LinkAnnotationBorderStyle::None);
    EXPECT_EQ(linkUndo->Thickness, 2.0);
    EXPECT_EQ(link->BorderStyle(), Shared::Document::Enumerations::LinkAnnotationBorderStyle::Underline);
    EXPECT_EQ(link->StrokeThickness(), 4.0f);
    EXPECT_EQ(link->Annotation().StrokeThickness, 2.0f); // the object's only
    EXPECT_EQ(link->Annotation().BorderStyle, Enumerations::CloudBorderStyle::None);
}

TEST_F(CloudAnnotationObjectsTest, GeometrySettersWriteTheRecordInPageSpace)
{
    auto lineRecord = Record(CloudAnnotationType::Line, {{0, 0}, {10, 0}});
    // SetLine takes page coordinates and must reset this matrix. If the shift of 50 stayed, the
    // line from x = 5 to 40 would read back as 55 to 90.
    lineRecord.Matrix = {1, 0, 0, 1, 50, 50};
    const auto line = Make<OnlineLine>(lineRecord);
    line->SetLine(Geo::Line2D(5, 5, 40, 5));
    EXPECT_EQ(line->Annotation().Vertices, (QList<Point>{{5, 5}, {40, 5}}));
    EXPECT_EQ(line->Annotation().Matrix, Data::Matrix3x2Dto());
    EXPECT_EQ(line->Annotation().Revision, 2);
    EXPECT_EQ(line->Line(), Geo::Line2D(5, 5, 40, 5));

    const auto polygon = Make<OnlinePolygon>(Record(CloudAnnotationType::Polygon, {{0, 0}, {10, 0}, {10, 10}}));
    // The new shape may have a different number of points than the old one; here three vertices
    // become four, in a single revision step.
    polygon->SetShape(Geo::Polygon2D{{1, 1}, {20, 1}, {20, 20}, {1, 20}});
    EXPECT_EQ(polygon->Annotation().Vertices.size(), 4);
    EXPECT_EQ(polygon->Shape().Count(), 4u);
    EXPECT_EQ(polygon->Annotation().Revision, 2);

    const auto rectangle = Make<OnlineRectangle>(Record(CloudAnnotationType::Rectangle, {{0, 0}, {10, 10}}));
    rectangle->TouchDateModified();
    EXPECT_EQ(rectangle->Annotation().Revision, 1); // the date only
    // The lower bound allows a minute of slack, so the check doesn't depend on the exact moment of
    // the call.
    EXPECT_GE(*rectangle->DateModified(), QDateTime::currentDateTimeUtc().addSecs(-60));
}

TEST_F(CloudAnnotationObjectsTest, CalloutEditsMoveTheCornerThatMoved)
{
    // Container (20, 20)-(60, 40); the six vertices give the leader and the
    // corners (MinX, MinY), (MinX, MaxY), (MaxX, MaxY), (MaxX, MinY).
    const QList<Point> unchanged{{0, 0}, {10, 10}, {20, 20}, {20, 40}, {60, 40}, {60, 20}};
    const struct
    {
        const char* name;
        // Position in the six-vertex list: 0 and 1 are the leader, 2 to 5 the corners. Moving a
        // corner shifts the two edges that meet there and leaves the opposite corner fixed, so
        // (20, 40) moved to (15, 45) changes MinX and MaxY. The last case moves by 0.000005, and
        // since the result is compared to 1e-9, that change must be dropped, not applied.
        qsizetype index;
        Point moved;
        Geo::Rectangle2D expected;
    } cases[] = {
        {"top right", 4, {80, 50}, {20, 20, 80, 50}},
        {"top left", 3, {15, 45}, {15, 20, 60, 45}},
        {"bottom left", 2, {10, 5}, {10, 5, 60, 40}},
        {"bottom right", 5, {70, 15}, {20, 15, 70, 40}},
        {"within tolerance", 4, {60.000005, 40}, {20, 20, 60, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto callout = Make<OnlineCallout>(Record(CloudAnnotationType::Callout, {{0, 0}, {10, 10}, {20, 20}, {60, 40}}));
        EditArgs::PdfFreeTextCalloutEditArgs args(1, 0, QStringLiteral("a1"));
        auto vertices = unchanged;
        vertices[c.index] = c.moved;
        // The leader's start moves in the same edit, which shows that leader and container are
        // both taken from one vertex list.
        vertices[0] = Point(1, 2);
        args.Vertices = vertices;
        const auto undo = callout->EditCallout(args);
        EXPECT_TRUE(callout->TextContainer().Equals(c.expected, 1e-9));
        EXPECT_EQ(callout->LineStart(), Point(1, 2));
        // In the corner order the edit reads.
        EXPECT_EQ(undo->Vertices, unchanged);
        EXPECT_EQ(callout->Annotation().Matrix, Data::Matrix3x2Dto());

        // Undone, the leader and the container are as they were.
        callout->EditCallout(*undo);
        // Going back is harder than the first edit. From a container of (20, 20)-(80, 50), three
        // of the four old corners differ, so the edit has to cope with more than one moved corner
        // and with a container that shrinks.
        EXPECT_TRUE(callout->TextContainer().Equals(Geo::Rectangle2D(20, 20, 60, 40), 1e-9))
            << callout->TextContainer().MinX() << " " << callout->TextContainer().MinY() << " "
            << callout->TextContainer().MaxX() << " " << callout->TextContainer().MaxY();
        EXPECT_EQ(callout->LineStart(), Point(0, 0));
    }
}

TEST_F(CloudAnnotationObjectsTest, ARefusedCalloutEditChangesNothing)
{
    const auto callout = Make<OnlineCallout>(Record(CloudAnnotationType::Callout, {{0, 0}, {10, 10}, {20, 20}, {60, 40}}));
    EditArgs::PdfFreeTextCalloutEditArgs args(1, 0, QStringLiteral("a1"));
    args.Foreground = ColorComponents(0, 0, 255);
    args.Background = ColorComponents(255, 255, 0);
    args.FontSize = 30;
    // One vertex short of the six required. The other arguments are acceptable, so finding them
    // unwritten afterwards shows that the count is checked before anything is stored.
    args.Vertices = QList<Point>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    try {
        callout->EditCallout(args);
        ADD_FAILURE() << "five vertices accepted";
    } catch (const Shared::Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Expected 6 vertices for callout edit"));
    }
    EXPECT_EQ(callout->Foreground(), ColorComponents(255, 0, 0));
    EXPECT_EQ(callout->Background(), ColorComponents());
    // The font size of 2 is the record's default stroke thickness, which a callout uses as its
    // text size just as a text box does.
    EXPECT_EQ(static_cast<float>(callout->FontSize()), 2.0f);
    EXPECT_EQ(callout->Annotation().Revision, 1);
}

TEST_F(CloudAnnotationObjectsTest, MoveShiftsTheMatrixAndTakesThePage)
{
    const auto rectangle = Make<OnlineRectangle>(Record(CloudAnnotationType::Rectangle, {{10, 10}, {60, 40}}));
    int modified = 0;
    const auto connection = rectangle->Modified.Subscribe([&](const auto&) { ++modified; });
    // The point is an offset that lands in the last two entries of the matrix, so the old bounds
    // (9, 9)-(61, 41) become (109, 59)-(161, 91). Offset, page and z order count as one change,
    // with one revision step and one notification.
    rectangle->Move(Page(2), Point(100, 50), 4.5f);
    EXPECT_EQ(rectangle->Annotation().Matrix, (Data::Matrix3x2Dto{1, 0, 0, 1, 100, 50}));
    EXPECT_EQ(rectangle->Annotation().PageId, QStringLiteral("page-2"));
    EXPECT_EQ(rectangle->ZIndex(), 4.5f);
    EXPECT_EQ(rectangle->Annotation().Revision, 2);
    EXPECT_EQ(modified, 1);
    // The bounds follow the move at once, not when the cache hands the record back.
    EXPECT_TRUE(rectangle->Bounds().Equals(Geo::Rectangle2D(109, 59, 161, 91), 1e-9));
    EXPECT_TRUE(rectangle->HitTest(Point(150, 80)));
    // This point lay inside the old bounds, so a hit here would mean that hit testing still used
    // the position before the move.
    EXPECT_FALSE(rectangle->HitTest(Point(30, 30)));
}

// Eight vertices make two regions. The second begins at index 4, so its second point is the vertex
// at index 5, (20, 10). The size is asserted first because the next check indexes into the list.
TEST_F(CloudAnnotationObjectsTest, RegionsAreTheVerticesFourAtATime)
{
    const auto highlight = Make<OnlineTextHighlight>(Record(
        CloudAnnotationType::TextHighlight, {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 10}, {20, 10}, {20, 15}, {0, 15}}));
    const auto regions = highlight->Regions();
    ASSERT_EQ(regions.size(), 2);
    EXPECT_EQ(regions[1].Point2(), Point(20, 10));
}

} // namespace
} // namespace cloud_annotation_objects_test
} // namespace Kestrova::Cloud
