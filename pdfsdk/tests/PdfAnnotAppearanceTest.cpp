// The appearance primitives' operator text.
#include "annots/pdf_annot_appearance.h"
#include "api/pdf_exception.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace pdf_annot_appearance_test {

namespace {

// Sets kind to 2, which the writers turn into the three-number operators, as in "1 0 0 RG" for
// strokes and "0 0 1 rg" for fills. A default ApColor{} stands for no colour and writes neither.
ApColor rgb(float r, float g, float b)
{
    ApColor c;
    c.kind = 2;
    c.c[0] = r;
    c.c[1] = g;
    c.c[2] = b;
    return c;
}

bool ends_with(const std::string& text, const std::string& tail)
{
    // The size test must come first: the subtraction is unsigned, so a tail longer than the text
    // would wrap round and compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(PdfAnnotAppearanceTest, NumbersInTheTwoForms)
{
    const struct {
        float value;
        const char* fixed;
    } cases[] = {{2.50f, "2.5"}, {3.0f, "3"}, {-0.1f, "-0.1"}, {1234567.5f, "1234567.5"},
                 {1.0f / 3, "0.333333"}, {-12, "-12"}, {0, "0"}, {12.5f, "12.5"}};
    // The 6 limits the decimals, so 1/3 stops at 0.333333. Trailing zeros and a bare point are
    // dropped: 2.50 gives "2.5" and 3.0 gives "3".
    for (const auto& c : cases)
        EXPECT_EQ(format_number(c.value, 6), c.fixed) << c.value;
    // Here six significant digits count, not six decimals: 123.4567 rounds to 123.457, and a very
    // small value goes over to an exponent.
    EXPECT_EQ(format_general(123.4567f), "123.457");
    EXPECT_EQ(format_general(0.00001f), "1e-05");
}

TEST(PdfAnnotAppearanceTest, LineEndingsFinishTheSegmentAndPaint)
{
    // Closed shapes shorten the line so that it does not run through them. On the segment from 0
    // to 10 with width 1, the square, circle and diamond stop it at 7 and the closed arrow at 4,
    // while the open and reversed forms let it reach 10.
    const struct {
        const char* name;
        const char* first; // the line-to that ends the segment
        const char* tail;
    } cases[] = {
        {"None", "10 0 l\n", "S\n"},         {"OpenArrow", "10 0 l\n", "S\n"},
        {"ClosedArrow", "4 0 l\n", "b\n"},   {"ROpenArrow", "10 0 l\n", "S\n"},
        {"RClosedArrow", "10 0 l\n", "b\n"}, {"Square", "7 0 l\n", "b\n"},
        {"Circle", "7 0 l\n", "b \n"},       {"Diamond", "7 0 l\n", "b\n"},
        {"Butt", "10 0 l\n", "s\n"},         {"Slash", "10 0 l\n", "s\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = write_line_ending({0, 0}, {10, 0}, c.name, 1);
        // With a start position of 0, rfind can match only at the beginning, so this is a
        // starts-with test.
        EXPECT_EQ(out.rfind(c.first, 0), 0u) << out;
        EXPECT_TRUE(ends_with(out, c.tail)) << out;
    }
    // An unknown name gives no text at all, not even the line-to, so the segment stays unfinished.
    EXPECT_EQ(write_line_ending({0, 0}, {10, 0}, "Foo", 1), "");
    // The butt stands across the line: 3 either side of the end.
    EXPECT_EQ(write_line_ending({0, 0}, {10, 0}, "Butt", 1), "10 0 l\n10 3 m\n10 -3 l\ns\n");
}

TEST(PdfAnnotAppearanceTest, PolylinesRectanglesAndDashes)
{
    const std::vector<float> square = {0, 0, 10, 0, 10, 10, 0, 10};
    const std::vector<float> twelve(12, 2.0f);
    // Twelve dash lengths go in and ten come out: the writer cuts the array at ten entries.
    const std::string dashed = write_polyline_path(square, 1.5f, rgb(1, 0, 0), &twelve, ApColor{}, true);
    EXPECT_EQ(dashed, "1 0 0 RG\n1.5 w\n[2 2 2 2 2 2 2 2 2 2 ] 0 d\n0 0 m\n10 0 l\n10 10 l\n0 10 l\nh\nS\n");
    // No width: fill only; open and unfilled: nothing.
    EXPECT_EQ(write_polyline_path(square, 0, rgb(1, 0, 0), nullptr, rgb(0, 0, 1), true),
              "0 0 1 rg\n0 0 m\n10 0 l\n10 10 l\n0 10 l\nh\nf\n");
    EXPECT_EQ(write_polyline_path(square, 0, rgb(1, 0, 0), nullptr, ApColor{}, false), "");
    // A single point makes no segment, so even a valid stroke writes nothing.
    EXPECT_EQ(write_polyline_path({1, 2}, 1, rgb(1, 0, 0), nullptr, ApColor{}, false), "");
    // Stroked rectangles are inset by half the width.
    EXPECT_EQ(write_rect({10, 20, 110, 70}, rgb(0, 0, 1), rgb(1, 0, 0), 2), "0 0 1 rg\n1 0 0 RG\n2 w 11 21 98 48 re b\n");
    // Without a fill and with width 0 the path ends in n and paints nothing. The rectangle keeps
    // its full 100 by 50, as there is no width to inset by.
    EXPECT_EQ(write_rect({10, 20, 110, 70}, ApColor{}, rgb(1, 0, 0), 0), "1 0 0 RG\n10 20 100 50 re n\n");
    // The callout is drawn from its last point back to its first. The segment from (10,0) to (0,0)
    // is split at its middle, (5,0), so that the half carrying the line ending is a path of its
    // own.
    EXPECT_EQ(write_callout_line({0, 0, 10, 0, 10, 10}, "", rgb(0, 0, 0), 1),
              "0 0 0 RG\n1 w 10 10 m\n10 0 l\n5 0 l\nS\n5 0 m\n0 0 l\nS\n");
}

TEST(PdfAnnotAppearanceTest, CloudsAreBoundedAndStraightWithoutIntensity)
{
    const std::vector<float> square = {0, 0, 100, 0, 100, 100, 0, 100};
    const ApColor black = rgb(0, 0, 0);
    const std::string cloud = write_cloud_border(square, 1, black, ApColor{}, 1);
    EXPECT_NE(cloud.find(" c\n"), std::string::npos);
    EXPECT_TRUE(ends_with(cloud, "h \nS\n"));
    // Coincident vertices give no bumps, and so nothing at all.
    EXPECT_EQ(write_cloud_border({5, 5, 5, 5, 5, 5}, 1, black, rgb(1, 0, 0), 1), "");
    // Intensity 0 or below: the straight outline.
    EXPECT_EQ(write_cloud_border(square, 1, black, ApColor{}, 0),
              write_polyline_path(square, 1, black, nullptr, ApColor{}, true));
    EXPECT_EQ(write_cloud_border(square, 1, black, ApColor{}, -3),
              write_polyline_path(square, 1, black, nullptr, ApColor{}, true));
    // A tiny intensity stays bounded per edge; one too large for a radius,
    // and vertices that are no numbers, draw no bumps.
    EXPECT_LE(densify_cloud_points(square, 1e-6f, 0.8333333f).size(), 4u * 1000u);
    EXPECT_EQ(write_cloud_border(square, 1, black, ApColor{}, 3e38f), "");
    const float inf = std::numeric_limits<float>::infinity();
    // One edge is infinitely long here, so its length gives no usable number of steps. The limit
    // of 1000 points an edge must still hold, 3000 for three vertices.
    EXPECT_LE(densify_cloud_points({0, 0, inf, 0, 0, 100}, 10, 0.8333333f).size(), 3u * 1000u);
    // Counter-clockwise vertices come out reversed.
    const std::vector<float> ccw = {0, 0, 100, 0, 100, 100, 0, 100};
    const std::vector<float> cw = {0, 0, 0, 100, 100, 100, 100, 0};
    EXPECT_FALSE(is_clockwise(ccw));
    EXPECT_TRUE(is_clockwise(cw));
    const auto points = densify_cloud_points(ccw, 10, 0.8333333f);
    // Calling back() on an empty vector is undefined, so the test has to stop here if there are no
    // points.
    ASSERT_FALSE(points.empty());
    EXPECT_FLOAT_EQ(points.back().x, 0);
    EXPECT_FLOAT_EQ(points.back().y, 100);
}

TEST(PdfAnnotAppearanceTest, AnglesCrossingsAndStyles)
{
    // Angles run counter-clockwise from 0 to a full turn: a quarter turn up is pi/2, and a quarter
    // turn down is 3*pi/2, not -pi/2.
    EXPECT_NEAR(angle_between({0, 0}, {10, 0}, {0, 0}, {0, 5}), 1.5707963f, 1e-5f);
    EXPECT_NEAR(angle_between({0, 0}, {10, 0}, {0, 0}, {0, -5}), 4.712389f, 1e-5f);
    // The segment enters the box through its left side at x = 10 and ends inside it, so there is
    // just one crossing.
    const auto crossing = segment_box_crossing({0, 5}, {20, 5}, {10, 0, 30, 10});
    ASSERT_TRUE(crossing.has_value());
    EXPECT_FLOAT_EQ(crossing->x, 10);
    EXPECT_FLOAT_EQ(crossing->y, 5);
    EXPECT_FALSE(segment_box_crossing({0, 50}, {20, 50}, {10, 0, 30, 10}).has_value());

    // Starts at a value the parser would not give, so both the 12 and the later reset to 0 must
    // have been written by the call.
    float size = -1;
    EXPECT_EQ(parse_style_font("font: Helvetica 12pt; color:#FF0000", size).value_or(""), "Helvetica");
    EXPECT_FLOAT_EQ(size, 12);
    EXPECT_FALSE(parse_style_font("font: Helvetica", size).has_value());
    EXPECT_FLOAT_EQ(size, 0);
    const auto red = parse_style_color("font: Helvetica 12pt; color:#FF0000");
    ASSERT_TRUE(red.has_value());
    EXPECT_FLOAT_EQ(red->c[0], 1);
    EXPECT_FLOAT_EQ(red->c[1], 0);
    EXPECT_FALSE(parse_style_color("font: Helvetica 12pt").has_value());
    // A colour that is present but unreadable throws, while a missing one just gives an empty
    // result.
    EXPECT_THROW(parse_style_color("color:#zz"), PdfException);

    // A style string's font name is a PDF name: its escapes are decoded.
    EXPECT_EQ(decode_name_escapes("Times#20New#2FRoman"), "Times New/Roman");
    // An escape needs two hex digits and must not give a zero byte. Anything else stays in the
    // name as written, as this case and the next two show.
    EXPECT_EQ(decode_name_escapes("A#2"), "A#2");
    EXPECT_EQ(decode_name_escapes("A#zz"), "A#zz");
    EXPECT_EQ(decode_name_escapes("A#00B"), "A#00B");
}

} // namespace

} // namespace pdf_annot_appearance_test
