/*
 * Writes cloud records and path geometry as JSON and reads them back, checking the exact layout,
 * the rounding and the errors. Geometry goes through CloudJson directly, while the annotation
 * records use the nlohmann conversions. Text of the wrong kind has to fail with a FormatException
 * that names the member at fault.
 */
#include "Kv.DataModel/Cloud/Data/AnnotationDto.h"
#include "Kv.DataModel/Cloud/Data/BookmarkDto.h"
#include "Kv.DataModel/Cloud/Serialization/CloudJson.h"

#include <gtest/gtest.h>

namespace Kestrova::Cloud::Serialization {
namespace cloud_json_test {

namespace {

namespace Geo = Shared::Types::Geometry;
using nlohmann::json;

TEST(CloudJsonTest, GeometryIsWrittenAsGroupsOfFiguresOfAlternatingRuns)
{
    auto geometry = std::make_shared<Geo::PathGeometry2D>();
    auto first = std::make_shared<Geo::PathFigure2D>(Geo::Point2D(0, 0));
    first->AppendLine(1, 0);
    first->AppendBezier(Geo::Point2D(2, 2), Geo::Point2D(1.5, 0), Geo::Point2D(2, 1.5));
    first->AppendLine(0.005, 2.0149);
    first->SetIsClosed(true);
    auto second = std::make_shared<Geo::PathFigure2D>(Geo::Point2D(5, 5));
    second->AppendBezier(Geo::Point2D(6, 6), Geo::Point2D(5, 6), Geo::Point2D(6, 5));
    geometry->Figures() = {first, second};

    const json written = CloudJson::WriteGeometry(geometry);
    // A figure's first run opens with its start point: [0, 0, 1, 0] is the start and a line to (1,
    // 0). Curves list the end point before both control points. The second figure starts with a
    // curve, so its first run holds the start alone. Rounding to two decimals turns 0.005 into 0
    // and 2.0149 into 2.01.
    EXPECT_EQ(written, json::parse(R"([
        [[[0, 0, 1, 0], [2, 2, 1.5, 0, 2, 1.5], [0, 2.01]]],
        [[[5, 5], [6, 6, 5, 6, 6, 5]]]
    ])"));

    const auto read = CloudJson::ReadGeometry(written, "inkVertices");
    ASSERT_EQ(read->Figures().size(), 2u);
    EXPECT_EQ(read->FillRule(), Geo::Enumerations::FillRule2D::Nonzero);
    EXPECT_EQ(read->Figures()[0]->Segments().size(), 3u);
    EXPECT_EQ(read->Figures()[0]->CubicBezierCount(), 1u);
    EXPECT_TRUE(read->Figures()[0]->IsClosed());
    // This figure was not closed before writing, so the flag comes from its place in the group.
    EXPECT_TRUE(read->Figures()[1]->IsClosed()); // the last figure of a group
    EXPECT_TRUE(read->Figures()[1]->IsFilled());
}

TEST(CloudJsonTest, ValuesOfTheWrongKindFailNamingTheirMember)
{
    // Each text is valid JSON, so parsing succeeds and the conversion has to fail. "FFGG0000" has
    // the right length but the wrong digits, and 4294967296 is 2^32, which would wrap to 0 in 32
    // bits.
    const struct
    {
        const char* text;
        const char* member;
    } cases[] = {
        {R"({"type": "Teapot"})", "type"},
        {R"({"strokeColor": "FFGG0000"})", "strokeColor"},
        {R"({"strokeColor": 12})", "strokeColor"},
        {R"({"vertices": {"x": 1}})", "vertices"},
        {R"({"inkVertices": [[["a"]]]})", "inkVertices"},
        {R"({"revision": 4294967296})", "revision"},
        {R"({"created": "yesterday"})", "created"},
    };
    for (const auto& c : cases) {
        try {
            json::parse(c.text).get<Data::AnnotationDto>();
            FAIL() << c.text;
        } catch (const Shared::Diagnostics::FormatException& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.member))) << e.Message().toStdString();
        }
    }
}

TEST(CloudJsonTest, AnnotationRecordsReadBackWhatWasWritten)
{
    Data::AnnotationDto dto;
    dto.AnnotationId = QStringLiteral("a-1");
    dto.Type = Enumerations::CloudAnnotationType::PolyLength;
    dto.StrokeColor = Shared::Types::Color::ColorComponents(0x80FF0000u);
    dto.Vertices = {Geo::Point2D(1.234, 5.675), Geo::Point2D(3, 4)};
    // The offset is 3600 seconds, so the text ends in +01:00 and keeps the local hour.
    dto.Created = QDateTime(QDate(2026, 5, 1), QTime(8, 0), Qt::OffsetFromUTC, 3600);
    dto.Revision = 1;
    const json written = dto;
    EXPECT_EQ(written.at("type"), "PolyLength");
    EXPECT_EQ(written.at("created"), "2026-05-01T08:00:00.000+01:00");

    const auto read = json::parse(written.dump()).get<Data::AnnotationDto>();
    EXPECT_EQ(read.Type, Enumerations::CloudAnnotationType::PolyLength);
    EXPECT_EQ(read.StrokeColor->Value(), 0x80FF0000u);
    ASSERT_EQ(read.Vertices.size(), 2);
    // Coordinates come back rounded, not as set: 1.234 gives 1.23 and 5.675 gives 5.68.
    EXPECT_FLOAT_EQ(read.Vertices[0].X(), 1.23f);
    EXPECT_FLOAT_EQ(read.Vertices[0].Y(), 5.68f);
    EXPECT_EQ(read.Created, dto.Created);
    EXPECT_EQ(read.Revision, 1);
    // A colour that was not set reads back as absent, not as a default colour.
    EXPECT_FALSE(read.FillColor);
}

} // namespace

} // namespace cloud_json_test
} // namespace Kestrova::Cloud::Serialization
