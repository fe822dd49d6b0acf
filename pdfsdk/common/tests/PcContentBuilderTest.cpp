/*
 * Checks the PDF content stream text and the resource lists that pc_content_builder collects from
 * paths, text and images. Tests fill a description, add it to a builder and look for exact
 * operator sequences in content().bytes, with contains() and count() as the search helpers.
 * Newlines in the searched text keep one operator from matching inside another. The arc, line
 * splitting and name functions are also called directly, since their edge cases are easier to see
 * without a content stream around them.
 */
#include "pc_content_builder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace pc_content_builder_test {

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Counts matches that do not overlap, because each search resumes behind the previous match. The
// part must not be empty, or the position would never advance.
int count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Builds the smallest path that can show a paint operator: one open figure with a single line from
// (0, 0) to (10, 0). Tests change the other properties afterwards.
pc_content_path line_path(pc_rgba stroke, pc_rgba fill)
{
    pc_content_path path;
    path.stroke = stroke;
    path.fill = fill;
    path.figures.push_back({{0, 0}, false, {{pc_segment_kind::Line, {10, 0}}}});
    return path;
}

// Alpha comes first, so this is opaque red; kNone differs in what matters here by its alpha of 0.
constexpr pc_rgba kRed{255, 255, 0, 0};
constexpr pc_rgba kNone{0, 0, 0, 0};

TEST(PcContentBuilder, NothingAddedWritesNothing)
{
    pc_content_builder builder;
    EXPECT_TRUE(builder.content().bytes.empty());
    EXPECT_TRUE(builder.content().ext_gstates.empty());
}

TEST(PcContentBuilder, PaintOperatorFollowsTheColoursAlphaAndTheFillRule)
{
    struct Case {
        const char* what;
        pc_rgba stroke, fill;
        pc_fill_rule rule;
        const char* op;
        bool sets_stroke, sets_fill;
    };
    const std::vector<Case> cases = {
        {"transparent stroke and fill paint nothing", kNone, kNone, pc_fill_rule::EvenOdd, "\nn\n", false, false},
        {"stroke only", kRed, kNone, pc_fill_rule::EvenOdd, "\nS\n", true, false},
        {"fill only, even-odd", kNone, kRed, pc_fill_rule::EvenOdd, "\nf*\n", false, true},
        {"fill only, non-zero", kNone, kRed, pc_fill_rule::NonZero, "\nf\n", false, true},
        {"both, even-odd", kRed, kRed, pc_fill_rule::EvenOdd, "\nB*\n", true, true},
        {"both, non-zero", kRed, kRed, pc_fill_rule::NonZero, "\nB\n", true, true},
    };
    for (const Case& c : cases) {
        pc_content_builder builder;
        pc_content_path path = line_path(c.stroke, c.fill);
        path.fill_rule = c.rule;
        builder.add_path(path);
        const std::string& bytes = builder.content().bytes;
        EXPECT_TRUE(contains(bytes, c.op)) << c.what << "\n" << bytes;
        // Operators are case sensitive: RG sets the stroke colour and rg the fill colour. Neither
        // the colour nor the line width may be written for a paint that is not visible.
        EXPECT_EQ(contains(bytes, " RG\n"), c.sets_stroke) << c.what;
        EXPECT_EQ(contains(bytes, " w\n"), c.sets_stroke) << c.what;
        EXPECT_EQ(contains(bytes, " rg\n"), c.sets_fill) << c.what;
        // The paints in these cases are either opaque or absent, so no graphics state is needed
        // for opacity.
        EXPECT_TRUE(builder.content().ext_gstates.empty()) << c.what;
        // Each path is wrapped in q and Q so that its colours, width and transform do not leak
        // into whatever is added next. Searching backwards from position 0 tests for a prefix.
        EXPECT_EQ(bytes.rfind("q\n", 0), 0u) << c.what;
        EXPECT_TRUE(bytes.ends_with("Q\n")) << c.what;
    }
}

