#include "Kv.DataModel/Cloud/Serialization/CloudJson.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Types/Geometry/BezierSegment2D.h"
#include "Kv.Shared.Types/Geometry/LineSegment2D.h"

#include <gtest/gtest.h>

#include <functional>

// Runs under the German locale too, where "," is the decimal separator.
namespace Kestrova::Cloud::Serialization {
namespace cloud_converters_test {

namespace {

namespace Geo = Shared::Types::Geometry;
using nlohmann::json;

json Parse(const char* text)
{
    return json::parse(text);
}

std::shared_ptr<Geo::PathFigure2D> Figure(Geo::Point2D start, bool closed)
{
    auto figure = std::make_shared<Geo::PathFigure2D>(start);
    figure->SetIsClosed(closed);
    return figure;
}

CloudJson::Geometry Path(std::initializer_list<std::shared_ptr<Geo::PathFigure2D>> figures)
{
    auto geometry = std::make_shared<Geo::PathGeometry2D>();
    for (const auto& figure : figures)
        geometry->Figures().push_back(figure);
    return geometry;
}

bool IsLine(const std::shared_ptr<Geo::PathSegmentBase>& segment)
{
    return std::dynamic_pointer_cast<Geo::LineSegment2D>(segment) != nullptr;
}

bool IsBezier(const std::shared_ptr<Geo::PathSegmentBase>& segment)
{
    return std::dynamic_pointer_cast<Geo::BezierSegment2D>(segment) != nullptr;
}

void ExpectFormatError(const std::function<void()>& read, const char* member)
{
    try {
        read();
        ADD_FAILURE() << "read";
    } catch (const Shared::Diagnostics::FormatException& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromLatin1(member))) << e.Message().toStdString();
    }
}

TEST(CloudConvertersTest, EdgeCases)
{
    const struct
    {
        const char* name;
        std::function<void()> check;
    } cases[] = {
        {"halfway coordinates round to even",
         [] { EXPECT_EQ(CloudJson::WritePoints({{0.125, 0.375}}), Parse("[0.12, 0.38]")); }},
        {"a point list is one flat array",
         [] { EXPECT_EQ(CloudJson::WritePoints({{0, 0}, {10.123, 5}}), Parse("[0, 0, 10.12, 5]")); }},
        {"a trailing number is dropped",
         [] { EXPECT_EQ(CloudJson::ReadPoints(Parse("[1, 2, 3]"), "v"), (QList<Geo::Point2D>{{1, 2}})); }},
        {"one number is no point", [] { EXPECT_TRUE(CloudJson::ReadPoints(Parse("[1]"), "v").isEmpty()); }},
        {"null is no list", [] { EXPECT_TRUE(CloudJson::ReadPoints(json(), "v").isEmpty()); }},
        {"points read at single precision",
         [] { EXPECT_EQ(CloudJson::ReadPoints(Parse("[10.12, 5]"), "v").at(0).X(), static_cast<double>(10.12f)); }},
        {"a coordinate beyond single precision fails",
         [] { ExpectFormatError([] { CloudJson::ReadPoints(Parse("[1e39, 0]"), "vertices"); }, "vertices"); }},
        {"a point list of another kind fails", [] { ExpectFormatError([] { CloudJson::ReadPoints(Parse("\"1,2\""), "vertices"); }, "vertices"); }},
        {"colour forms read alike",
         [] {
             for (const char* text : {"\"FF0000\"", "\"#FF0000\"", "\"0xFF0000\"", "\"FFFF0000\"", "\"ff0000\""})
                 EXPECT_EQ(CloudJson::ReadColor(Parse(text), "c")->Value(), 0xFFFF0000u) << text;
         }},
        {"eight digits keep their alpha", [] { EXPECT_EQ(CloudJson::ReadColor(Parse("\"80FF0000\""), "c")->Value(), 0x80FF0000u); }},
        {"a short colour has no alpha", [] { EXPECT_EQ(CloudJson::ReadColor(Parse("\"F00\""), "c")->Value(), 0x00000F00u); }},
        {"an empty colour is none", [] { EXPECT_FALSE(CloudJson::ReadColor(Parse("\"\""), "c")); }},
        {"colours are written in eight upper-case digits",
         [] { EXPECT_EQ(CloudJson::WriteColor(Shared::Types::Color::ColorComponents(0xFFab0001u)), "FFAB0001"); }},
        {"non-hexadecimal colour text fails",
         [] {
             for (const char* text : {"\"FFGG00\"", "\"#\"", "\"12\\u0000\"", "\"1FFFFFFFF\"", "12"})
                 ExpectFormatError([&] { CloudJson::ReadColor(Parse(text), "strokeColor"); }, "strokeColor");
         }},
        {"a rectangle is MinX, MaxY, MaxX, MinY",
         [] {
             const Geo::Rectangle2D rectangle(1, 2, 3, 4);
             EXPECT_EQ(CloudJson::WriteRectangle(rectangle), Parse("[1, 4, 3, 2]"));
             EXPECT_EQ(CloudJson::ReadRectangle(CloudJson::WriteRectangle(rectangle), "r"), rectangle);
         }},
        {"rectangle corners in any order", [] { EXPECT_EQ(CloudJson::ReadRectangle(Parse("[3, 2, 1, 4]"), "r"), Geo::Rectangle2D(1, 2, 3, 4)); }},
        {"six numbers are no rectangle", [] { EXPECT_EQ(CloudJson::ReadRectangle(Parse("[1, 2, 3, 4, 5, 6]"), "r"), Geo::Rectangle2D()); }},
        {"point text uses a point whatever the locale",
         [] {
             const json written = CloudJson::WritePointText({10.125, -3.5});
             EXPECT_EQ(written, "10.12,-3.5");
             const Geo::Point2D back = CloudJson::ReadPointText(written, "offset");
             EXPECT_EQ(back.X(), static_cast<double>(10.12f));
             EXPECT_EQ(back.Y(), -3.5);
             EXPECT_EQ(CloudJson::WritePointText(back), written);
         }},
        {"unreadable point text is the origin",
         [] {
             for (const char* text : {"\"abc\"", "\"1\"", "\"1,x\"", "\"1;2\"", "\"\"", "\"inf,nan\"", "\"1e39,0\""})
                 EXPECT_EQ(CloudJson::ReadPointText(Parse(text), "o"), Geo::Point2D()) << text;
             EXPECT_EQ(CloudJson::ReadPointText(Parse("\"1.5,2.5,9\""), "o"), Geo::Point2D(1.5, 2.5));
         }},
        {"point text of another kind fails", [] { ExpectFormatError([] { CloudJson::ReadPointText(Parse("[1, 2]"), "offset"); }, "offset"); }},
        {"an open figure of three lines is one run of eight numbers",
         [] {
             auto figure = Figure({0, 0}, false);
             figure->AppendLine(1, 0);
             figure->AppendLine(1, 1);
             figure->AppendLine(0, 1);
             const json written = CloudJson::WriteGeometry(Path({figure}));
             EXPECT_EQ(written, Parse("[[[[0, 0, 1, 0, 1, 1, 0, 1]]]]"));
             const auto back = CloudJson::ReadGeometry(written, "ink");
             ASSERT_EQ(back->Figures().size(), 1u);
             const auto& read = back->Figures()[0];
             EXPECT_EQ(read->StartPoint(), Geo::Point2D(0, 0));
             EXPECT_EQ(read->Segments().size(), 3u);
             EXPECT_TRUE(read->IsClosed());
             EXPECT_TRUE(read->IsFilled());
         }},
        {"a closed figure ends its group",
         [] {
             auto closed = Figure({0, 0}, true);
             closed->AppendLine(1, 1);
             auto open = Figure({5, 5}, false);
             open->AppendLine(6, 6);
             const json written = CloudJson::WriteGeometry(Path({closed, open}));
             EXPECT_EQ(written.size(), 2u);
             const auto back = CloudJson::ReadGeometry(written, "ink");
             ASSERT_EQ(back->Figures().size(), 2u);
             EXPECT_TRUE(back->Figures()[0]->IsClosed());
             EXPECT_TRUE(back->Figures()[1]->IsClosed());
         }},
        {"line, Bezier, line make runs of 4, 6 and 2",
         [] {
             auto figure = Figure({0, 0}, false);
             figure->AppendLine(1, 0);
             figure->AppendBezier({2, 2}, {1.5, 0}, {2, 1.5});
             figure->AppendLine(0, 2);
             const json written = CloudJson::WriteGeometry(Path({figure}));
             const json& runs = written.at(0).at(0);
             ASSERT_EQ(runs.size(), 3u);
             EXPECT_EQ(runs[0].size(), 4u);
             EXPECT_EQ(runs[1].size(), 6u);
             EXPECT_EQ(runs[2].size(), 2u);
             const auto segments = CloudJson::ReadGeometry(written, "ink")->Figures()[0]->Segments();
             ASSERT_EQ(segments.size(), 3u);
             EXPECT_TRUE(IsLine(segments[0]));
             EXPECT_TRUE(IsBezier(segments[1]));
             EXPECT_TRUE(IsLine(segments[2]));
             EXPECT_EQ(segments[1]->Point(), Geo::Point2D(2, 2));
         }},
        {"short runs are skipped",
         [] {
             const auto back = CloudJson::ReadGeometry(Parse("[[[[], [1, 2, 3, 4, 5], [7, 8]], []]]"), "ink");
             ASSERT_EQ(back->Figures().size(), 2u);
             EXPECT_EQ(back->Figures()[0]->StartPoint(), Geo::Point2D(0, 0));
             ASSERT_EQ(back->Figures()[0]->Segments().size(), 1u);
             EXPECT_TRUE(IsLine(back->Figures()[0]->Segments()[0]));
             EXPECT_TRUE(back->Figures()[1]->Segments().empty());
         }},
        {"a path of non-numbers fails", [] { ExpectFormatError([] { CloudJson::ReadGeometry(Parse("[[[[\"a\"]]]]"), "inkVertices"); }, "inkVertices"); }},
        {"no path is written empty", [] { EXPECT_EQ(CloudJson::WriteGeometry(nullptr), json::array()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

} // namespace

} // namespace cloud_converters_test
} // namespace Kestrova::Cloud::Serialization
