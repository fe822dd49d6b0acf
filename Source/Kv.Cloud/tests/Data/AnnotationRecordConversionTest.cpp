/*
 * Pins down how annotation records from the cloud are validated, built into online annotations or
 * plain data, cloned and moved to a new revision, and how cloud enumerations translate to the
 * application's own. The tests start from records and a page supplied by the shared fixture, and
 * most of them walk through tables of cases. The recorded log is part of the expected result: a
 * refusal with a reason or a failed build leaves one entry, while a kind that is merely
 * unsupported leaves none. For that reason the order of checks and the clearing of the log matter.
 */
#include "Kv.Cloud/Data/AnnotationDtoExtensions.h"
#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"
#include "Kv.Cloud/Model/Annotations/OnlineCallout.h"
#include "Kv.Cloud/Model/Annotations/OnlineCloud.h"
#include "Kv.Cloud/Model/Annotations/OnlineImage.h"
#include "Kv.Cloud/Model/Annotations/OnlineLine.h"
#include "Kv.Cloud/Model/Annotations/OnlineNote.h"
#include "Kv.Cloud/Model/Annotations/OnlinePath.h"
#include "Kv.Cloud/Model/Annotations/OnlinePolygon.h"
#include "Kv.Cloud/Model/Annotations/OnlinePolyline.h"
#include "Kv.Cloud/Model/Annotations/OnlineRectangle.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextHighlight.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextUnderline.h"

#include "Model/CloudAnnotationFixture.h"

#include "Kv.DataModel/Cloud/Extensions/CloudDtoExtensions.h"
#include "Kv.DataModel/Cloud/Extensions/CloudEnumerationExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <limits>
#include <typeindex>

