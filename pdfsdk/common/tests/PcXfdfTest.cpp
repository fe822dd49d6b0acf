/*
 * Pins the building blocks of the XFDF conversion: the name tables, the text forms of flags,
 * colours, numbers and words, the hex and Base64 codecs, and the XML reader and writer. Each test
 * stands alone on literal input, and where a conversion can fail, nullopt means that the text or
 * value was refused. A second suite builds trees of PDF objects, turns them into Base64 text and
 * finds the objects again by key.
 */
#include "pc_xfdf.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pc_xfdf_test {

namespace {

TEST(PcXfdfTest, TablesHoldTheVocabulary)
{
    // The counts are fixed so that a row added or lost by accident is noticed; a deliberate change
    // to a table has to update them.
    EXPECT_EQ(pc_xfdf_writers().size(), 47u);
    EXPECT_EQ(pc_xfdf_readers().size(), 58u);
    // The index is the bit position: entry 4 belongs to 1 << 4 = 16.
    EXPECT_EQ(pc_xfdf_flag_names()[4], "norotate");
    // Every name a writer row produces is one the reader takes back.
    for (const auto& [key, row] : pc_xfdf_writers()) {
        // Sound rows are exempt from the name check; the sound reader is checked on its own below.
        if (row.form == pc_xfdf_write_form::sound)
            continue;
        SCOPED_TRACE(key);
        EXPECT_TRUE(pc_xfdf_readers().contains(row.name));
    }
    EXPECT_EQ(pc_xfdf_readers().at("IT").key, "IT");
    EXPECT_EQ(pc_xfdf_readers().at("sound").form, pc_xfdf_read_form::sound);
}

TEST(PcXfdfTest, FlagsBothWays)
{
    EXPECT_EQ(pc_xfdf_flags_text(4), "print");
    // 6 is 2 + 4, and the names come out from the lowest bit up.
    EXPECT_EQ(pc_xfdf_flags_text(6), "hidden,print");
    EXPECT_EQ(pc_xfdf_flags_text(0), "");
    // 512 is bit 9, which has no name, so it is dropped without an error.
    EXPECT_EQ(pc_xfdf_flags_text(512), "");
    EXPECT_EQ(pc_xfdf_flags_value("print,norotate"), 20u);
    EXPECT_EQ(pc_xfdf_flags_value("print,hidden"), 6u);
    // Names are matched without trimming, so the one with a leading space is unknown and only
    // print, 4, counts.
    EXPECT_EQ(pc_xfdf_flags_value("print, hidden"), 4u);
    EXPECT_EQ(pc_xfdf_flags_value("nothing"), 0u);
    EXPECT_EQ(pc_xfdf_flags_value(""), 0u);
}

struct ColourCase {
    std::vector<double> components;
    const char* text;
};

TEST(PcXfdfTest, ColourText)
{
    // The number of components picks the colour model: one is grey, three are RGB, four are CMYK,
    // and none gives black. For 0.5 the grey level is 127.5, which rounds to 128, or 80 in hex.
    const ColourCase cases[] = {
        {{1, 0, 0}, "#FF0000"},
        {{0.5}, "#808080"},
        {{}, "#000000"},
        {{0, 0, 0, 1}, "#000000"},
        {{0.2, 0.4, 0.6}, "#336699"},
    };
    for (const ColourCase& c : cases)
        EXPECT_EQ(pc_xfdf_colour_text(c.components), c.text);
    // A component this large cannot become a byte, so there is no text at all instead of an
    // overflowed number.
    const std::vector<double> huge{1e12, 0, 0};
    EXPECT_EQ(pc_xfdf_colour_text(huge), std::nullopt);
}

TEST(PcXfdfTest, ColourValue)
{
    const auto orange = pc_xfdf_colour_value("#ff8000");
    ASSERT_TRUE(orange);
    EXPECT_DOUBLE_EQ((*orange)[0], 1.0);
    // Hex 80 is 128, and 128 / 255 is about 0.50196, so a component of 0.5 does not come back
    // exactly.
    EXPECT_NEAR((*orange)[1], 0.50196, 1e-5);
    EXPECT_DOUBLE_EQ((*orange)[2], 0.0);
    EXPECT_EQ(pc_xfdf_colour_value("#F80"), std::nullopt);
    // A pair of characters that are not hex digits counts as 0 and the rest of the colour is kept,
    // whereas a wrong length is refused.
    const auto odd = pc_xfdf_colour_value("#zz00FF");
    ASSERT_TRUE(odd);
    EXPECT_DOUBLE_EQ((*odd)[0], 0.0);
}

struct ListCase {
    const char* text;
    std::optional<std::vector<double>> numbers;
};

TEST(PcXfdfTest, NumberLists)
{
    // Commas and semicolons both separate items. Within an item the leading number is taken and
    // the rest ignored, which is why "10 20 30 40" gives only 10. One item without a finite
    // number, such as the empty one after a trailing comma, refuses the whole list.
    const ListCase cases[] = {
        {"10,20,30,40", std::vector<double>{10, 20, 30, 40}},
        {"10 20 30 40", std::vector<double>{10}},
        {"1,2;3,4", std::vector<double>{1, 2, 3, 4}},
        {" 1.5pt,-2", std::vector<double>{1.5, -2}},
        {".5", std::vector<double>{0.5}},
        {"10,20,30,40,", std::nullopt},
        {"1,,2", std::nullopt},
        {"", std::nullopt},
        {"inf", std::nullopt},
        {"1e999", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pc_xfdf_number_list(c.text), c.numbers);
    }
    // Points are joined in pairs by a comma and the pairs by semicolons; a leftover fifth number
    // stands alone.
    const std::vector<std::string> points{"1", "2", "3", "4", "5"};
    EXPECT_EQ(pc_xfdf_point_list_text(points), "1,2;3,4;5");
}

TEST(PcXfdfTest, ScalarConversions)
{
    EXPECT_EQ(pc_xfdf_integer(" 12 "), 12);
    // Unlike a list item, a single value has to be a number to its end, apart from surrounding
    // spaces.
    EXPECT_EQ(pc_xfdf_integer("12.5"), std::nullopt);
    EXPECT_EQ(pc_xfdf_integer("12px"), std::nullopt);
    EXPECT_EQ(pc_xfdf_integer(""), std::nullopt);
    // Too large for a 32-bit integer, so it is refused and not wrapped.
    EXPECT_EQ(pc_xfdf_integer("99999999999"), std::nullopt);
    EXPECT_EQ(pc_xfdf_real("1.5"), 1.5);
    EXPECT_EQ(pc_xfdf_real("1.5x"), std::nullopt);
    EXPECT_EQ(pc_xfdf_boolean(" true"), true);
    EXPECT_EQ(pc_xfdf_boolean("0"), false);
    EXPECT_EQ(pc_xfdf_boolean("yes"), std::nullopt);
}

TEST(PcXfdfTest, Words)
{
    EXPECT_EQ(pc_xfdf_justification_text(1), "centered");
    // A value outside the known range falls back to left.
    EXPECT_EQ(pc_xfdf_justification_text(7), "left");
    EXPECT_EQ(pc_xfdf_justification_value("right"), 2);
    EXPECT_EQ(pc_xfdf_highlight_text("N"), "None");
    EXPECT_EQ(pc_xfdf_highlight_value("Invert"), "I");
    // Words are matched with their case, and an unknown highlight word falls back to N. An unknown
    // style word below gives nullopt instead.
    EXPECT_EQ(pc_xfdf_highlight_value("invert"), "N");
    EXPECT_EQ(pc_xfdf_highlight_value(""), "N");
    EXPECT_EQ(pc_xfdf_reply_type_text("R"), "reply");
    EXPECT_EQ(pc_xfdf_reply_type_value("group"), "Group");
    EXPECT_EQ(pc_xfdf_symbol_value("paragraph"), "P");
    EXPECT_EQ(pc_xfdf_border_style_text("D"), "dash");
    EXPECT_EQ(pc_xfdf_style_value("cloudy"), "C");
    EXPECT_EQ(pc_xfdf_style_value("d"), std::nullopt);
}

TEST(PcXfdfTest, SubtypesFromTags)
{
    // Known tags come from a table, since the inner capital of FreeText cannot be derived. Other
    // names only get their first letter raised, so Freetext, which does not match the tag in lower
    // case, stays as it is.
    EXPECT_EQ(pc_xfdf_subtype_from_element_name("freetext"), "FreeText");
    EXPECT_EQ(pc_xfdf_subtype_from_element_name("3d"), "3D");
    EXPECT_EQ(pc_xfdf_subtype_from_element_name("highlight"), "Highlight");
    EXPECT_EQ(pc_xfdf_subtype_from_element_name("Highlight"), "Highlight");
    EXPECT_EQ(pc_xfdf_subtype_from_element_name("Freetext"), "Freetext");
    EXPECT_EQ(pc_xfdf_subtype_from_element_name("myannot"), "Myannot");
    EXPECT_EQ(pc_xfdf_element_name("StrikeOut"), "strikeout");
}

TEST(PcXfdfTest, HexAndBase64)
{
    EXPECT_EQ(pc_xfdf_hex_text("\x01\xAB"), "01AB");
    EXPECT_EQ(pc_xfdf_hex_bytes("01ab"), "\x01\xAB");
    EXPECT_EQ(pc_xfdf_hex_bytes("01A"), std::nullopt);
    EXPECT_EQ(pc_xfdf_hex_bytes("0G"), std::nullopt);
    // The length is given because the text contains a zero byte, where a plain literal would end.
    const std::string binary("a  b\0\xFF\n", 7);
    EXPECT_EQ(pc_base64_decode(pc_base64_encode(binary)), binary);
    EXPECT_EQ(pc_base64_encode("ab"), "YWI=");
    // Line breaks are skipped and missing padding is accepted.
    EXPECT_EQ(pc_base64_decode("YW\nJj\r\nZA"), "abcd");
    // Decoding ends at the first padding sign and ignores what follows.
    EXPECT_EQ(pc_base64_decode("YWJj=ZGVm"), "abc");
    // One character carries six bits, too few for a byte.
    EXPECT_EQ(pc_base64_decode("Y"), "");
    EXPECT_EQ(pc_base64_decode(""), "");
}

// Opens the given number of elements and closes none. The text is therefore malformed too, and a
// result of too_deep shows that the depth is judged first.
std::string nested(int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "<a>";
    return s;
}

TEST(PcXfdfTest, XmlText)
{
    EXPECT_TRUE(pc_xfdf_is_xml_text("a\tb\r\n\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"));
    EXPECT_FALSE(pc_xfdf_is_xml_text(std::string("a\0b", 3)));
    EXPECT_FALSE(pc_xfdf_is_xml_text("\x01"));
    EXPECT_FALSE(pc_xfdf_is_xml_text("\xE9"));
    // An overlong form of the zero character; the next line is an encoded surrogate. UTF-8 allows
    // neither.
    EXPECT_FALSE(pc_xfdf_is_xml_text("\xC0\x80"));
    EXPECT_FALSE(pc_xfdf_is_xml_text("\xED\xA0\x80"));
    // Forbidden control characters are dropped, while a byte that is not UTF-8 becomes the
    // replacement character U+FFFD.
    EXPECT_EQ(pc_xfdf_xml_text(std::string("a\0b\x0c\xE9\n", 6)), "ab\xEF\xBF\xBD\n");
}

struct ReadCase {
    std::string text;
    pc_xfdf_read_result result;
};

TEST(PcXfdfTest, ReaderRefusesBeforeParsing)
{
    // The first rows hold an angle bracket inside a quoted attribute, a byte order mark and a
    // bracket inside CDATA, none of which may upset the checks made ahead of parsing. Entity
    // declarations are refused as doctype wherever they stand.
    const ReadCase cases[] = {
        {"<xfdf><a x='>'/></xfdf>", pc_xfdf_read_result::ok},
        {"\xEF\xBB\xBF<xfdf/>", pc_xfdf_read_result::ok},
        {"<?xml version=\"1.0\"?><!-- c --><xfdf><![CDATA[<]]></xfdf>", pc_xfdf_read_result::ok},
        {"not xml", pc_xfdf_read_result::malformed},
        {"<xfdf><a></xfdf>", pc_xfdf_read_result::malformed},
        {"<xfdf", pc_xfdf_read_result::malformed},
        {std::string("<xfdf>\0</xfdf>", 14), pc_xfdf_read_result::malformed},
        {"<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><xfdf>&e;</xfdf>", pc_xfdf_read_result::doctype},
        {"<xfdf><!ENTITY e 'x'></xfdf>", pc_xfdf_read_result::doctype},
        {nested(pc_xfdf_max_depth + 1),
         pc_xfdf_read_result::too_deep},
    };
    for (const ReadCase& c : cases) {
        // Cut short because the deeply nested text would flood the trace.
        SCOPED_TRACE(c.text.substr(0, 40));
        pc_xml_tree tree;
        EXPECT_EQ(pc_xfdf_read(c.text, tree), c.result);
    }
}

TEST(PcXfdfTest, ReaderKeepsWhitespaceAndComments)
{
    pc_xml_tree tree;
    // A carriage return given as a character reference stays one, where XML would turn a literal
    // one into a line feed.
    ASSERT_EQ(pc_xfdf_read("<xfdf><c>one\n  two&#13;</c><!--n--></xfdf>", tree), pc_xfdf_read_result::ok);
    EXPECT_EQ(tree.get<std::string>("xfdf.c"), "one\n  two\r");
    // Comments become child nodes, so code that walks the children has to expect them.
    EXPECT_EQ(tree.get_child("xfdf").count("<xmlcomment>"), 1u);
}

TEST(PcXfdfTest, WriterLayoutAndLayoutWhitespace)
{
    pc_xml_tree tree;
    tree.put("xfdf.<xmlattr>.xmlns", std::string(pc_xfdf_namespace));
    tree.add("xfdf.fields.field.value", "a<b");
    tree.add("xfdf.empty", "");
    // A value made only of spaces is written with its first space as a character reference, and it
    // has to survive the dropping of layout whitespace below.
    tree.add("xfdf.spaces", "  ");
    const std::string text = pc_xfdf_write(tree);
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                    "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\">\n"
                    "  <fields>\n"
                    "    <field>\n"
                    "      <value>a&lt;b</value>\n"
                    "    </field>\n"
                    "  </fields>\n"
                    "  <empty/>\n"
                    "  <spaces>&#32; </spaces>\n"
                    "</xfdf>\n");
    pc_xml_tree back;
    ASSERT_EQ(pc_xfdf_read(text, back), pc_xfdf_read_result::ok);
    pc_xfdf_drop_layout_whitespace(back);
    EXPECT_EQ(pc_xfdf_write(back), text);
}

} // namespace

