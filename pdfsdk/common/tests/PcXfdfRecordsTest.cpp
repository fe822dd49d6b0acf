/*
 * Carries annotation dictionaries built in memory to XFDF elements and back, and checks what
 * survives. In the round trips base() lays down common entries, the case adds its own,
 * pc_xfdf_write_annotation makes an element, and pc_xfdf_read_annotation fills a fresh Dictionary
 * that is compared directly or by writing it again. The hook from pc_xfdf_app_entries, null where
 * a test does without it, carries the private entries, and a lookup function supplies the target
 * of a reply. Further tests cover refused elements, form field values and the input size limit.
 */
#include "pc_xfdf_records.h"

#include "pc_annotation_conventions.h"

#include "MemoryDictionary.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <functional>
#include <string>
#include <vector>

namespace pc_xfdf_records_test {

namespace {

using memory_pdf::Dictionary;

// Stores the values in order as a new number array under the key, the shape that Rect, colours and
// point lists share.
void numbers(pc_dictionary& d, std::string_view key, std::initializer_list<double> values)
{
    auto a = d.put_array(key);
    for (double v : values)
        a->push_number(v);
}

// Gives each annotation the same starting entries, so a case lists just what sets it apart. The
// tests rely on these values later: Contents, F and the subtype are checked after reading.
Dictionary base(std::string_view subtype, std::string_view nm)
{
    Dictionary d;
    d.put_name("Type", "Annot");
    d.put_name("Subtype", subtype);
    d.put_text("NM", nm);
    d.put_text("T", "Ana");
    d.put_text("M", "D:20260102030405Z");
    // The less-than sign and the ampersand force the writer to escape and the reader to undo it.
    d.put_text("Contents", "a < b & c");
    d.put_number("F", 4);
    d.put_number("CA", 0.5);
    numbers(d, "Rect", {10, 20, 110.5, 220});
    numbers(d, "C", {1, 0, 0});
    return d;
}

// One kind of annotation. The name also becomes its NM, and fill runs after base(), so it can add
// to the common entries or replace them.
struct RecordCase {
    const char* name;
    std::function<void(Dictionary&)> fill;
    const char* subtype;
};

// A new kind of record needs only a row here: the round-trip test walks the whole table.
const RecordCase kRecords[] = {
    {"rectangle", [](Dictionary& d) {
         numbers(d, "IC", {0, 0, 1});
         d.put_number("FillOpacity", 0.25);
         auto bs = d.put_dictionary("BS");
         bs->put_number("W", 2);
         // The dashed style comes with its own dash array, 3 on and 1 off, so both have to travel
         // together.
         bs->put_name("S", "D");
         auto dash = bs->put_array("D");
         dash->push_number(3);
         dash->push_number(1);
     }, "Square"},
    {"redaction preview", [](Dictionary& d) { d.put_dictionary("ExData")->put_name("Type", "RedactionPreview"); },
     "Square"},
    {"ellipse", [](Dictionary& d) { d.put_dictionary("BE")->put_name("S", "C"); d.put_number("Rotation", -90); },
     "Circle"},
    {"line", [](Dictionary& d) {
         numbers(d, "L", {1, 2, 3, 4});
         auto le = d.put_array("LE");
         le->push_name("OpenArrow");
         le->push_name("None");
         d.put_text("LinePatternName", "dots");
     }, "Line"},
    {"polyline", [](Dictionary& d) { numbers(d, "Vertices", {1, 2, 3, 4, 5, 6}); d.put_name("IT", "PolyLineDimension"); },
     "PolyLine"},
    {"polygon", [](Dictionary& d) { numbers(d, "Vertices", {0, 0, 5, 0, 5, 5}); }, "Polygon"},
    {"path", [](Dictionary& d) {
         auto strokes = d.put_array("InkList");
         // Two strokes of different length, two points and then one, make the boundary between
         // strokes part of what must survive.
         auto s1 = strokes->push_array();
         s1->push_number(1);
         s1->push_number(2);
         s1->push_number(3.5);
         s1->push_number(4);
         auto s2 = strokes->push_array();
         s2->push_number(7);
         s2->push_number(8);
     }, "Ink"},
    {"text highlight", [](Dictionary& d) { numbers(d, "QuadPoints", {0, 10, 10, 10, 0, 0, 10, 0}); }, "Highlight"},
    {"text redaction preview", [](Dictionary& d) {
         numbers(d, "QuadPoints", {0, 10, 10, 10, 0, 0, 10, 0});
         d.put_dictionary("ExData")->put_name("Type", "TextRedactionPreview");
     }, "Highlight"},
    {"underline", [](Dictionary& d) { numbers(d, "QuadPoints", {0, 1, 2, 3, 4, 5, 6, 7}); }, "Underline"},
    {"strikeout", [](Dictionary& d) { numbers(d, "QuadPoints", {0, 1, 2, 3, 4, 5, 6, 7}); }, "StrikeOut"},
    {"squiggly", [](Dictionary& d) { numbers(d, "QuadPoints", {0, 1, 2, 3, 4, 5, 6, 7}); }, "Squiggly"},
    {"free text callout", [](Dictionary& d) {
         d.put_text("DA", "/Helv 12 Tf 0 g");
         d.put_number("Q", 1);
         d.put_name("IT", "FreeTextCallout");
         d.put_text("Subj", "Text Box");
         numbers(d, "CL", {1, 2, 3, 4});
         d.put_name("LE", "OpenArrow");
     }, "FreeText"},
    {"note", [](Dictionary& d) { d.put_name("Name", "Comment"); d.put_bool("Open", true); }, "Text"},
    {"link", [](Dictionary&) {}, "Link"},
    {"snapshot", [](Dictionary& d) { d.put_text("Subj", "Snapshot"); }, "Stamp"},
    {"erase content", [](Dictionary& d) { d.put_text("Subj", "EraseContent"); d.put_text("OverlayText", "x"); },
     "Redact"},
    {"rich media", [](Dictionary&) {}, "RichMedia"},
    {"group primary", [](Dictionary& d) {
         // The array starts with a string and goes on with names, so its items are not all of one
         // type.
         auto g = d.put_array("GroupNesting");
         g->push_string("Group");
         g->push_name("a1");
         g->push_name("b2");
     }, "Square"},
};

// Makes the element the only child of a new tree, because the writer takes a whole document. The
// result is a complete text that can be parsed again or compared as a string.
std::string element_text(const pc_xfdf_element& element)
{
    pc_xml_tree doc;
    doc.add_child(element.name, element.tree);
    return pc_xfdf_write(doc);
}

// Each record is written, parsed, read into an empty dictionary and written once more. The two
// texts must be equal, so a written entry that is lost or altered on the way back shows up as a
// difference without a list of expected entries for each kind.
TEST(PcXfdfRecordsTest, EveryRecordKindReadsBackIntoTheSameEntries)
{
    for (const RecordCase& c : kRecords) {
        SCOPED_TRACE(c.name);
        Dictionary original = base(c.subtype, c.name);
        c.fill(original);
        // The page number is an argument and not an entry of the dictionary, so the test passes
        // the same 3 to both writings and checks it on the parsed element.
        const auto written = pc_xfdf_write_annotation(original, 3, &pc_xfdf_app_entries());
        ASSERT_TRUE(written);
        const std::string text = element_text(*written);

        // Through the text, as another reader would take it.
        pc_xml_tree parsed;
        ASSERT_EQ(pc_xfdf_read(text, parsed), pc_xfdf_read_result::ok);
        // The writer indents its output and the reader keeps whitespace, so the indentation has to
        // go before the text of the elements is taken as values.
        pc_xfdf_drop_layout_whitespace(parsed);
        // The document has a single root, so the first child is the annotation. Both names refer
        // into parsed, which has to stay alive and unchanged while they are used.
        const auto& [name, element] = *parsed.begin();
        EXPECT_EQ(pc_xfdf_element_page(element), 3);

        Dictionary read;
        // No lookup function is passed, as none of the records has an IRT to resolve.
        ASSERT_EQ(pc_xfdf_read_annotation(name, element, read, &pc_xfdf_app_entries(), nullptr),
                  pc_xfdf_annotation_read::ok);
        EXPECT_EQ(read.get_name("Subtype"), c.subtype);
        EXPECT_EQ(read.get_text("NM"), c.name);
        EXPECT_EQ(read.get_text("Contents"), "a < b & c");
        EXPECT_EQ(read.get_number("F"), 4);
        const auto again = pc_xfdf_write_annotation(read, 3, &pc_xfdf_app_entries());
        ASSERT_TRUE(again);
        EXPECT_EQ(element_text(*again), text);
    }
}

// The element is written once with the hook and then read twice, with and without it. Both reads
// see the same attributes, so the difference in the result comes from the reading side alone.
TEST(PcXfdfRecordsTest, PrivateEntriesComeBackOnlyThroughTheHook)
{
    Dictionary original = base("Square", "g");
    original.put_dictionary("ExData")->put_name("Type", "RedactionPreview");
    original.put_number("FillOpacity", 0.25);
    const auto written = pc_xfdf_write_annotation(original, 0, &pc_xfdf_app_entries());
    ASSERT_TRUE(written);

    Dictionary with_hook;
    ASSERT_EQ(pc_xfdf_read_annotation(written->name, written->tree, with_hook, &pc_xfdf_app_entries(), nullptr),
              pc_xfdf_annotation_read::ok);
    EXPECT_EQ(with_hook.get_dictionary("ExData")->get_name("Type"), "RedactionPreview");
    EXPECT_EQ(with_hook.get_number("FillOpacity"), 0.25);

    // Without the hook the read still succeeds and the private entries are simply left out.
    Dictionary without;
    ASSERT_EQ(pc_xfdf_read_annotation(written->name, written->tree, without, nullptr, nullptr),
              pc_xfdf_annotation_read::ok);
    EXPECT_FALSE(without.has("ExData"));
    EXPECT_FALSE(without.has("FillOpacity"));
}

TEST(PcXfdfRecordsTest, MeasuresBordersAndSegmentsComeBackThroughTheHook)
{
    Dictionary original = base("PolyLine", "m");
    original.put_dictionary("BS")->put_name("CustomBorderStyle", "Cloud");
    original.put_bool("Segments", false);
    pc_measure measure;
    measure.ratio_label = "1 in = 1 ft";
    pc_number_format feet;
    feet.units = "ft";
    feet.multiplier = 12;
    feet.prefix = "";
    feet.suffix = " ft";
    feet.format = pc_number_format_kind::Fraction;
    // The three lists differ in length on purpose: one format, two formats of which the second is
    // default-built, and none. An empty list has to come through as well as a filled one.
    measure.x = std::vector<pc_number_format>{feet};
    measure.distance = std::vector<pc_number_format>{feet, pc_number_format{}};
    measure.area = std::vector<pc_number_format>{};
    pc_write_measure(*original.put_dictionary("Measure"), measure);
    const auto written = pc_xfdf_write_annotation(original, 0, &pc_xfdf_app_entries());
    ASSERT_TRUE(written);

    Dictionary read;
    ASSERT_EQ(pc_xfdf_read_annotation(written->name, written->tree, read, &pc_xfdf_app_entries(), nullptr),
              pc_xfdf_annotation_read::ok);
    EXPECT_EQ(read.get_dictionary("BS")->get_name("CustomBorderStyle"), "Cloud");
    EXPECT_EQ(read.get_bool("Segments"), false);
    ASSERT_TRUE(read.get_dictionary("Measure"));
    // Both sides go through pc_read_measure, so the measures are compared by their values and not
    // by how the dictionaries are laid out.
    EXPECT_EQ(pc_read_measure(*read.get_dictionary("Measure")), pc_read_measure(*original.get_dictionary("Measure")));

    // A measure text that does not read leaves no Measure behind.
    pc_xml_tree broken = written->tree;
    broken.put("<xmlattr>.kv-measure", "PERJQ1Q+");
    Dictionary none;
    // A private value that cannot be read costs only its own entry; the annotation as a whole is
    // still accepted.
    ASSERT_EQ(pc_xfdf_read_annotation(written->name, broken, none, &pc_xfdf_app_entries(), nullptr),
              pc_xfdf_annotation_read::ok);
    EXPECT_FALSE(none.has("Measure"));
}

// RC that holds XHTML is nested as a body element, while other text is written as character data.
// Contents comes back from its own entry when there is one, and otherwise from the text inside the
// markup.
TEST(PcXfdfRecordsTest, RichTextTravelsAsItsElementsOrAsText)
{
    const std::string xhtml = "<?xml version=\"1.0\"?><body xmlns=\"http://www.w3.org/1999/xhtml\"><p>"
                              "<span style=\"color:#FF0000\">Hi there</span></p></body>";
    const struct {
        const char* name;
        std::string rc;
        // False removes the Contents that base() put in, which leaves the rich text as the only
        // source for it.
        bool contents;
        // Whether contents-richtext must have a body child.
        bool as_elements;
        // The Contents expected after reading: "Hi there" is the text of the span, with the markup
        // taken off.
        std::string contents_after;
    } cases[] = {
        {"xhtml", xhtml, true, true, "a < b & c"},
        {"xhtml without contents", xhtml, false, true, "Hi there"},
        {"plain text", "plain < text", true, false, "a < b & c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dictionary original = base("FreeText", "r");
        original.put_text("RC", c.rc);
        if (!c.contents)
            original.erase("Contents");
        const auto written = pc_xfdf_write_annotation(original, 0, nullptr);
        ASSERT_TRUE(written);
        const auto element = written->tree.get_child_optional("contents-richtext");
        ASSERT_TRUE(element);
        EXPECT_EQ(element->get_child_optional("body").has_value(), c.as_elements);

        Dictionary read;
        ASSERT_EQ(pc_xfdf_read_annotation(written->name, written->tree, read, nullptr, nullptr),
                  pc_xfdf_annotation_read::ok);
        EXPECT_EQ(read.get_text("Contents").value_or(""), c.contents_after);
        // Written again, it is the same element.
        const auto again = pc_xfdf_write_annotation(read, 0, nullptr);
        ASSERT_TRUE(again);
        EXPECT_EQ(pc_xfdf_write(again->tree.get_child("contents-richtext")), pc_xfdf_write(*element));
        // Only plain text is held to the exact string in RC; markup is compared as an element
        // above.
        if (!c.as_elements) {
            EXPECT_EQ(read.get_text("RC"), c.rc);
        }
    }
}

// The border effect and the border style both map to the attribute named style, and XML forbids
// the same attribute twice on one element. The effect wins, so C gives cloudy and the dashed style
// is not written there.
TEST(PcXfdfRecordsTest, OneStyleAttributeWhenBorderEffectAndStyleBothHaveOne)
{
    Dictionary d = base("Square", "s");
    d.put_dictionary("BE")->put_name("S", "C");
    d.put_dictionary("BS")->put_name("S", "D");
    const auto written = pc_xfdf_write_annotation(d, 0, nullptr);
    ASSERT_TRUE(written);
    const std::string text = element_text(*written);
    // Equal first and last positions allow one occurrence or none; the next check rules out none.
    EXPECT_EQ(text.find("style="), text.rfind("style=")) << text;
    EXPECT_NE(text.find("style=\"cloudy\""), std::string::npos);
}

// IRT is a reference to another dictionary, which means nothing outside its document, so the
// element carries the NM of the target instead. Reading turns that name back into a dictionary
// through the lookup function.
TEST(PcXfdfRecordsTest, ReplyNamesItsTargetByNm)
{
    Dictionary target;
    // The target has to be an indirect object, because put_reference can only point at one.
    auto indirect = target.new_indirect_dictionary();
    indirect->put_text("NM", "parent");
    Dictionary reply = base("Text", "child");
    reply.put_reference("IRT", *indirect);
    reply.put_name("RT", "Group");
    const auto written = pc_xfdf_write_annotation(reply, 0, nullptr);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->tree.get<std::string>("<xmlattr>.inreplyto"), "parent");
    EXPECT_EQ(written->tree.get<std::string>("<xmlattr>.replyType"), "group");

    std::string asked;
    Dictionary read;
    ASSERT_EQ(pc_xfdf_read_annotation(written->name, written->tree, read, nullptr,
                                      [&](std::string_view nm) -> std::unique_ptr<pc_dictionary> {
                                          // Records the name the reader asks for, so the test can
                                          // tell that it is the value of inreplyto.
                                          asked = nm;
                                          auto d = target.new_indirect_dictionary();
                                          d->put_text("NM", nm);
                                          return d;
                                      }),
              pc_xfdf_annotation_read::ok);
    EXPECT_EQ(asked, "parent");
    EXPECT_EQ(read.get_dictionary("IRT")->get_text("NM"), "parent");
    EXPECT_EQ(read.get_name("RT"), "Group");
}

// An element that is well-formed XML but must be turned down, with the reason the reader has to
// give.
struct BadElementCase {
    const char* name;
    const char* element;
    pc_xfdf_annotation_read result;
};

TEST(PcXfdfRecordsTest, ElementsWithoutPageOrGeometryLeaveTheDictionaryAlone)
{
    // The popup and sound rows have a good page and rect, so their element name alone decides the
    // result. The other rows use a square and vary one attribute at a time.
    const BadElementCase cases[] = {
        {"no page", R"(<square rect="0,0,1,1"/>)", pc_xfdf_annotation_read::no_page},
        {"page no number", R"(<square page="x" rect="0,0,1,1"/>)", pc_xfdf_annotation_read::no_page},
        {"negative page", R"(<square page="-1" rect="0,0,1,1"/>)", pc_xfdf_annotation_read::no_page},
        {"no rect", R"(<square page="0"/>)", pc_xfdf_annotation_read::bad_geometry},
        {"short rect", R"(<square page="0" rect="0,0,1"/>)", pc_xfdf_annotation_read::bad_geometry},
        {"rect text", R"(<square page="0" rect="a,b,c,d"/>)", pc_xfdf_annotation_read::bad_geometry},
        {"popup", R"(<popup page="0" rect="0,0,1,1"/>)", pc_xfdf_annotation_read::not_annotation},
        {"sound", R"(<sound page="0" rect="0,0,1,1"/>)", pc_xfdf_annotation_read::not_annotation},
    };
    for (const BadElementCase& c : cases) {
        SCOPED_TRACE(c.name);
        pc_xml_tree tree;
        ASSERT_EQ(pc_xfdf_read(c.element, tree), pc_xfdf_read_result::ok);
        Dictionary d;
        EXPECT_EQ(pc_xfdf_read_annotation(tree.begin()->first, tree.begin()->second, d, nullptr, nullptr), c.result);
        // A refused element leaves no partial entries, so the caller does not have to clear the
        // dictionary before using it again.
        EXPECT_TRUE(d.node()->entries.empty());
    }
}

// Two matching field trees are built, one with values and one without, and the values go from the
// first to the second by way of the text. The fields cover a top-level one, one nested under a
// parent, and a button.
TEST(PcXfdfRecordsTest, FieldValuesTravelByFullName)
{
    Dictionary form;
    auto fields = form.put_array("Fields");
    auto name = fields->push_dictionary();
    name->put_text("T", "name");
    name->put_name("FT", "Tx");
    name->put_text("V", "Ana");
    // A parent that only groups: it has no type and no value, and it does not add to the count of
    // fields read.
    auto address = fields->push_dictionary();
    address->put_text("T", "address");
    auto kids = address->put_array("Kids");
    auto city = kids->push_dictionary();
    city->put_text("T", "city");
    city->put_name("FT", "Tx");
    city->put_text("V", "Oslo");
    auto agree = fields->push_dictionary();
    agree->put_text("T", "agree");
    agree->put_name("FT", "Btn");
    // A button holds its state as a name and not as text, and the reader has to store it as a name
    // again.
    agree->put_name("V", "Yes");

    const pc_xml_tree written = pc_xfdf_write_fields(*form.get_array("Fields"));
    pc_xml_tree doc;
    doc.add_child("fields", written);
    const std::string text = pc_xfdf_write(doc);
    // Nested fields are written as nested elements, each with its own partial name, so city
    // appears alone and not as address.city.
    EXPECT_NE(text.find("<field name=\"city\">"), std::string::npos) << text;

    Dictionary copy;
    auto copy_fields = copy.put_array("Fields");
    auto c_name = copy_fields->push_dictionary();
    c_name->put_text("T", "name");
    c_name->put_name("FT", "Tx");
    auto c_address = copy_fields->push_dictionary();
    c_address->put_text("T", "address");
    auto c_city = c_address->put_array("Kids")->push_dictionary();
    c_city->put_text("T", "city");
    c_city->put_name("FT", "Tx");
    auto c_agree = copy_fields->push_dictionary();
    c_agree->put_text("T", "agree");
    c_agree->put_name("FT", "Btn");

    pc_xml_tree parsed;
    ASSERT_EQ(pc_xfdf_read(text, parsed), pc_xfdf_read_result::ok);
    // Three values are set: name, city and agree. The indentation is still in the tree here, so
    // pc_xfdf_read_fields has to cope with it.
    EXPECT_EQ(pc_xfdf_read_fields(parsed.get_child("fields"), *copy.get_array("Fields")), 3);
    EXPECT_EQ(c_name->get_text("V"), "Ana");
    EXPECT_EQ(c_city->get_text("V"), "Oslo");
    EXPECT_EQ(c_agree->get_name("V"), "Yes");
}

// The mapping is one byte longer than the limit and reads as zeros. Zero bytes are refused as
// malformed in a text of normal size, so too_large shows that the size is judged before the
// content.
TEST(PcXfdfRecordsTest, InputAboveTheCapIsRefusedUnread)
{
    // Untouched anonymous pages: the size is real, the memory never used.
    const std::size_t size = pc_xfdf_max_input_bytes + 1;
    void* pages = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // A failed mmap returns MAP_FAILED and not null.
    ASSERT_NE(pages, MAP_FAILED);
    pc_xml_tree tree;
    EXPECT_EQ(pc_xfdf_read(std::string_view(static_cast<const char*>(pages), size), tree),
              pc_xfdf_read_result::too_large);
    munmap(pages, size);
}

} // namespace

} // namespace pc_xfdf_records_test