TEST(PcContentBuilder, StrokeStateAsGiven)
{
    pc_content_builder builder;
    pc_content_path path = line_path(pc_rgba{255, 255, 128, 0}, kNone);
    path.stroke_thickness = 2;
    path.miter_limit = 4;
    path.cap = pc_line_cap::Round;
    path.join = pc_line_join::Bevel;
    // Dashes are given in multiples of the thickness: 3 * 2 = 6, hence [6 6] in the output.
    path.dashes = {3, 3};
    path.transform = {1, 0, 0, 1, 5, 7};
    builder.add_path(path);
    const std::string& bytes = builder.content().bytes;
    // The green channel is 128 / 255 = 0.5019607843137255, written in full rather than rounded.
    EXPECT_TRUE(contains(bytes, "1 0.5019607843137255 0 RG\n")) << bytes;
    EXPECT_TRUE(contains(bytes, "2 w\n4 M\n1 J\n2 j\n[6 6] 0 d\n")) << bytes;
    EXPECT_TRUE(contains(bytes, "q\n1 0 0 1 5 7 cm\n")) << bytes;
}

TEST(PcContentBuilder, DashesThatCannotBeValidAreLeftSolid)
{
    const std::vector<std::pair<double, std::vector<double>>> cases = {
        {0, {3, 3}},   // zero thickness: all zero
        {1, {0, 0}},   // all zero
        {1, {3, -1}},  // negative
    };
    for (const auto& [thickness, dashes] : cases) {
        pc_content_builder builder;
        pc_content_path path = line_path(kRed, kNone);
        path.stroke_thickness = thickness;
        path.dashes = dashes;
        builder.add_path(path);
        // A PDF dash array may not hold negative numbers or consist of zeros alone. For such input
        // the operator is left out and the line stays solid.
        EXPECT_FALSE(contains(builder.content().bytes, " d\n")) << builder.content().bytes;
    }
}

TEST(PcContentBuilder, OpacitiesAndMultiplyAreSharedExtGStates)
{
    pc_content_builder builder;
    pc_content_path half = line_path(pc_rgba{128, 0, 0, 0}, pc_rgba{64, 0, 0, 0});
    pc_content_path highlight = line_path(kRed, kNone);
    highlight.multiply = true;
    builder.add_path(half);
    builder.add_path(highlight);
    // The first path is added again after a different one, so the builder must search the states
    // it already has, not just compare with the last. GS0 is used twice but listed once, and names
    // follow the order of first use.
    builder.add_path(half);
    const pc_content& content = builder.content();
    ASSERT_EQ(content.ext_gstates.size(), 2u);
    EXPECT_EQ(content.ext_gstates[0], (pc_ext_gstate{"GS0", 128 / 255.0, 64 / 255.0, false}));
    EXPECT_EQ(content.ext_gstates[1], (pc_ext_gstate{"GS1", 1, 1, true}));
    EXPECT_EQ(count(content.bytes, "/GS0 gs\n"), 2);
    EXPECT_EQ(count(content.bytes, "/GS1 gs\n"), 1);
}

TEST(PcContentBuilder, EachSegmentKind)
{
    pc_content_builder builder;
    pc_content_path path = line_path(kRed, kNone);
    pc_figure figure{{0, 0}, true, {}};
    figure.segments.push_back({pc_segment_kind::Line, {10, 0}});
    figure.segments.push_back({pc_segment_kind::Cubic, {20, 0}, {12, 5}, {18, 5}});
    // The curve runs from (20, 0) to (26, 0) with its control at (23, 3). The cubic controls are
    // 20 + 2/3 * 3 = 22 and 26 - 2/3 * 3 = 24, both at height 2/3 * 3 = 2.
    figure.segments.push_back({pc_segment_kind::Quadratic, {26, 0}, {23, 3}});
    pc_segment arc{pc_segment_kind::Arc, {28, 0}};
    // The arc goes from (26, 0) to (28, 0). With radius 1 the ends are one diameter apart, which
    // makes it a half circle.
    arc.radius_x = arc.radius_y = 1;
    figure.segments.push_back(arc);
    path.figures = {figure};
    builder.add_path(path);
    const std::string& bytes = builder.content().bytes;
    EXPECT_TRUE(contains(bytes, "0 0 m\n10 0 l\n12 5 18 5 20 0 c\n")) << bytes;
    // The quadratic's exact cubic: controls two thirds towards its control.
    EXPECT_TRUE(contains(bytes, "22 2 24 2 26 0 c\n")) << bytes;
    EXPECT_EQ(count(bytes, " c\n"), 4); // cubic, quadratic, half circle in two
    EXPECT_TRUE(contains(bytes, " 28 0 c\nh\nS\n")) << bytes;
}

