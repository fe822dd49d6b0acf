/*
 * Checks the PdsDictionary functions against a small PDF whose object 2 holds scalars, arrays,
 * references, a null, a nested dictionary and a stream. Tests read that dictionary through typed
 * getters, or write to it and read the result back, and use the error code to tell an ordinary
 * miss from a malformed call. Strings come back through two calls, one for the length and one for
 * the data. googletest builds a new fixture for each test, so entries added or removed in one test
 * do not reach another.
 */
#include "PdsTestDocument.h"

#include "api/pdf_api_frame.h"
#include "sdk/ps_fz_context.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pds_dictionary_test {

namespace {

class PdsDictionaryTest : public testing::Test {
protected:
    // The list position gives the object number, starting at 1: the catalog is 1, the dictionary
    // under test 2, then false as 3, 17 as 4 and the stream as 5. The references in the dictionary
    // rely on this, so a new object belongs at the end.
    PdsTestDocument file{make_registry_pdf({
        "<< /Type /Catalog /D 2 0 R >>",
        "<< /a 1 /B 2 /A 3 /Int 5 /Real 2.75 /Str (abc) /Nm /Xyz /Bool true /RefBool 3 0 R /RefNum 4 0 R"
        " /Rect [1 2 3 4] /Short [1 2 3] /Mtx [2 0 0 2 10 20] /Null null /Sub << /X 1 >> /Stm 5 0 R >>",
        "false",
        "17",
        "<< /Length 0 >>\nstream\n\nendstream",
    })};
    // Has to stay below file: members are initialised in declaration order, and this reference is
    // taken from the finished document.
    CPdsDictionary& dict = file.dict(2);