namespace {

TEST(PcXfdfObjectXmlTest, ObjectsTravelAsBase64AndComeBackByKey)
{
    pc_xml_tree doc;
    // The returned references are nodes inside doc, so what is added through n ends up in the
    // stream nested in AP.
    pc_xml_tree& ap = pc_xfdf_add_object(doc, "DICT", "AP");
    pc_xml_tree& n = pc_xfdf_add_object(ap, "STREAM", "N");
    pc_xfdf_add_object(n, "NAME", "Subtype", "Form");
    pc_xfdf_add_object(n, "STRING", "Binary", std::string_view("\x00\x01\xff", 3));
    pc_xfdf_add_object(n, "STRING", "Plain", "a < b");
    // The explicit length of 9 keeps the zero byte and the two characters after it.
    pc_xfdf_set_stream_data(n, std::string_view("0 0 m\n\x00 S", 9));

    pc_xml_tree back;
    ASSERT_EQ(pc_xfdf_read_object_text(pc_xfdf_object_text(doc), back), pc_xfdf_read_result::ok);
    const pc_xml_tree& dict = back.get_child("DICT");
    EXPECT_EQ(pc_xfdf_object_key(dict), "AP");
    std::string tag;
    // The last argument receives the tag of the entry, which tells a stream from a dictionary
    // under the same key.
    const pc_xml_tree* stream = pc_xfdf_object_entry(dict, "N", &tag);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(tag, "STREAM");
    EXPECT_EQ(pc_xfdf_stream_data(*stream), std::string("0 0 m\n\x00 S", 9));
    EXPECT_EQ(pc_xfdf_object_value(*pc_xfdf_object_entry(*stream, "Binary")), std::string("\x00\x01\xff", 3));
    EXPECT_EQ(pc_xfdf_object_value(*pc_xfdf_object_entry(*stream, "Plain")), "a < b");
    EXPECT_EQ(pc_xfdf_object_value(*pc_xfdf_object_entry(*stream, "Subtype")), "Form");
    // A missing key gives a null pointer, so a caller has to check before it dereferences.
    EXPECT_EQ(pc_xfdf_object_entry(*stream, "Missing"), nullptr);
}

TEST(PcXfdfObjectXmlTest, UnreadableObjectTextIsRefused)
{
    pc_xml_tree many;
    pc_xml_tree& array = pc_xfdf_add_object(many, "ARRAY", "Big");
    // Running up to and including the limit adds one element more than is allowed.
    for (std::size_t i = 0; i <= pc_xfdf_max_object_elements; ++i)
        pc_xfdf_add_object(array, "INT", {}, "1");
    const struct {
        const char* name;
        std::string text;
        pc_xfdf_read_result result;
    } cases[] = {
        {"not xml", pc_base64_encode("<DICT KEY=\"AP\">"), pc_xfdf_read_result::malformed},
        {"doctype", pc_base64_encode("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><DICT VAL=\"&e;\"/>"),
         pc_xfdf_read_result::doctype},
        {"too many elements", pc_xfdf_object_text(many), pc_xfdf_read_result::too_large},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pc_xml_tree out;
        EXPECT_EQ(pc_xfdf_read_object_text(c.text, out), c.result);
        // A refused text leaves the output tree empty, including the one that fails only on its
        // number of elements.
        EXPECT_TRUE(out.empty());
    }
}

} // namespace

} // namespace pc_xfdf_test