double distance(pc_point a, pc_point b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(PcContentBuilder, ArcsByTheSvgRules)
{
    pc_segment half{pc_segment_kind::Arc, {2, 0}};
    half.radius_x = half.radius_y = 1;
    const std::vector<pc_point> curves = pc_arc_to_cubics({0, 0}, half);
    // Each cubic takes three points, two controls and an end, so six points are two quarter
    // circles. Index 2 is where they join and index 5 is the end of the arc.
    ASSERT_EQ(curves.size(), 6u);
    EXPECT_EQ(curves[5], (pc_point{2, 0}));
    EXPECT_NEAR(distance(curves[2], {1, 0}), 1, 1e-12); // the join lies on the circle
    const bool below = curves[2].y < 0;
    half.clockwise = true;
    EXPECT_NE(pc_arc_to_cubics({0, 0}, half)[2].y < 0, below); // the other half

    pc_segment same{pc_segment_kind::Arc, {1, 1}};
    same.radius_x = same.radius_y = 5;
    // An arc that ends where it starts is dropped under the SVG rules, whatever its radii.
    EXPECT_TRUE(pc_arc_to_cubics({1, 1}, same).empty());

    pc_segment flat{pc_segment_kind::Arc, {4, 0}};
    flat.radius_x = 0;
    flat.radius_y = 2;
    // A zero radius turns the arc into a straight line, expressed as a cubic whose controls lie on
    // its ends.
    EXPECT_EQ(pc_arc_to_cubics({0, 0}, flat), (std::vector<pc_point>{{0, 0}, {4, 0}, {4, 0}}));

    // Radii too small for the ends grow to a half ellipse through both.
    pc_segment small{pc_segment_kind::Arc, {10, 0}};
    small.radius_x = small.radius_y = 1;
    const std::vector<pc_point> grown = pc_arc_to_cubics({0, 0}, small);
    ASSERT_EQ(grown.size(), 6u);
    // The ends are 10 apart, so the radius grows from 1 to 5 and the centre falls on (5, 0).
    EXPECT_NEAR(distance(grown[2], {5, 0}), 5, 1e-9);
    for (const pc_point& p : grown)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));

    pc_segment full_turn{pc_segment_kind::Arc, {0, -2}};
    full_turn.radius_x = full_turn.radius_y = 1;
    full_turn.large_arc = true;
    full_turn.rotation_degrees = 30;
    // The last point must equal the given end, not a value recalculated through the rotation, so
    // that the next segment starts exactly there.
    EXPECT_EQ(pc_arc_to_cubics({0, 0}, full_turn).back(), (pc_point{0, -2}));
}