    std::string bytes(PdsDictionary* d, const char16_t* key)
    {
        // A null buffer with size 0 asks for the length, which counts no terminator. For a missing
        // key it is 0, so the second call copies nothing and the result is an empty string.
        std::string out(static_cast<std::size_t>(PdsDictionaryGetString(d, key, nullptr, 0)), '\0');
        PdsDictionaryGetString(d, key, out.data(), static_cast<int>(out.size()));
        return out;
    }
    std::u16string text(PdsDictionary* d, const char16_t* key)
    {
        // Here the length counts char16_t units rather than bytes, so it can size the u16string
        // directly.
        std::u16string out(static_cast<std::size_t>(PdsDictionaryGetText(d, key, nullptr, 0)), u'\0');
        PdsDictionaryGetText(d, key, out.data(), static_cast<int>(out.size()));
        return out;
    }
    std::u16string key(PdsDictionary* d, int index)
    {
        // The index is a position in the sorted enumeration, not in the order in which the file
        // lists the keys.
        std::u16string out(static_cast<std::size_t>(PdsDictionaryGetKey(d, index, nullptr, 0)), u'\0');
        PdsDictionaryGetKey(d, index, out.data(), static_cast<int>(out.size()));
        return out;
    }
};

TEST_F(PdsDictionaryTest, KeysEnumerateInByteOrderWithoutReorderingTheDictionary)
{
    // Plain byte order: capitals come before small letters, so a is last although the file has it
    // first, and a prefix comes before the longer key, as B before Bool.
    const std::vector<std::u16string> expected = {u"A",    u"B",    u"Bool", u"Int", u"Mtx",    u"Nm",     u"Null",
                                                  u"Real", u"Rect", u"RefBool", u"RefNum", u"Short", u"Stm", u"Str",
                                                  u"Sub",  u"a"};
    ASSERT_EQ(PdsDictionaryGetNumKeys(&dict), static_cast<int>(expected.size()));
    for (int i = 0; i < static_cast<int>(expected.size()); ++i)
        EXPECT_EQ(key(&dict, i), expected[static_cast<std::size_t>(i)]);
    // Valid indexes run from 0 to the count minus one, here 15. One past the end and -1 both
    // return 0, and the error code shows that this is a failure.
    EXPECT_EQ(PdsDictionaryGetKey(&dict, static_cast<int>(expected.size()), nullptr, 0), 0);
    EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_EQ(PdsDictionaryGetKey(&dict, -1, nullptr, 0), 0);
    EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
    // MuPDF's own order is the file's.
    fz_context* ctx = CPsFzContext::base();
    // Asked after the enumeration on purpose: had the sorting been done in place, A would now be
    // first.
    EXPECT_STREQ(pdf_to_name(ctx, pdf_dict_get_key(ctx, dict.obj(), 0)), "a");
    // A new key takes its place in the enumeration; UTF-8 keys sort by their bytes.
    PdsDictionaryPutNumber(&dict, u"C", 1);
    // é is stored as the bytes C3 A9, which are above ASCII, so it sorts behind a. C lands at
    // index 3, after A, B and Bool.
    PdsDictionaryPutNumber(&dict, u"\u00E9", 1);
    EXPECT_EQ(key(&dict, 3), u"C");
    EXPECT_EQ(key(&dict, PdsDictionaryGetNumKeys(&dict) - 1), u"\u00E9");
}

TEST_F(PdsDictionaryTest, ByteOutputsCopyAtMostTheBuffer)
{
    PdsDictionaryPutName(&dict, u"Five", u"abcde");
    auto* name = static_cast<PdsName*>(PdsDictionaryGet(&dict, u"Five"));
    EXPECT_EQ(PdsNameGetValue(name, nullptr, 0), 5);
    // Five marks and a terminator. Copying 3 of the 5 bytes has to leave the last two marks in
    // place, which also shows that no terminator is written after the copied part.
    char buffer[6] = "#####";
    EXPECT_EQ(PdsNameGetValue(name, buffer, 3), 3);
    EXPECT_STREQ(buffer, "abc##");
    // Only a null buffer asks for the length. With a real buffer, a size of zero or less copies
    // nothing and returns 0, not 5.
    EXPECT_EQ(PdsDictionaryGetString(&dict, u"Five", buffer, 0), 0);
    EXPECT_EQ(PdsDictionaryGetString(&dict, u"Five", buffer, -4), 0);
    EXPECT_EQ(PdsDictionaryGetString(&dict, u"Five", buffer, 10), 5);
    char16_t text[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(PdsNameGetText(name, text, 2), 2);
    EXPECT_EQ(text[1], u'b');
    EXPECT_EQ(text[2], u'#');
}

TEST_F(PdsDictionaryTest, TypedGetters)
{
    struct Case {
        const char16_t* key;
        const char* bytes;
        float number;
        int integer; // with default -1
        bool boolean; // with default false
    };
    // The integer column shows when the default applies: a key that is present but holds no number
    // gives 0, even for null, and only the missing key gives -1. Real 2.75 becomes 2, so the
    // fraction is cut off, not rounded.
    const Case cases[] = {
        {u"Int", "5", 5, 5, false},
        {u"Real", "2.75", 2.75f, 2, false},
        {u"Str", "abc", 0, 0, false},
        {u"Nm", "Xyz", 0, 0, false},
        {u"Bool", "true", 0, 0, true},
        // A reference to a boolean gives the default; references to numbers are followed.
        {u"RefBool", "false", 0, 0, false},
        {u"RefNum", "17", 17, 17, false},
        {u"Null", "", 0, 0, false},
        {u"Missing", "", 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bytes) + " " + std::to_string(c.integer));
        EXPECT_EQ(bytes(&dict, c.key), c.bytes);
        EXPECT_FLOAT_EQ(PdsDictionaryGetNumber(&dict, c.key), c.number);
        EXPECT_EQ(PdsDictionaryGetInteger(&dict, c.key, -1), c.integer);
        EXPECT_EQ(PdsDictionaryGetBoolean(&dict, c.key, false), c.boolean);
        // Neither a value of another kind nor a missing key counts as an error in these getters.
        EXPECT_EQ(api_error_code(), kPdfErrorNone);
    }
    // The table cannot tell a followed reference from the default, as both are false there. With a
    // default of true the answer is true although object 3 is false, so the default was used.
    EXPECT_TRUE(PdsDictionaryGetBoolean(&dict, u"RefBool", true));
    EXPECT_TRUE(PdsDictionaryGetBoolean(&dict, u"Missing", true));
    EXPECT_EQ(text(&dict, u"Str"), u"abc");
}

TEST_F(PdsDictionaryTest, KnownAndGetByKind)
{
    EXPECT_TRUE(PdsDictionaryKnown(&dict, u"Int"));
    EXPECT_TRUE(PdsDictionaryKnown(&dict, u"Null")); // a key with a null value is there
    EXPECT_FALSE(PdsDictionaryKnown(&dict, u"Missing"));
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    // A null value and a missing key look the same through Get, and neither sets an error. Known
    // is what separates them.
    EXPECT_EQ(PdsDictionaryGet(&dict, u"Null"), nullptr);
    EXPECT_EQ(PdsDictionaryGet(&dict, u"Missing"), nullptr);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);

