/*
 * Checks the annotation conventions by filling in-memory dictionaries, running readers and writers
 * on them and comparing the results; number formatting is checked on its own at the end. Some
 * tests build entries by hand to pin how foreign or broken input reads, others write and read back
 * to pin that both directions agree. Tests share no state, but within a test a dictionary is often
 * reused, so the order of its writes matters.
 */
#include "MemoryDictionary.h"
#include "pc_annotation_conventions.h"
#include "pc_number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace pc_annotation_conventions_test {

using memory_pdf::Dictionary;

namespace {

// One row of the kind table: build fills an empty dictionary, and what names the row when it
// fails.
struct KindCase {
    const char* what;
    std::function<void(Dictionary&)> build;
    pc_annotation_kind expected;
};

// Several rows come in pairs that differ in one entry, so they show which entry decides the kind
// and that the comparison is exact.
TEST(PcAnnotationConventions, ReadingRulesDecideTheKind)
{
    const std::vector<KindCase> cases = {
        {"square", [](Dictionary& d) { d.put_name("Subtype", "Square"); }, pc_annotation_kind::Rectangle},
        {"square with ExData /Other",
         [](Dictionary& d) {
             d.put_name("Subtype", "Square");
             // The temporary handle dies at the end of the statement, but the node it filled stays
             // in the parent. An ExData type that is not recognised leaves the decision to the
             // subtype.
             d.put_dictionary("ExData")->put_name("Type", "Other");
         },
         pc_annotation_kind::Rectangle},
        {"square with ExData without Type",
         [](Dictionary& d) {
             d.put_name("Subtype", "Square");
             d.put_dictionary("ExData");
         },
         pc_annotation_kind::Rectangle},
        {"redaction preview",
         [](Dictionary& d) {
             d.put_name("Subtype", "Square");
             d.put_dictionary("ExData")->put_name("Type", "RedactionPreview");
         },
         pc_annotation_kind::RedactionPreview},
        {"text redaction preview",
         [](Dictionary& d) {
             d.put_name("Subtype", "Highlight");
             d.put_dictionary("ExData")->put_name("Type", "TextRedactionPreview");
         },
         pc_annotation_kind::TextRedactionPreview},
        {"highlight with the other preview type",
         [](Dictionary& d) {
             d.put_name("Subtype", "Highlight");
             // A preview type counts only with its own subtype: RedactionPreview goes with Square
             // and TextRedactionPreview with Highlight, so this crossed pair stays a plain
             // highlight.
             d.put_dictionary("ExData")->put_name("Type", "RedactionPreview");
         },
         pc_annotation_kind::TextHighlight},
        {"callout",
         [](Dictionary& d) {
             d.put_name("Subtype", "FreeText");
             d.put_name("IT", "FreeTextCallout");
         },
         pc_annotation_kind::FreeTextCallout},
        {"free text with another intent",
         [](Dictionary& d) {
             d.put_name("Subtype", "FreeText");
             d.put_name("IT", "FreeTextTypeWriter");
         },
         pc_annotation_kind::FreeText},
        {"snapshot",
         [](Dictionary& d) {
             d.put_name("Subtype", "Stamp");
             d.put_text("Subj", "Snapshot");
         },
         pc_annotation_kind::Snapshot},
        {"stamp with lower-case snapshot",
         [](Dictionary& d) {
             d.put_name("Subtype", "Stamp");
             // Differs from the row before in the case of one letter, which is enough to lose the
             // match.
             d.put_text("Subj", "snapshot");
         },
         pc_annotation_kind::Unknown},
        {"erase content",
         [](Dictionary& d) {
             d.put_name("Subtype", "Redact");
             d.put_text("Subj", "EraseContent");
         },
         pc_annotation_kind::EraseContent},
        {"other redaction",
         [](Dictionary& d) { d.put_name("Subtype", "Redact"); }, pc_annotation_kind::Unknown},
        {"ink", [](Dictionary& d) { d.put_name("Subtype", "Ink"); }, pc_annotation_kind::Path},
        {"widget", [](Dictionary& d) { d.put_name("Subtype", "Widget"); }, pc_annotation_kind::Widget},
        {"caret", [](Dictionary& d) { d.put_name("Subtype", "Caret"); }, pc_annotation_kind::Unknown},
        {"lower-case subtype", [](Dictionary& d) { d.put_name("Subtype", "square"); }, pc_annotation_kind::Unknown},
        {"subtype as a string", [](Dictionary& d) { d.put_string("Subtype", "Square"); }, pc_annotation_kind::Unknown},
        {"no subtype", [](Dictionary&) {}, pc_annotation_kind::Unknown},
    };
    for (const auto& c : cases) {
        Dictionary d;
        c.build(d);
        EXPECT_EQ(pc_read_annotation_kind(d), c.expected) << c.what;
    }
}

TEST(PcAnnotationConventions, EveryWrittenKindReadsBack)
{
    // Walks the enum by number, so it relies on values without gaps and on RichMedia being the
    // last one. A kind added after it would go untested until the bound is moved. Value 0 is left
    // out.
    for (int k = 1; k <= static_cast<int>(pc_annotation_kind::RichMedia); ++k) {
        const auto kind = static_cast<pc_annotation_kind>(k);
        Dictionary d;
        pc_write_annotation_kind(d, kind);
        EXPECT_EQ(d.get_name("Type"), "Annot");
        EXPECT_EQ(pc_read_annotation_kind(d), kind) << k;
    }
}

TEST(PcAnnotationConventions, ColourComponentsAndOpacity)
{
    EXPECT_EQ(pc_component_to_byte(0), 0);
    EXPECT_EQ(pc_component_to_byte(1), 255);
    // 0.5 * 255 is 127.5, which goes up to 128.
    EXPECT_EQ(pc_component_to_byte(0.5), 128);
    // A byte divided by 255 has to come back as the same byte, so colours do not drift when read
    // and written again.
    EXPECT_EQ(pc_component_to_byte(127.0 / 255), 127);
    // NaN is in the list because it compares false with both bounds, so a plain "below 0 or above
    // 1" test would let it through.
    for (double bad : {-0.01, 1.0001, std::numeric_limits<double>::quiet_NaN()}) {
        try {
            pc_component_to_byte(bad);
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the other values.
            ADD_FAILURE() << bad;
        } catch (const pc_argument_error& e) {
            EXPECT_STREQ(e.what(), "Value must be between 0 and 1.");
            EXPECT_EQ(e.argument(), "value");
        }
    }
    EXPECT_DOUBLE_EQ(pc_normalize_opacity(0.5), 0.5);
    // A value above 1 is taken as a percentage: 50 becomes 0.5, while 250 would be 2.5 and is held
    // at 1. Negative input becomes 0.
    EXPECT_DOUBLE_EQ(pc_normalize_opacity(50), 0.5);
    EXPECT_DOUBLE_EQ(pc_normalize_opacity(250), 1);
    EXPECT_DOUBLE_EQ(pc_normalize_opacity(-2), 0);
}

TEST(PcAnnotationConventions, ColourReadsNoColourWhenArrayMissingOrEmpty)
{
    Dictionary d;
    EXPECT_EQ(pc_read_color(d, "C", "CA"), pc_rgba{});
    // An empty array has to read the same as the missing one above.
    d.put_array("C");
    EXPECT_EQ(pc_read_color(d, "C", "CA"), pc_rgba{});
    auto c = d.put_array("C");
    c->push_number(1);
    c->push_number(0);
    c->push_number(0.5);
    d.put_number("CA", 50);
    // pc_rgba lists alpha first. CA 50 is 50 percent, so 0.5 and then 128; the components 1, 0 and
    // 0.5 give 255, 0 and 128.
    EXPECT_EQ(pc_read_color(d, "C", "CA"), (pc_rgba{128, 255, 0, 128}));
}

TEST(PcAnnotationConventions, CommonEntriesRoundTrip)
{
    pc_common_entries e;
    e.bounds = {10, 20, 110, 220.5};
    e.contents = "Grüße";
    e.id = "a-1";
    // The last member is the offset from UTC in minutes: 630 is ten and a half hours ahead, and
    // -300 below is five hours behind.
    e.modified = pc_date{2024, 1, 31, 23, 59, 59, true, 630};
    e.created = pc_date{2024, 1, 31, 17, 45, 0, true, -300};
    e.rotation_radians = std::numbers::pi / 2;
    Dictionary d;
    pc_write_common(d, e);
    EXPECT_EQ(d.get_string("CreationDate"), "D:20240131174500-05'00'");
    // The angle changes sign on its way into the dictionary: a quarter turn of pi / 2 is stored as
    // -90 degrees.
    EXPECT_DOUBLE_EQ(*d.get_number("Rotation"), -90);
    auto back = pc_read_common(d);
    // pc_read_common does not bring the rotation back, so it is cleared in the expected value
    // before the whole structs are compared.
    e.rotation_radians = 0;
    EXPECT_EQ(back, e);
}

TEST(PcAnnotationConventions, NoCreationDateWritesNone)
{
    Dictionary d;
    // A date left from before must be removed by the write; otherwise the annotation would keep a
    // creation date its entries no longer have.
    d.put_string("CreationDate", "D:2020");
    pc_write_common(d, pc_common_entries{});
    EXPECT_FALSE(d.has("CreationDate"));
    EXPECT_DOUBLE_EQ(*d.get_number("Rotation"), 0);
}

TEST(PcAnnotationConventions, ModificationDateWithoutClosingApostropheReads)
{
    Dictionary d;
    // Such strings lack the apostrophe after the offset minutes. The offset must still count:
    // +10'30 is 10 * 60 + 30 = 630.
    d.put_string("M", "D:20240131235959+10'30");
    EXPECT_EQ(pc_read_common(d).modified, (pc_date{2024, 1, 31, 23, 59, 59, true, 630}));
}

TEST(PcAnnotationConventions, RotationIsBroughtIntoOneTurn)
{
    // The sign is turned and the result kept within one turn at or below zero: -90 degrees becomes
    // 90 and then -270, and 450 becomes -450 and then -90.
    EXPECT_NEAR(pc_rotation_degrees(-std::numbers::pi / 2), -270, 1e-9);
    EXPECT_NEAR(pc_rotation_degrees(5 * std::numbers::pi / 2), -90, 1e-9);
}

TEST(PcAnnotationConventions, GroupForms)
{
    Dictionary page;
    // The primary is made as an indirect object because a member points to it by reference; page
    // serves as the root that keeps it alive.
    auto primary = page.new_indirect_dictionary();
    primary->put_text("NM", "p");
    Dictionary member;
    pc_write_group_member(member, *primary);
    // A member takes the group's name from the NM of its primary and lists no members itself.
    EXPECT_EQ(pc_read_group(member), (pc_group{"p", {}}));

    Dictionary head;
    pc_write_group_primary(head, {"m1", "m2"});
    // The primary knows its members, and the first of them names the group.
    EXPECT_EQ(pc_read_group(head), (pc_group{"m1", {"m1", "m2"}}));

    Dictionary named;
    auto nesting = named.put_array("GroupNesting");
    // The items are put as names instead of text strings, and such an array gives no group.
    nesting->push_name("Group");
    nesting->push_name("m1");
    EXPECT_EQ(pc_read_group(named), std::nullopt);

    Dictionary direct; // IRT must be an indirect reference
    direct.put_name("RT", "Group");
    direct.put_dictionary("IRT")->put_text("NM", "p");
    EXPECT_EQ(pc_read_group(direct), std::nullopt);
}

TEST(PcAnnotationConventions, MarkupOpacityReadsPercentages)
{
    Dictionary d;
    pc_write_markup(d, {"Ann", 0.5});
    EXPECT_EQ(pc_read_markup(d), (pc_markup_entries{"Ann", 0.5}));
    // The writer stores a fraction, but a percentage from elsewhere has to read as the same
    // opacity.
    d.put_number("CA", 50);
    EXPECT_DOUBLE_EQ(pc_read_markup(d).opacity, 0.5);
    // The in-memory dictionary yields no number for infinity, so the opacity falls back to 1.
    d.put_number("CA", std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(pc_read_markup(d).opacity, 1);
}

TEST(PcAnnotationConventions, LineEndTable)
{
    const std::vector<std::pair<pc_line_end, const char*>> rows = {
        {pc_line_end::None, "None"}, {pc_line_end::Square, "Square"}, {pc_line_end::Circle, "Circle"},
        {pc_line_end::Diamond, "Diamond"}, {pc_line_end::ArrowOpen, "OpenArrow"},
        {pc_line_end::ArrowOpenReversed, "ROpenArrow"}, {pc_line_end::ArrowClosed, "ClosedArrow"},
        {pc_line_end::ArrowClosedReversed, "RClosedArrow"}, {pc_line_end::Butt, "Butt"},
        {pc_line_end::Slash, "Slash"}};
    // Each row is checked in both directions, so a name changed on one side alone fails here.
    for (const auto& [style, name] : rows) {
        EXPECT_EQ(pc_line_end_name(style), name);
        EXPECT_EQ(pc_line_end_from_name(name), style);
    }
    // Names match by case; an unknown name reads as None instead of failing.
    EXPECT_EQ(pc_line_end_from_name("openarrow"), pc_line_end::None);
    try {
        // A number cast into the enum without a row in the table must throw, unlike the unknown
        // name above.
        pc_line_end_name(static_cast<pc_line_end>(42));
        ADD_FAILURE();
    } catch (const pc_argument_error& e) {
        EXPECT_EQ(e.argument(), "style");
    }
}

TEST(PcAnnotationConventions, ShortArraysAreAbsent)
{
    Dictionary d;
    auto l = d.put_array("L");
    for (double v : {1.0, 2.0, 3.0})
        l->push_number(v);
    // A line needs four numbers and this array has three.
    EXPECT_EQ(pc_read_line(d), std::nullopt);
    auto rect = d.put_array("Rect");
    rect->push_number(1);
    // The array has four items, but this one reads as absent, so the whole rectangle is refused
    // instead of being filled with a guess.
    rect->push_number(std::numeric_limits<double>::quiet_NaN());
    rect->push_number(3);
    rect->push_number(4);
    EXPECT_EQ(pc_read_rect(d, "Rect"), std::nullopt);
    auto q = d.put_array("QuadPoints");
    // A quad takes eight numbers: 15 make one quad, and the seven left over are dropped.
    for (int i = 0; i < 15; ++i)
        q->push_number(i);
    EXPECT_EQ(pc_read_quads(d).size(), 1u);
}

TEST(PcAnnotationConventions, QuadPointsOrderAndSurplusZeroed)
{
    const pc_quad q{{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    const pc_quad r{{20, 0}, {30, 0}, {30, 5}, {20, 5}};
    Dictionary d;
    pc_write_quads(d, {q, r});
    auto a = d.get_array("QuadPoints");
    // Corners go in counter-clockwise from the lower left but are stored in rows: upper left,
    // upper right, lower left, lower right. The reader has to undo this order for the round trip
    // to hold.
    const std::vector<double> expected = {0, 5, 10, 5, 0, 0, 10, 0};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(a->get_number(i), expected[i]) << i;
    EXPECT_EQ(pc_read_quads(d), (std::vector<pc_quad>{q, r}));

    // One quad over two leaves the array 16 long, with its last eight numbers set to zero so that
    // the old second quad does not linger.
    pc_write_quads(d, {r});
    // Fetched again so the checks look at what the key holds now, not at what an earlier handle
    // points to.
    a = d.get_array("QuadPoints");
    ASSERT_EQ(a->size(), 16u);
    for (std::size_t i = 8; i < 16; ++i)
        EXPECT_EQ(a->get_number(i), 0.0);
}

TEST(PcAnnotationConventions, PolylineWithoutMeasureShowsSegmentsNotTotal)
{
    Dictionary d;
    pc_write_poly(d, {{{0, 0}, {10, 10}, {20, 0}}, false, false, true, false, ""});
    EXPECT_FALSE(d.has("Cap"));
    auto back = pc_read_poly(d, false);
    // With no Measure dictionary the reader reports segment lengths and no total; the next test
    // has one and gets the opposite pair.
    EXPECT_TRUE(back.show_segment_lengths);
    EXPECT_FALSE(back.show_total_length);
    EXPECT_EQ(back.vertices.size(), 3u);
    // L holds the first and the last vertex, here 0 0 and 20 0. It is read as a rectangle just to
    // fetch four numbers at once; the middle vertex at height 10 does not count.
    EXPECT_EQ(pc_read_rect(d, "L"), (pc_rect{0, 0, 20, 0}));
}

TEST(PcAnnotationConventions, PolylineKeepsTheLengthChoices)
{
    Dictionary d;
    // Put before the write and still there for the read, as the length choices are kept only with
    // it.
    d.put_dictionary("Measure");
    pc_write_poly(d, {{{0, 0}, {1, 1}}, false, true, true, false, "Dash"});
    EXPECT_EQ(d.get_name("IT"), "PolyLineDimension");
    auto back = pc_read_poly(d, false);
    EXPECT_TRUE(back.show_total_length);
    EXPECT_FALSE(back.show_segment_lengths);
    EXPECT_EQ(back.pattern_name, "Dash");
}

TEST(PcAnnotationConventions, FreeTextDefaultAppearance)
{
    // Alpha comes first, so this is opaque red; the appearance string carries no alpha.
    const pc_rgba red{255, 255, 0, 0};
    // The double spaces are part of the expected text: the comparison is exact, so tidying them in
    // the writer breaks this test.
    EXPECT_EQ(pc_free_text_da(red, "Helv", 12), "1 0 0 RG  1 0 0 rg  /Helv 12 Tf");
    EXPECT_EQ(pc_free_text_da(red, "Helv", 12, false), "1 0 0  rg  /Helv 12 Tf") << "the fill colour alone";
    EXPECT_EQ(pc_free_text_da(pc_rgba{255, 128, 64, 255}, "Helv", 10.5),
              "0.5019608 0.2509804 1 RG  0.5019608 0.2509804 1 rg  /Helv 10.5 Tf");
    EXPECT_EQ(pc_parse_da("1 0 0 RG  1 0 0 rg  /Helv 12 Tf"), (pc_da{red, "Helv", 12}));
    EXPECT_EQ(pc_parse_da("1 0 0  rg  /Helv 12 Tf"), (pc_da{red, "Helv", 12}));
    // A colour without a font is not enough for a result.
    EXPECT_EQ(pc_parse_da("1 0 0 rg"), std::nullopt);
    // The comma is no decimal separator. The string still parses, but its colour comes out as
    // opaque black.
    EXPECT_EQ(pc_parse_da("1,5 0 0 rg /Helv 12 Tf")->color, (pc_rgba{255, 0, 0, 0}));
}

TEST(PcAnnotationConventions, NumberFormatDefaults)
{
    Dictionary d;
    // An empty dictionary shows the defaults; an absent prefix stays nullopt, which differs from
    // an empty one.
    auto f = pc_read_number_format(d);
    EXPECT_DOUBLE_EQ(f.precision, 16);
    EXPECT_DOUBLE_EQ(f.multiplier, 1);
    EXPECT_EQ(f.units, "mm");
    EXPECT_EQ(f.prefix, std::nullopt);
    EXPECT_FALSE(f.is_prefix);
    d.put_string("F", "F"); // not a name
    EXPECT_EQ(pc_read_number_format(d).format, pc_number_format_kind::Decimal);
}

TEST(PcAnnotationConventions, MeasureOmitsAbsentListsAndDefaultsY)
{
    pc_measure m;
    m.ratio_label = "1 in = 1 in";
    // Only x is filled in, so the lists that were left out can be told apart after the round trip.
    m.x = std::vector<pc_number_format>{pc_number_format{2.54, "cm", "", "", false, 2, pc_number_format_kind::Round}};
    Dictionary d;
    pc_write_measure(d, m);
    EXPECT_FALSE(d.has("D"));
    EXPECT_FALSE(d.has("Y"));
    auto back = pc_read_measure(d);
    EXPECT_EQ(back.x, m.x);
    // A missing Y takes over the X list, while a missing distance list stays absent.
    EXPECT_EQ(back.y, m.x);
    EXPECT_EQ(back.distance, std::nullopt);
    EXPECT_EQ(back.ratio_label, m.ratio_label);
}

// A link that carries only the older Border array once read as 1 wide.
TEST(PcAnnotationConventions, ABorderArrayWithoutBsGivesItsWidthAndDash)
{
    struct Case
    {
        std::vector<double> border;
        bool dashed;
        pc_border expected;
    };
    // The third number is the width. A negative one becomes 0, a nested array gives the dash, and
    // two numbers are too few, so the default border applies.
    const std::vector<Case> cases{
        {{0, 0, 3}, false, {3, std::vector<double>{}, ""}},
        {{0, 0, 0}, false, {0, std::vector<double>{}, ""}},
        {{0, 0, 2}, true, {2, std::vector<double>{5, 1}, ""}},
        {{0, 0, -4}, false, {0, std::vector<double>{}, ""}},
        {{0, 0}, false, pc_border{}},
    };
    for (const Case& c : cases) {
        // Labels a failure with the row's width; the short row has none and shows -1.
        SCOPED_TRACE(c.border.size() > 2 ? c.border[2] : -1);
        Dictionary d;
        auto array = d.put_array("Border");
        for (double v : c.border)
            array->push_number(v);
        if (c.dashed) {
            // Pushed after the three numbers, so the dash lands as the fourth item of Border.
            auto dash = array->push_array();
            dash->push_number(5);
            dash->push_number(1);
        }
        EXPECT_EQ(pc_read_border(d), c.expected);
    }
    // BS wins over Border.
    Dictionary both;
    auto array = both.put_array("Border");
    for (double v : {0.0, 0.0, 3.0})
        array->push_number(v);
    pc_write_border(both, {2, std::vector<double>{}, ""});
    EXPECT_EQ(pc_read_border(both).width, 2);
    Dictionary none;
    EXPECT_EQ(pc_read_border(none), pc_border{});
}

TEST(PcAnnotationConventions, BorderDashForms)
{
    Dictionary d;
    pc_write_border(d, {2, std::vector<double>{4, 2}, "Cloud"});
    EXPECT_EQ(pc_read_border(d), (pc_border{2, std::vector<double>{4, 2}, "Cloud"}));
    pc_write_border(d, {1, std::vector<double>{}, ""});
    // An empty dash is still written with the style D, and it must read back as empty, not as the
    // 3 3 that style D without a dash entry gives below.
    EXPECT_EQ(d.get_dictionary("BS")->get_name("S"), "D");
    EXPECT_EQ(pc_read_border(d).dash, std::vector<double>{});

    Dictionary engine; // an empty dash written as BS S /S without D
    auto bs = engine.put_dictionary("BS");
    bs->put_name("S", "S");
    // A negative width reads as 0 here too, as it does from a Border array.
    bs->put_number("W", -3);
    EXPECT_EQ(pc_read_border(engine), (pc_border{0, std::vector<double>{}, ""}));
    bs->put_name("S", "D");
    EXPECT_EQ(pc_read_border(engine).dash, (std::vector<double>{3, 3}));

    pc_write_border_effect(d, true, 2);
    EXPECT_TRUE(pc_read_cloudy(d));
    // Written over the cloudy effect on the same dictionary, so turning it off has to undo what
    // was there.
    pc_write_border_effect(d, false, 0);
    EXPECT_FALSE(pc_read_cloudy(d));
}

TEST(PcNumberText, InvariantShortest)
{
    // Negative zero loses its sign, 1e21 is spelled out because no exponent may appear, and
    // infinity, which has no digits to write, becomes 0.
    const std::vector<std::pair<double, const char*>> rows = {
        {0, "0"}, {-0.0, "0"}, {3, "3"}, {0.5, "0.5"}, {-0.125, "-0.125"}, {0.125, "0.125"},
        {1e21, "1000000000000000000000"}, {std::numeric_limits<double>::infinity(), "0"}};
    for (const auto& [value, text] : rows)
        EXPECT_EQ(pc_format_number(value), text) << value;
}

} // namespace

} // namespace pc_annotation_conventions_test