TEST(PcContentBuilder, TextLines)
{
    EXPECT_EQ(pc_split_text_lines("one\n\r\ntwo"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(pc_split_text_lines("a\r\nb\n"), (std::vector<std::string>{"a", "b"}));
    // A carriage return is removed only in front of a line feed; by itself it neither splits the
    // line nor disappears.
    EXPECT_EQ(pc_split_text_lines("a\rb"), (std::vector<std::string>{"a\rb"}));
    EXPECT_TRUE(pc_split_text_lines("\n\r\n").empty());
    EXPECT_TRUE(pc_split_text_lines("").empty());
}

TEST(PcContentBuilder, TwoRunsAroundAnEmptyLineHaveOneNextLine)
{
    pc_content_builder builder;
    pc_content_text text;
    text.font = "F1";
    text.font_size = 10;
    text.line_height = 15;
    text.fill = kRed;
    text.stroke_thickness = 0;
    text.transform = {1, 0, 0, 1, 20, 30};
    // The length is passed because the strings start with a zero byte, where a plain literal would
    // end. Each pair of bytes is one code in the output: <0041>, then <0042>.
    text.lines = {std::string("\0A", 2), "", std::string("\0B", 2)};
    builder.add_text(text);
    const std::string& bytes = builder.content().bytes;
    EXPECT_TRUE(contains(bytes, "BT\n/F1 10 Tf\n3 Ts\n15 TL\n0 Tr\n1 0 0 1 20 30 Tm\n<0041> Tj\nT*\n<0042> Tj\nET\n"))
        << bytes;
    EXPECT_EQ(builder.content().fonts, std::vector<std::string>{"F1"});
}

TEST(PcContentBuilder, RenderModeFromTheVisiblePaints)
{
    struct Case {
        pc_rgba stroke, fill;
        // A stroke counts as visible when it has both alpha and thickness, so red with thickness 0
        // gives mode 0, fill alone. Mode 3, invisible, still writes the text.
        double thickness;
        const char* mode;
    };
    const std::vector<Case> cases = {
        {kRed, kRed, 1, "2 Tr"},
        {kRed, kRed, 0, "0 Tr"},
        {kNone, kRed, 1, "0 Tr"},
        {kRed, kNone, 1, "1 Tr"},
        {kNone, kNone, 1, "3 Tr"},
    };
    for (const Case& c : cases) {
        pc_content_builder builder;
        pc_content_text text;
        text.font = "F1";
        text.stroke = c.stroke;
        text.fill = c.fill;
        text.stroke_thickness = c.thickness;
        text.dashes = {2, 2};
        text.lines = {"x"};
        builder.add_text(text);
        EXPECT_TRUE(contains(builder.content().bytes, c.mode)) << c.mode << "\n" << builder.content().bytes;
        EXPECT_FALSE(contains(builder.content().bytes, " d\n")); // text strokes solid
    }
}

TEST(PcContentBuilder, ImagesByResourceName)
{
    pc_content_builder builder;
    builder.add_image({"Im0", 40, 30, 0.5});
    builder.add_image({"Im0", 40, 30, 1});
    const pc_content& content = builder.content();
    // Only the half transparent image selects a graphics state, and Q ends it before the opaque
    // one is drawn. The matrix stretches the unit square in which PDF draws images to 40 by 30.
    EXPECT_EQ(content.bytes, "q\n/GS0 gs\n40 0 0 30 0 0 cm\n/Im0 Do\nQ\nq\n40 0 0 30 0 0 cm\n/Im0 Do\nQ\n");
    EXPECT_EQ(content.images, std::vector<std::string>{"Im0"});
    ASSERT_EQ(content.ext_gstates.size(), 1u);
    EXPECT_EQ(content.ext_gstates[0].fill_alpha, 0.5);
}

TEST(PcContentBuilder, NamesAreEscaped)
{
    EXPECT_EQ(pc_content_name("F1"), "/F1");
    // A name ends at a space or slash, and # starts an escape, so all three become # with two hex
    // digits.
    EXPECT_EQ(pc_content_name("a b/#"), "/a#20b#2F#23");
}

TEST(PcContentBuilder, NumbersIgnoreTheLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because the next setlocale call may overwrite the text behind the returned
    // pointer.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale";
    pc_content_builder builder;
    pc_content_path path = line_path(kRed, kNone);
    path.stroke_thickness = 0.5;
    builder.add_path(path);
    // The locale belongs to the whole process, so it is restored before the check and later tests
    // do not inherit the decimal comma.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_TRUE(contains(builder.content().bytes, "0.5 w\n"));
}

} // namespace

} // namespace pc_content_builder_test