    PdsObject* ref_num = PdsDictionaryGet(&dict, u"RefNum");
    ASSERT_NE(ref_num, nullptr);
    // The reference is already resolved: the handle is object 4 itself, so its number and value
    // can be read directly.
    EXPECT_EQ(PdsObjectGetId(ref_num), 4);
    EXPECT_TRUE(PdsNumberIsIntegerValue(static_cast<PdsNumber*>(ref_num)));
    EXPECT_EQ(PdsNumberGetIntegerValue(static_cast<PdsNumber*>(ref_num)), 17);

    PdsDictionary* sub = PdsDictionaryGetDictionary(&dict, u"Sub");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(PdsDictionaryGetInteger(sub, u"X", 0), 1);
    // Asking for the wrong kind gives null instead of a converted object.
    EXPECT_EQ(PdsDictionaryGetArray(&dict, u"Sub"), nullptr);
    EXPECT_EQ(PdsDictionaryGetStream(&dict, u"Sub"), nullptr);
    EXPECT_NE(PdsDictionaryGetArray(&dict, u"Rect"), nullptr);
    PdsStream* stream = PdsDictionaryGetStream(&dict, u"Stm");
    ASSERT_NE(stream, nullptr);
    // Both routes return the same handle, so handles can be compared by pointer.
    EXPECT_EQ(PdsDictionaryGet(&dict, u"Stm"), static_cast<PdsObject*>(stream));
    // A stream entry also answers as a dictionary, namely the stream's own. The reverse does not
    // hold: Sub above is no stream.
    EXPECT_EQ(PdsDictionaryGetDictionary(&dict, u"Stm"), PdsStreamGetStreamDict(stream));
    EXPECT_EQ(PdsObjectGetObjectType(PdsStreamGetStreamDict(stream)), kPdsDictionary);
}

TEST_F(PdsDictionaryTest, RectAndMatrixReadExactlyFourAndSixNumbers)
{
    // Filled with 9 so that a field the getter leaves untouched would show.
    PdfRect rect{9, 9, 9, 9};
    ASSERT_TRUE(PdsDictionaryGetRect(&dict, u"Rect", &rect));
    // [left bottom right top] in the file.
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.bottom, 2);
    EXPECT_EQ(rect.right, 3);
    EXPECT_EQ(rect.top, 4);
    // Three numbers, no entry and a plain number all give a zero rectangle, and the call still
    // returns true. The result alone therefore does not tell a caller that the entry was unusable.
    for (const char16_t* key : {u"Short", u"Missing", u"Int"}) {
        rect = {9, 9, 9, 9};
        ASSERT_TRUE(PdsDictionaryGetRect(&dict, key, &rect));
        EXPECT_EQ(rect.left + rect.top + rect.right + rect.bottom, 0);
    }

    PdfMatrix m{};
    ASSERT_TRUE(PdsDictionaryGetMatrix(&dict, u"Mtx", &m));
    EXPECT_EQ(m.a, 2);
    EXPECT_EQ(m.d, 2);
    EXPECT_EQ(m.e, 10);
    EXPECT_EQ(m.f, 20);
    // The matrix fallback is the identity, not zeros. Rect is an array too, but with four numbers
    // where six are needed.
    for (const char16_t* key : {u"Rect", u"Missing"}) {
        m = {9, 9, 9, 9, 9, 9};
        ASSERT_TRUE(PdsDictionaryGetMatrix(&dict, key, &m));
        EXPECT_EQ(m.a, 1);
        EXPECT_EQ(m.b, 0);
        EXPECT_EQ(m.c, 0);
        EXPECT_EQ(m.d, 1);
        EXPECT_EQ(m.e, 0);
        EXPECT_EQ(m.f, 0);
    }
}