namespace Kestrova::Cloud {
namespace annotation_record_conversion_test {

namespace {

namespace Geo = Shared::Types::Geometry;
using Data::AnnotationDtoExtensions;
using Enumerations::CloudAnnotationType;
using Shared::Document::Annotations::AnnotationType;

// Comparisons with NaN are false, so a simple range check can let it through; the cases that use
// it make sure that finiteness is tested as such.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Joins the points with straight segments into one open-ended figure. At least one point is
// required, because the first is read without a check to start the figure.
std::shared_ptr<Geo::PathGeometry2D> InkOf(std::initializer_list<Geo::Point2D> points)
{
    auto figure = std::make_shared<Geo::PathFigure2D>(*points.begin());
    for (auto it = points.begin() + 1; it != points.end(); ++it)
        figure->AppendLine(*it);
    return std::make_shared<Geo::PathGeometry2D>(figure);
}

// Makes any number of finite points by cycling x from 10 to 59 and y from 20 to 26. Points(3)
// gives (10, 20), (11, 21) and (12, 22), so neighbouring points differ in both directions and a
// two-point box has a real width and height.
QList<Geo::Point2D> Points(qsizetype count)
{
    QList<Geo::Point2D> points;
    for (qsizetype i = 0; i < count; ++i)
        points.append(Geo::Point2D(10 + static_cast<double>(i % 50), 20 + static_cast<double>(i % 7)));
    return points;
}

class AnnotationRecordConversionTest : public Testing::CloudAnnotationFixture
{
};

TEST_F(AnnotationRecordConversionTest, IsValidChecksTheGeometryAndNumbersOfEachKind)
{
    // Each row takes a record of one kind with a given number of vertices, may then spoil one
    // member, and states the verdict together with the log entry that goes with it. Counts are
    // judged per kind: a highlight passes with 0 or 8 vertices but not with 3, and a callout needs
    // more than 2.
    const struct
    {
        const char* name;
        CloudAnnotationType type;
        qsizetype vertices;
        // Applied to the finished record before the check; an empty function leaves the record as
        // it is.
        std::function<void(Dto&)> change;
        bool valid;
        // An empty reason means that nothing may be logged. That holds for the valid rows and also
        // for the circle, which is refused in silence.
        QString reason;
        // The number of vertices as text. It is filled in just for reasons that are about that
        // number, such as "3" for the highlight of 3.
        QString count;
    } cases[] = {
        {"highlight without vertices", CloudAnnotationType::TextHighlight, 0, {}, true, {}, {}},
        {"highlight of 3", CloudAnnotationType::TextHighlight, 3, {}, false, "Invalid Vertices", "3"},
        {"highlight of 8", CloudAnnotationType::TextHighlight, 8, {}, true, {}, {}},
        {"callout of 2", CloudAnnotationType::Callout, 2, {}, false, "Invalid Vertices", "2"},
        {"callout of 4", CloudAnnotationType::Callout, 4, {}, true, {}, {}},
        {"note of 1", CloudAnnotationType::Note, 1, {}, true, {}, {}},
        {"polygon of 2", CloudAnnotationType::Polygon, 2, {}, false, "Invalid Vertices", "2"},
        {"polyline of 2", CloudAnnotationType::PolyLine, 2, {}, true, {}, {}},
        {"ink without ink", CloudAnnotationType::Ink, 0, {}, false, "Ink Vertices missing", {}},
        {"line without vertices", CloudAnnotationType::Line, 0, {}, false, "Vertices missing", {}},
        {"circle: never, unlogged", CloudAnnotationType::Circle, 2, {}, false, {}, {}},
        {"reference: always", CloudAnnotationType::DocumentReference, 0, {}, true, {}, {}},
        {"vertex not a number", CloudAnnotationType::Rectangle, 2,
         [](Dto& d) { d.Vertices[1] = Geo::Point2D(kNaN, 3); }, false, "Vertices not finite", {}},
        {"negative thickness", CloudAnnotationType::Rectangle, 2, [](Dto& d) { d.StrokeThickness = -1; }, false,
         "Invalid stroke thickness", {}},
        {"infinite thickness", CloudAnnotationType::Ellipse, 2,
         [](Dto& d) { d.StrokeThickness = std::numeric_limits<float>::infinity(); }, false, "Invalid stroke thickness", {}},
        {"matrix not a number", CloudAnnotationType::Rectangle, 2, [](Dto& d) { d.Matrix.M31 = kNaN; }, false,
         "Matrix not finite", {}},
        {"opacity above 1", CloudAnnotationType::Image, 2, [](Dto& d) { d.Opacity = 1.5f; }, false, "Opacity out of range", {}},
        {"too many vertices", CloudAnnotationType::PolyLine, AnnotationDtoExtensions::MaximumPointCount + 1, {}, false,
         "Too many vertices", QString::number(AnnotationDtoExtensions::MaximumPointCount + 1)},
        {"ink point not a number", CloudAnnotationType::Ink, 0,
         [](Dto& d) { d.InkVertices = InkOf({{0, 0}, {kNaN, 4}}); }, false, "Ink Vertices not finite", {}},
        {"too many ink points", CloudAnnotationType::Ink, 0,
         [](Dto& d) {
             // The start point counts as well: together with the MaximumPointCount lines added
             // below, the figure has one point more than allowed, the smallest case that must
             // fail.
             auto figure = std::make_shared<Geo::PathFigure2D>(Geo::Point2D(0, 0));
             for (qsizetype i = 0; i < AnnotationDtoExtensions::MaximumPointCount; ++i)
                 figure->AppendLine(Geo::Point2D(static_cast<double>(i % 100), 1));
             d.InkVertices = std::make_shared<Geo::PathGeometry2D>(figure);
         },
         false, "Too many ink points", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One log serves all rows, so entries left by an earlier row would upset the count of one
        // checked below.
        Log->Entries.clear();
        auto record = Record(c.type, Points(c.vertices));
        if (c.change)
            c.change(record);
        EXPECT_EQ(AnnotationDtoExtensions::IsValid(record, QStringLiteral("doc-1")), c.valid);
        // Rows without a reason end here, since there is no entry to look into.
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(Log->Entries.empty());
            continue;
        }
        // An ASSERT leaves the test at once, which is needed because front() on an empty list is
        // undefined. The remaining rows are then not run.
        ASSERT_EQ(Log->Entries.size(), 1u);
        const auto& entry = Log->Entries.front();
        EXPECT_EQ(entry.Level, Shared::Diagnostics::Logging::SeverityLevel::Error);
        EXPECT_EQ(entry.Message, QStringLiteral("Invalid Annotation Dto from cloud"));
        ASSERT_TRUE(entry.Properties.has_value());
        EXPECT_EQ(entry.Properties->Value(QStringLiteral("reason")), c.reason);
        EXPECT_EQ(entry.Properties->Value(QStringLiteral("verticeCount")), c.count);
        // The document id is the one passed to IsValid; the page and annotation ids are not passed
        // and so have to come from the record itself.
        EXPECT_EQ(entry.Properties->Value(QStringLiteral("documentId")), QStringLiteral("doc-1"));
        EXPECT_EQ(entry.Properties->Value(QStringLiteral("pageId")), QStringLiteral("page-1"));
        EXPECT_EQ(entry.Properties->Value(QStringLiteral("annotationId")), QStringLiteral("a1"));
    }
}

TEST_F(AnnotationRecordConversionTest, ToAnnotationBuildsTheClassOfTheKind)
{
    using namespace Model::Annotations;
    // Several kinds share a class: a rectangle area becomes an OnlineRectangle and a length
    // becomes an OnlineLine. Each row gives enough vertices for its kind to be built.
    const struct
    {
        CloudAnnotationType type;
        qsizetype vertices;
        std::type_index expected;
    } cases[] = {
        {CloudAnnotationType::Rectangle, 2, typeid(OnlineRectangle)},
        {CloudAnnotationType::RectangleArea, 2, typeid(OnlineRectangle)},
        {CloudAnnotationType::Cloud, 2, typeid(OnlineCloud)},
        {CloudAnnotationType::Image, 2, typeid(OnlineImage)},
        {CloudAnnotationType::Length, 2, typeid(OnlineLine)},
        {CloudAnnotationType::PolygonArea, 3, typeid(OnlinePolygon)},
        {CloudAnnotationType::PolyLength, 3, typeid(OnlinePolyline)},
        {CloudAnnotationType::Callout, 4, typeid(OnlineCallout)},
        {CloudAnnotationType::TextHighlight, 4, typeid(OnlineTextHighlight)},
        {CloudAnnotationType::Note, 1, typeid(OnlineNote)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const auto object = AnnotationDtoExtensions::ToAnnotation(Record(c.type, Points(c.vertices)), Page(), QStringLiteral("d"));
        ASSERT_NE(object, nullptr);
        // typeid on the object behind the pointer yields its exact run-time class. A dynamic cast
        // would also accept a class derived from the expected one.
        EXPECT_EQ(std::type_index(typeid(*object)), c.expected);
        // The type alone would not be enough: Cloud and Image both map to Rectangle, so just the
        // class check above can tell them apart.
        EXPECT_EQ(object->Type(), CloudAnnotationTypeExtensions::ToAnnotationType(c.type));
        EXPECT_NE(object->Appearance(), nullptr);
    }
    // Checked once after the loop, so a log entry from any of the builds fails the test.
    EXPECT_TRUE(Log->Entries.empty());
}

TEST_F(AnnotationRecordConversionTest, ToAnnotationGivesNullForKindsWithoutClassAndLogsFailedBuilds)
{
    // These kinds have enough points to build something, so the null result is due to the kind. It
    // has to come without a log entry, unlike the failed build further down.
    for (const auto type : {CloudAnnotationType::Circle, CloudAnnotationType::Sound, CloudAnnotationType::Signature})
        EXPECT_EQ(AnnotationDtoExtensions::ToAnnotation(Record(type, Points(2)), Page(), QStringLiteral("d")), nullptr);
    EXPECT_TRUE(Log->Entries.empty());

    // A rectangle needs two vertices to build.
    EXPECT_EQ(AnnotationDtoExtensions::ToAnnotation(Record(CloudAnnotationType::Rectangle, Points(1)), Page(),
                                                    QStringLiteral("doc-9")),
              nullptr);
    // The check before the rectangle found the log empty, so this one entry belongs to the
    // rectangle.
    ASSERT_EQ(Log->Entries.size(), 1u);
    const auto& entry = Log->Entries.front();
    // The failure is reported as a handled error: the caller gets null and sees no exception.
    EXPECT_TRUE(entry.IsError);
    EXPECT_TRUE(entry.IsHandled);
    EXPECT_EQ(entry.OtherInfo, QStringLiteral("Failed to convert dto to online Annotation object"));
    ASSERT_TRUE(entry.Properties.has_value());
    EXPECT_EQ(entry.Properties->Value(QStringLiteral("documentId")), QStringLiteral("doc-9"));
    EXPECT_EQ(entry.Properties->Value(QStringLiteral("type")), QStringLiteral("Rectangle"));
}

TEST_F(AnnotationRecordConversionTest, CloneCopiesEveryMemberAndOwnsItsLists)
{
    // The assignments below move the members away from their defaults. A member that Clone forgot
    // would still compare equal if both sides held the default, so a new member should also be
    // given a value here.
    auto source = Record(CloudAnnotationType::Ink, Points(3));
    source.AnnotationVersion = QStringLiteral("v2");
    source.ReferenceId = QStringLiteral("ref");
    source.GroupId = QStringLiteral("g");
    source.LastEdited = QDateTime(QDate(2026, 4, 1), QTime(8, 0), Qt::UTC);
    source.FillColor = Shared::Types::Color::ColorComponents(1, 2, 3, 4);
    source.StrokeStartStyle = Enumerations::CloudLineCapStyle::Diamond;
    source.StrokeEndStyle = Enumerations::CloudLineCapStyle::Slash;
    source.StrokeJoin = Enumerations::CloudLineJoinStyle::Bevel;
    source.Content = QStringLiteral("text");
    source.FontFamily = QStringLiteral("Serif Family");
    source.HorizontalAlignment = Geo::Enumerations::HorizontalAlignment::Right;
    source.VerticalAlignment = Geo::Enumerations::VerticalAlignment::Bottom;
    source.FontStyle = Geo::Enumerations::FontStyle::Italic;
    source.FontWeight = Geo::Enumerations::FontWeight::Bold;
    source.TextDecoration = Geo::Enumerations::TextDecoration::Underline;
    source.IsFlattened = true;
    source.Matrix = {2, 0, 0, 2, 5, 6};
    source.BlendMode = Enumerations::CloudBlendMode::Multiply;
    // The ink is held by pointer, so a plain copy of the record would leave both records with one
    // geometry.
    source.InkVertices = InkOf({{0, 0}, {4, 4}});
    source.LineStyle = {3, 1};
    source.LinePattern = Enumerations::CloudLinePattern::StarClosed;
    source.BorderStyle = Enumerations::CloudBorderStyle::Cloud;
    source.ZOrder = 7.5f;
    source.ResourceReferences = {QStringLiteral("r1")};
    source.Revision = 9;
    source.Uri = QStringLiteral("https://example.org");
    source.HighlightMode = Enumerations::CloudHighlightMode::Push;

    auto copy = AnnotationDtoExtensions::Clone(source);
    // Comparing the serialised forms covers the written members in one step. A member that is not
    // serialised would not be noticed here.
    nlohmann::json sourceJson = source;
    nlohmann::json copyJson = copy;
    EXPECT_EQ(copyJson, sourceJson);

    // From here on the copy is changed in its lists and in its ink, and the source must show none
    // of it.
    copy.Vertices[0] = Geo::Point2D(99, 99);
    copy.LineStyle.append(8);
    copy.ResourceReferences.append(QStringLiteral("r2"));
    // Reaches down into a figure. A clone that made a new geometry but shared the figures would
    // pass the pointer check on the next line and fail the start point check at the end.
    copy.InkVertices->Figures().front()->SetStartPoint(Geo::Point2D(50, 50));
    EXPECT_NE(source.InkVertices, copy.InkVertices);
    EXPECT_EQ(source.Vertices, Points(3));
    EXPECT_EQ(source.LineStyle, (QList<double>{3, 1}));
    EXPECT_EQ(source.ResourceReferences, QList<QString>{QStringLiteral("r1")});
    EXPECT_EQ(source.InkVertices->Figures().front()->StartPoint(), Geo::Point2D(0, 0));
}

TEST_F(AnnotationRecordConversionTest, TouchMovesTheRevisionAndEditTimeOn)
{
    auto record = Record(CloudAnnotationType::Rectangle, Points(2));
    record.Revision = 4;
    // Taken before the call, so the new edit time cannot be earlier. The comparison allows
    // equality because both may fall into the same millisecond.
    const auto before = QDateTime::currentDateTimeUtc();
    auto& touched = AnnotationDtoExtensions::Touch(record);
    // The same object comes back: the record is changed in place and the result merely allows
    // calls to be chained.
    EXPECT_EQ(&touched, &record);
    EXPECT_EQ(record.Revision, 5);
    EXPECT_GE(record.LastEdited, before);
    // An offset of 0 pins that the time is kept in UTC and not in the local zone of the machine.
    EXPECT_EQ(record.LastEdited.offsetFromUtc(), 0);
}

TEST_F(AnnotationRecordConversionTest, ToDataUntransformsPathsAndDropsAnUnderlinesAppearance)
{
    auto rectangle = Record(CloudAnnotationType::Rectangle, {{10, 10}, {60, 40}});
    // A shift of 30 to the right with no scaling or rotation. Without it the identity check below
    // would prove little, because the paths would have had nothing to remove.
    rectangle.Matrix = {1, 0, 0, 1, 30, 0};
    const auto data = AnnotationDtoExtensions::ToData(rectangle, Page(), QStringLiteral("d"));
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->Appearance(), nullptr);
    // Without this, the loop would pass on an empty list without having checked a single path.
    ASSERT_FALSE(data->Appearance()->Paths().isEmpty());
    for (const auto& path : data->Appearance()->Paths())
        EXPECT_TRUE(path->Transform().IsIdentity());

    const auto underline = AnnotationDtoExtensions::ToData(
        Record(CloudAnnotationType::TextUnderline, {{0, 0}, {40, 0}, {40, 10}, {0, 10}}), Page(), QStringLiteral("d"));
    ASSERT_NE(underline, nullptr);
    // The data object itself exists, so the missing appearance is the expected outcome for an
    // underline and not the sign of a failed conversion.
    EXPECT_EQ(underline->Appearance(), nullptr);
}

TEST_F(AnnotationRecordConversionTest, EnumerationsMapBackToTheApplicationsOwn)
{
    using GeoEnums = Geo::Enumerations::LineEndStyle;
    // Goes through the ten styles 0 to 9, to the cloud and back again. For the round trip to hold,
    // no two of them may share a cloud value.
    for (int i = 0; i <= 9; ++i) {
        const auto style = static_cast<GeoEnums>(i);
        EXPECT_EQ(CloudLineCapStyleExtensions::ToKestrovaLineEndStyle(LineEndStyleExtensions::ToCloudLineCapStyle(style)), style);
    }
    // A round trip would still hold if two styles were swapped in both directions, so one pair is
    // pinned by name.
    EXPECT_EQ(LineEndStyleExtensions::ToCloudLineCapStyle(GeoEnums::ArrowOpenReversed), Enumerations::CloudLineCapStyle::ROpenArrow);
    try {
        // 10 is the first value after the range covered above. The exception is caught by hand
        // because its parameter name is checked too; an accepted value reaches ADD_FAILURE.
        CloudLineCapStyleExtensions::ToKestrovaLineEndStyle(static_cast<Enumerations::CloudLineCapStyle>(10));
        ADD_FAILURE() << "out of range accepted";
    } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("style"));
    }

