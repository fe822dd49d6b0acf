#include "sdk/pdf_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pdf_text_test {

namespace {

using namespace std::string_literals;

TEST(PdfTextTest, TextResultsFollowTheBufferRule)
{
    const std::u16string text = u"Hello";
    EXPECT_EQ(copy_wstring_to_buffer(text, nullptr, 0), 5);

    char16_t buffer[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
    EXPECT_EQ(copy_wstring_to_buffer(text, buffer, 3), 3);
    EXPECT_EQ(std::u16string(buffer, 4), u"Helx"); // nothing past len, no terminator

    char16_t wide[10] = {};
    EXPECT_EQ(copy_wstring_to_buffer(text, wide, 10), 5);
    EXPECT_EQ(std::u16string(wide, 5), text);

    EXPECT_EQ(copy_wstring_to_buffer(text, buffer, -1), 0);
    EXPECT_EQ(buffer[0], u'H');
    EXPECT_EQ(copy_wstring_to_buffer(u"", buffer, 6), 0);
}

TEST(PdfTextTest, ByteResultsFollowTheSameRule)
{
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(copy_bytes_to_buffer("abcdef", nullptr, 0), 6);
    EXPECT_EQ(copy_bytes_to_buffer("abcdef", buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 4), "abcx");
}

TEST(PdfTextTest, PdfTextWithAByteOrderMarkIsUtf16)
{
    const std::string big_endian = "\xFE\xFF\x00\x41\x00\x42"s;
    EXPECT_EQ(pdf_text_to_utf16(big_endian), u"AB");
    EXPECT_EQ(copy_pdf_text_to_buffer(big_endian, nullptr, 0), 2);

    EXPECT_EQ(pdf_text_to_utf16("\xFF\xFE\x41\x00\x42\x00"s), u"AB");
    EXPECT_EQ(pdf_text_to_utf16("A"), u"A"); // one byte: UTF-8
    EXPECT_EQ(pdf_text_to_utf16("\xC3\xA9t\xC3\xA9"), u"\u00E9t\u00E9");
}

TEST(PdfTextTest, Utf8AndUtf16RoundTrip)
{
    const std::u16string text = u"a\u00E9\u20AC\U0001F600";
    EXPECT_EQ(to_utf8(text), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8_to_utf16(to_utf8(text)), text);
    EXPECT_EQ(to_utf8_bytestring(nullptr), "");
    EXPECT_EQ(to_utf8_bytestring(u"Im"), "Im");
}

TEST(PdfTextTest, MalformedInputBecomesReplacementCharacters)
{
    EXPECT_EQ(to_utf8(u"a\xD800"), "a\xEF\xBF\xBD");             // unpaired surrogate
    EXPECT_EQ(utf8_to_utf16("\xC3"), u"\uFFFD");                 // cut short
    EXPECT_EQ(utf8_to_utf16("\xC0\xAF"), u"\uFFFD\uFFFD");       // overlong
    EXPECT_EQ(utf8_to_utf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD"); // encoded surrogate
}

TEST(PdfTextTest, PdfDocEncodingTable)
{
    struct Case {
        unsigned char byte;
        char16_t unit;
    };
    const Case cases[] = {
        {0x41, u'A'}, {0x18, u'\u02D8'}, {0x80, u'\u2022'}, {0x8D, u'\u201C'},
        {0x93, u'\uFB01'}, {0xA0, u'\u20AC'}, {0xE9, u'\u00E9'}, {0x7F, u'\uFFFD'},
    };
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(pdfdoc_text_to_utf16(byte), std::u16string(1, c.unit)) << int(c.byte);
    }
    EXPECT_EQ(pdfdoc_text_to_utf16("\xFE\xFF\x00\x41"s), u"A");
    EXPECT_EQ(pdfdoc_text_to_utf16("\xFF\xFE\x41\x00"s), u"A");
    EXPECT_EQ(pdfdoc_text_to_utf16("\xEF\xBB\xBF\xC3\xA9"s), u"\u00E9");
}

TEST(PdfTextTest, TextStringsUsePdfDocEncodingWhereTheyCan)
{
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"", ""},
        {u"Abc", "Abc"},
        {u"\u00E9\u20AC\uFB01", "\xE9\xA0\x93"s},
        {u"\u4E2D", "\xFE\xFF\x4E\x2D"s},
        {u"a\u4E2D", "\xFE\xFF\x00\x61\x4E\x2D"s},
        // PDFDocEncoding would start with a byte-order mark.
        {u"\u00FE\u00FF", "\xFE\xFF\x00\xFE\x00\xFF"s},
        {u"\u00FF\u00FE", "\xFE\xFF\x00\xFF\x00\xFE"s},
        {u"\u00EF\u00BB\u00BF", "\xFE\xFF\x00\xEF\x00\xBB\x00\xBF"s},
        {u"\U0001F600", "\xFE\xFF\xD8\x3D\xDE\x00"s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16_to_pdf_text_string(c.text), c.bytes);
        EXPECT_EQ(pdfdoc_text_to_utf16(c.bytes), c.text);
    }
}

TEST(PdfTextTest, WhitespaceClass)
{
    for (const char16_t unit : {0, 9, 10, 12, 13, 32, 160})
        EXPECT_TRUE(map_char_class(unit)) << int(unit);
    for (const char16_t unit : {11, 8, 65, 0x2028})
        EXPECT_FALSE(map_char_class(unit)) << int(unit);
}

} // namespace

} // namespace pdf_text_test