TEST_F(PdsDictionaryTest, PutsReadBack)
{
    ASSERT_TRUE(PdsDictionaryPutBool(&dict, u"PB", true));
    ASSERT_TRUE(PdsDictionaryPutName(&dict, u"PN", u"Value"));
    ASSERT_TRUE(PdsDictionaryPutString(&dict, u"PS", u"str"));
    ASSERT_TRUE(PdsDictionaryPutNumber(&dict, u"Int", 0.5f)); // replaces
    EXPECT_TRUE(PdsDictionaryGetBoolean(&dict, u"PB", false));
    EXPECT_EQ(PdsObjectGetObjectType(PdsDictionaryGet(&dict, u"PN")), kPdsName);
    EXPECT_EQ(bytes(&dict, u"PN"), "Value");
    EXPECT_EQ(PdsObjectGetObjectType(PdsDictionaryGet(&dict, u"PS")), kPdsString);
    EXPECT_EQ(bytes(&dict, u"PS"), "str");
    EXPECT_FLOAT_EQ(PdsDictionaryGetNumber(&dict, u"Int"), 0.5f);
    // The replacement changes the kind of number as well: the entry was the integer 5 and is now a
    // real.
    EXPECT_FALSE(PdsNumberIsIntegerValue(static_cast<PdsNumber*>(PdsDictionaryGet(&dict, u"Int"))));

    // The struct lists left, top, right, bottom, while the array in the file holds left, bottom,
    // right, top. So 40 moves from second place to last and -2 from last to second.
    const PdfRect rect{1.5f, 40, 30, -2};
    ASSERT_TRUE(PdsDictionaryPutRect(&dict, u"R", &rect));
    PdsArray* stored = PdsDictionaryGetArray(&dict, u"R");
    ASSERT_NE(stored, nullptr);
    const float file_order[] = {1.5f, -2, 30, 40};
    ASSERT_EQ(PdsArrayGetNumObjects(stored), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(PdsArrayGetNumber(stored, i), file_order[i]);
    PdfRect back{};
    PdsDictionaryGetRect(&dict, u"R", &back);
    // Exact comparison works because 1.5, 40, 30 and -2 have exact float values.
    EXPECT_EQ(back.left, rect.left);
    EXPECT_EQ(back.top, rect.top);
    EXPECT_EQ(back.right, rect.right);
    EXPECT_EQ(back.bottom, rect.bottom);

    const PdfMatrix matrix{0.5f, 1, -1, 0.5f, 100, 200};
    ASSERT_TRUE(PdsDictionaryPutMatrix(&dict, u"M", &matrix));
    PdfMatrix m{};
    PdsDictionaryGetMatrix(&dict, u"M", &m);
    EXPECT_EQ(m.a, matrix.a);
    EXPECT_EQ(m.b, matrix.b);
    EXPECT_EQ(m.c, matrix.c);
    EXPECT_EQ(m.d, matrix.d);
    EXPECT_EQ(m.e, matrix.e);
    EXPECT_EQ(m.f, matrix.f);

    PdsDictionary* sub = PdsDictionaryPutDict(&dict, u"NewSub");
    // The returned container is already stored in the dictionary, so a lookup yields the same
    // handle and the caller can fill it without another put.
    EXPECT_EQ(PdsDictionaryGetDictionary(&dict, u"NewSub"), sub);
    PdsArray* arr = PdsDictionaryPutArray(&dict, u"NewArr");
    EXPECT_EQ(PdsDictionaryGetArray(&dict, u"NewArr"), arr);
    EXPECT_EQ(PdsObjectGetDoc(arr), file.doc());
}

TEST_F(PdsDictionaryTest, NonAsciiTextSurvivesTheRoundTrip)
{
    struct Case {
        const char16_t* text;
        // A std::string built with the s suffix, because the UTF-16 cases contain zero bytes at
        // which a plain C string would end.
        std::string stored; // the bytes in the file
    };
    using namespace std::string_literals;
    // Text is stored in PDFDocEncoding when all its characters fit, otherwise wholly as UTF-16BE
    // behind FE FF. So é alone is E9, but next to 中 it becomes 00 E9. The last case would fit, yet
    // its first two bytes would be FE FF, so it takes the long form.
    const Case cases[] = {
        {u"Größe é", "Gr\xF6\xDF" "e \xE9"s},     // PDFDocEncoding
        {u"€ ‰ ﬁ", "\xA0 \x8B \x93"s},            // PDFDocEncoding outside Latin-1
        {u"中文", "\xFE\xFF\x4E\x2D\x65\x87"s},    // UTF-16BE with its mark
        {u"é中", "\xFE\xFF\x00\xE9\x4E\x2D"s},
        {u"\u00FE\u00FFx", "\xFE\xFF\x00\xFE\x00\xFF\x00x"s}, // would read back as a mark
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(PdsDictionaryPutString(&dict, u"T", c.text));
        EXPECT_EQ(bytes(&dict, u"T"), c.stored);
        EXPECT_EQ(text(&dict, u"T"), c.text);
        auto* string = static_cast<PdsString*>(PdsDictionaryGet(&dict, u"T"));
        std::u16string out(static_cast<std::size_t>(PdsStringGetText(string, nullptr, 0)), u'\0');
        PdsStringGetText(string, out.data(), static_cast<int>(out.size()));
        EXPECT_EQ(out, c.text);

        PdsArray* arr = PdsDictionaryPutArray(&dict, u"TA");
        // The array is new and empty in each round, so index 0 adds its first element.
        ASSERT_TRUE(PdsArrayPutString(arr, 0, c.text));
        std::u16string element(static_cast<std::size_t>(PdsArrayGetText(arr, 0, nullptr, 0)), u'\0');
        PdsArrayGetText(arr, 0, element.data(), static_cast<int>(element.size()));
        EXPECT_EQ(element, c.text);
    }
    // Names are UTF-8.
    ASSERT_TRUE(PdsDictionaryPutName(&dict, u"N", u"Größe"));
    // The same word as a string value has F6 DF for ö and ß; as a name it has C3 B6 C3 9F. The
    // literal is split because the hex escape would otherwise take in the e.
    EXPECT_EQ(bytes(&dict, u"N"), "Gr\xC3\xB6\xC3\x9F" "e");
    EXPECT_EQ(text(&dict, u"N"), u"Größe");
    ASSERT_TRUE(PdsDictionaryPutNumber(&dict, u"Schlüssel", 1));
    EXPECT_EQ(PdsDictionaryGetInteger(&dict, u"Schlüssel", 0), 1);
}

TEST_F(PdsDictionaryTest, RemoveKey)
{
    EXPECT_TRUE(PdsDictionaryRemoveKey(&dict, u"Int"));
    EXPECT_FALSE(PdsDictionaryKnown(&dict, u"Int"));
    // The result tells whether a key was removed. A second removal returns false without an error.
    EXPECT_FALSE(PdsDictionaryRemoveKey(&dict, u"Int"));
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    // A key with a null value can be removed like the others, in line with Known, which reports it
    // as present.
    EXPECT_TRUE(PdsDictionaryRemoveKey(&dict, u"Null"));
    EXPECT_FALSE(PdsDictionaryKnown(&dict, u"Null"));
}

TEST_F(PdsDictionaryTest, NullArgumentsAreMalformed)
{
    PdfRect rect{};
    PdfMatrix matrix{};
    // The wrappers turn the different failure results, false, null and 0, into one bool.
    // GetInteger with a null key gives 0 and not its default 7, unlike a key that is merely
    // missing.
    const std::vector<std::function<bool()>> calls = {
        [&] { return PdsDictionaryKnown(&dict, nullptr); },
        [&] { return PdsDictionaryGet(&dict, nullptr) != nullptr; },
        [&] { return PdsDictionaryPut(&dict, u"K", nullptr); },
        [&] { return PdsDictionaryPut(&dict, nullptr, &file.new_dict()); },
        [&] { return PdsDictionaryPutBool(&dict, nullptr, true); },
        [&] { return PdsDictionaryPutName(&dict, u"K", nullptr); },
        [&] { return PdsDictionaryPutString(&dict, u"K", nullptr); },
        [&] { return PdsDictionaryPutNumber(&dict, nullptr, 1); },
        [&] { return PdsDictionaryGetRect(&dict, u"Rect", nullptr); },
        [&] { return PdsDictionaryPutRect(&dict, u"K", nullptr); },
        [&] { return PdsDictionaryPutRect(&dict, nullptr, &rect); },
        [&] { return PdsDictionaryGetMatrix(&dict, u"Mtx", nullptr); },
        [&] { return PdsDictionaryPutMatrix(&dict, u"K", nullptr); },
        [&] { return PdsDictionaryGetMatrix(&dict, nullptr, &matrix); },
        [&] { return PdsDictionaryPutDict(&dict, nullptr) != nullptr; },
        [&] { return PdsDictionaryGetString(&dict, nullptr, nullptr, 0) != 0; },
        [&] { return PdsDictionaryGetInteger(&dict, nullptr, 7) != 0; },
        [&] { return PdsDictionaryRemoveKey(&dict, nullptr); },
    };
    const int keys = PdsDictionaryGetNumKeys(&dict);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_FALSE(calls[i]()) << i;
        EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput) << i;
    }
    // The rejected puts must leave nothing behind, such as an entry K without a value.
    EXPECT_EQ(PdsDictionaryGetNumKeys(&dict), keys);
}

} // namespace

} // namespace pds_dictionary_test