    // Many cloud kinds meet in one local type: Image and Cloud both become Rectangle, so the cloud
    // kind cannot be recovered from the local type. None and Signature have no counterpart and
    // give Unknown.
    const struct
    {
        CloudAnnotationType cloud;
        AnnotationType local;
    } kinds[] = {
        {CloudAnnotationType::None, AnnotationType::Unknown},         {CloudAnnotationType::Ink, AnnotationType::Path},
        {CloudAnnotationType::Image, AnnotationType::Rectangle},      {CloudAnnotationType::Cloud, AnnotationType::Rectangle},
        {CloudAnnotationType::Length, AnnotationType::Line},          {CloudAnnotationType::TextInsert, AnnotationType::FreeText},
        {CloudAnnotationType::PolyLength, AnnotationType::PolyLine},  {CloudAnnotationType::Widget, AnnotationType::WidgetCheckBox},
        {CloudAnnotationType::Callout, AnnotationType::FreeTextCallout}, {CloudAnnotationType::TextStrike, AnnotationType::TextStrikeout},
        {CloudAnnotationType::Note, AnnotationType::Note},            {CloudAnnotationType::Signature, AnnotationType::Unknown},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(CloudAnnotationTypeExtensions::ToAnnotationType(k.cloud), k.local) << static_cast<int>(k.cloud);

    using Pattern = Shared::Document::Enumerations::LinePattern;
    // Defined patterns pass through unchanged, whereas 23 and -1 turn into None. Unlike the line
    // caps above, a value outside the range does not throw here.
    EXPECT_EQ(CloudLinePatternExtensions::ToLinePattern(static_cast<Pattern>(5)), static_cast<Pattern>(5));
    EXPECT_EQ(CloudLinePatternExtensions::ToLinePattern(Pattern::StarClosed), Pattern::StarClosed);
    EXPECT_EQ(CloudLinePatternExtensions::ToLinePattern(static_cast<Pattern>(23)), Pattern::None);
    EXPECT_EQ(CloudLinePatternExtensions::ToLinePattern(static_cast<Pattern>(-1)), Pattern::None);

    using Join = Geo::Enumerations::LineJoin;
    EXPECT_EQ(CloudLineJoinStyleExtensions::ToKestrovaLineJoinStyle(Enumerations::CloudLineJoinStyle::Round), Join::Round);
    EXPECT_EQ(CloudLineJoinStyleExtensions::ToKestrovaLineJoinStyle(Enumerations::CloudLineJoinStyle::Mitre), Join::Miter);
    // An unknown join falls back to Miter, the same result as for Mitre, so the result alone does
    // not show whether the input was known.
    EXPECT_EQ(CloudLineJoinStyleExtensions::ToKestrovaLineJoinStyle(static_cast<Enumerations::CloudLineJoinStyle>(7)), Join::Miter);

    using Border = Geo::Enumerations::BorderStyle;
    // The two directions are not inverses. Undefined goes to the cloud's None, which comes back as
    // None, while the local Undefined is what the cloud's Stroke gives.
    EXPECT_EQ(BorderStyleExtensions::ToCloudBorderStyle(Border::Cloud), Enumerations::CloudBorderStyle::Cloud);
    EXPECT_EQ(BorderStyleExtensions::ToCloudBorderStyle(Border::Undefined), Enumerations::CloudBorderStyle::None);
    EXPECT_EQ(CloudBorderStyleExtensions::ToBorderStyle(Enumerations::CloudBorderStyle::None), Border::None);
    EXPECT_EQ(CloudBorderStyleExtensions::ToBorderStyle(Enumerations::CloudBorderStyle::Stroke), Border::Undefined);

    // Six different numbers make a swapped pair visible: they must arrive in the same order, with
    // the transformation mode set to None.
    const auto matrix = Matrix3x2DtoExtensions::ToMatrix2D({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(matrix, Geo::Matrix2D(1, 2, 3, 4, 5, 6, Geo::TransformationMode::None));
}

} // namespace
} // namespace annotation_record_conversion_test
} // namespace Kestrova::Cloud
