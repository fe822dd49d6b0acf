/*
 * Exercises the PdsArray functions on an 11-element array in a small PDF built from strings, which
 * holds direct values, references and one reference that leads nowhere. Tests call the public
 * functions through array handles and compare the result, then the code from api_error_code().
 * That code reflects a recent call, so it has to be read before the next array call replaces it.
 * Tests that edit often insert a fresh inner array at index 0 and work there, which keeps the
 * expected counts simple.
 */
#include "PdsTestDocument.h"

#include "api/pdf_api_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace pds_array_test {

namespace {

// GoogleTest constructs a new fixture for each test, so insertions and removals in one test never
// reach another.
class PdsArrayTest : public testing::Test {
protected:
    // The strings become objects 1 to 4 in order: the catalog is 1, the array 2, the number 42 is
    // 3 and the stream 4. No object 99 exists, so element 7 is a dangling reference.
    PdsTestDocument file{make_registry_pdf({
        "<< /Type /Catalog /Arr 2 0 R >>",
        "[7 -2.5 (text) /Name true null 3 0 R 99 0 R << /K 1 >> [1 2] 4 0 R]",
        "42",
        "<< /Length 0 >>\nstream\n\nendstream",
    })};
    // Initialised from file, so it must stay declared after it.
    CPdsArray& arr = file.array(2);

    // Asks for the length with a null buffer first, then fills a string of exactly that size. The
    // length counts no terminator: "text" gives 4. An element without a string form gives 0 and so
    // an empty result.
    std::string bytes(PdsArray* array, int index)
    {
        std::string out(static_cast<std::size_t>(PdsArrayGetString(array, index, nullptr, 0)), '\0');
        PdsArrayGetString(array, index, out.data(), static_cast<int>(out.size()));
        return out;
    }
    // Same two calls as bytes(), but the length counts UTF-16 units rather than bytes.
    std::u16string text(PdsArray* array, int index)
    {
        std::u16string out(static_cast<std::size_t>(PdsArrayGetText(array, index, nullptr, 0)), u'\0');
        PdsArrayGetText(array, index, out.data(), static_cast<int>(out.size()));
        return out;
    }
};

TEST_F(PdsArrayTest, TypedGettersReadEveryKindAndFollowReferences)
{
    struct Case {
        int index;
        PdfObjectType kind; // of PdsArrayGet; kPdsUnknown: fails with 121
        // Numbers and booleans have a text form too, while null, containers and the dangling
        // reference give an empty string.
        const char* bytes;
        float number;
        // The fraction is cut towards zero, so -2.5 reads as -2. Elements that are not numbers
        // read as 0.
        int integer;
    };
    const Case cases[] = {
        {0, kPdsNumber, "7", 7.0f, 7},
        {1, kPdsNumber, "-2.5", -2.5f, -2},
        {2, kPdsString, "text", 0, 0},
        {3, kPdsName, "Name", 0, 0},
        {4, kPdsBoolean, "true", 0, 0},
        {5, kPdsNull, "", 0, 0},
        {6, kPdsNumber, "42", 42.0f, 42},
        {7, kPdsUnknown, "", 0, 0},
        {8, kPdsDictionary, "", 0, 0},
        {9, kPdsArray, "", 0, 0},
        {10, kPdsStream, "", 0, 0},
    };
    ASSERT_EQ(PdsArrayGetNumObjects(&arr), 11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        PdsObject* element = PdsArrayGet(&arr, c.index);
        if (c.kind == kPdsUnknown) {
            EXPECT_EQ(element, nullptr);
            // Only PdsArrayGet reports the dangling reference. The value getters below treat the
            // same element as empty or 0, and the code is back to none after bytes().
            EXPECT_EQ(api_error_code(), kPdfErrorObjectNotFound);
        } else {
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(PdsObjectGetObjectType(element), c.kind);
        }
        EXPECT_EQ(bytes(&arr, c.index), c.bytes);
        EXPECT_EQ(api_error_code(), kPdfErrorNone);
        EXPECT_FLOAT_EQ(PdsArrayGetNumber(&arr, c.index), c.number);
        EXPECT_EQ(PdsArrayGetInteger(&arr, c.index), c.integer);
    }
    EXPECT_EQ(text(&arr, 2), u"text");
    EXPECT_NE(PdsArrayGetDictionary(&arr, 8), nullptr);
    EXPECT_NE(PdsArrayGetArray(&arr, 9), nullptr);
    // A container of another type gives null rather than a converted handle.
    EXPECT_EQ(PdsArrayGetArray(&arr, 8), nullptr);
    PdsStream* stream = PdsArrayGetStream(&arr, 10);
    ASSERT_NE(stream, nullptr);
    // The dictionary of a stream element is the stream's dictionary.
    EXPECT_EQ(PdsArrayGetDictionary(&arr, 10), PdsStreamGetStreamDict(stream));
    EXPECT_EQ(PdsArrayGetStream(&arr, 8), nullptr);
    // The type mismatch just above is not an error: the getter returns null and the code stays at
    // none.
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
}

TEST_F(PdsArrayTest, AnIndirectElementIsTheObjectItselfWithOneStableHandle)
{
    PdsObject* number = PdsArrayGet(&arr, 6);
    EXPECT_EQ(PdsObjectGetId(number), 3);
    EXPECT_EQ(PdsObjectGetGenId(number), 0);
    // The element and a direct lookup of object 3 give the same handle, so the reference is
    // resolved to the object and not to a copy.
    EXPECT_EQ(number, file.object(3).handle());
    EXPECT_EQ(PdsArrayGet(&arr, 0), PdsArrayGet(&arr, 0));
    // A direct element has no object number of its own and reports 0, unlike element 6, which
    // reports 3.
    EXPECT_EQ(PdsObjectGetId(PdsArrayGet(&arr, 0)), 0);
    EXPECT_EQ(PdsArrayGetDictionary(&arr, 8), PdsArrayGetDictionary(&arr, 8));
}

TEST_F(PdsArrayTest, IndexRules)
{
    // With 11 elements the last valid index is 10, so count itself is the first index out of
    // range.
    const int count = PdsArrayGetNumObjects(&arr);
    EXPECT_EQ(PdsArrayGet(&arr, count), nullptr);
    EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_EQ(PdsArrayGet(&arr, -1), nullptr);
    EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
    // The value getters answer 0 for an index out of range, without an error.
    EXPECT_EQ(PdsArrayGetNumber(&arr, count), 0.0f);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    EXPECT_EQ(PdsArrayGetInteger(&arr, -1), 0);
    EXPECT_EQ(PdsArrayGetString(&arr, count, nullptr, 0), 0);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    // The two ends differ here: an index at the count gives null without an error, while -1 in the
    // loop below reports an index out of bounds.
    EXPECT_EQ(PdsArrayGetDictionary(&arr, count), nullptr);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    // Each lambda has its own type. The unary plus turns it into a plain function pointer, which
    // gives the list one element type to loop over. Comparing handles with nullptr makes those
    // lambdas return bool like the rest.
    for (auto* get : {+[](PdsArray* a) { return PdsArrayGetDictionary(a, -1) != nullptr; },
                      +[](PdsArray* a) { return PdsArrayGetArray(a, -1) != nullptr; },
                      +[](PdsArray* a) { return PdsArrayGetStream(a, -1) != nullptr; },
                      +[](PdsArray* a) { return PdsArrayPutNumber(a, -1, 1); },
                      +[](PdsArray* a) { return PdsArrayPutName(a, -1, u"N"); },
                      +[](PdsArray* a) { return PdsArrayPutString(a, -1, u"s"); },
                      +[](PdsArray* a) { return PdsArrayInsertDict(a, -1) != nullptr; },
                      +[](PdsArray* a) { return PdsArrayInsertArray(a, -1) != nullptr; },
                      +[](PdsArray* a) { return PdsArrayRemoveNth(a, -1); }}) {
        EXPECT_FALSE(get(&arr));
        EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
    }
    // Removal needs an existing element, so the count is rejected here although the put functions
    // accept it as an append.
    EXPECT_FALSE(PdsArrayRemoveNth(&arr, count));
    EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
    // An unchanged count shows that none of the rejected calls added or removed an element.
    EXPECT_EQ(PdsArrayGetNumObjects(&arr), count);
}

TEST_F(PdsArrayTest, PutPastTheEndFillsTheGapWithNulls)
{
    PdsArray* empty = PdsArrayInsertArray(&arr, 0);
    // Index 5 in an empty array creates five nulls at 0 to 4 and puts the number after them, hence
    // six elements.
    ASSERT_TRUE(PdsArrayPutNumber(empty, 5, 1.5f));
    ASSERT_EQ(PdsArrayGetNumObjects(empty), 6);
    for (int i = 0; i < 5; ++i) {
        // The gap stores the PDF_NULL object itself, yet PdsArrayGet still hands out a non-null
        // handle whose type is null. A null pointer would mean failure instead.
        EXPECT_EQ(as_array(pds_object_from_handle(empty))->raw_element(i), PDF_NULL);
        ASSERT_NE(PdsArrayGet(empty, i), nullptr);
        EXPECT_EQ(PdsObjectGetObjectType(PdsArrayGet(empty, i)), kPdsNull);
    }
    EXPECT_FLOAT_EQ(PdsArrayGetNumber(empty, 5), 1.5f);
}

TEST_F(PdsArrayTest, PutBelowTheCountReplacesAndAtTheCountAppends)
{
    PdsArray* a = PdsArrayInsertArray(&arr, 0);
    // The index equals the count in this call and the next, so both append. The third call finds
    // two elements and replaces the first.
    ASSERT_TRUE(PdsArrayPutName(a, 0, u"First"));
    ASSERT_TRUE(PdsArrayPutString(a, 1, u"second"));
    ASSERT_TRUE(PdsArrayPutNumber(a, 0, 3.0f));
    ASSERT_EQ(PdsArrayGetNumObjects(a), 2);
    EXPECT_EQ(bytes(a, 0), "3");
    EXPECT_EQ(bytes(a, 1), "second");
    // A replacement may change the type: the string at index 1 becomes a name.
    ASSERT_TRUE(PdsArrayPutName(a, 1, u"Name"));
    EXPECT_EQ(PdsObjectGetObjectType(PdsArrayGet(a, 1)), kPdsName);
    EXPECT_EQ(bytes(a, 1), "Name");

    PdsDictionary* dict = &file.new_dict();
    ASSERT_TRUE(PdsArrayPut(a, 2, dict));
    EXPECT_EQ(PdsArrayGetNumObjects(a), 3);
    // The same handle comes back, so the array holds the dictionary that was passed in.
    EXPECT_EQ(PdsArrayGetDictionary(a, 2), dict);
}

TEST_F(PdsArrayTest, InsertClampsPastTheEndToAnAppend)
{
    // Describes one insertion: the length beforehand, the index asked for and the index where the
    // value must land.
    struct Case {
        int existing;
        int index;
        int inserted_at;
    };
    for (const Case c : {Case{3, 10, 3}, Case{0, 10, 0}, Case{3, 1, 1}, Case{3, 3, 3}}) {
        // Packs both inputs into one number for failure messages: 3 elements and index 10 show as
        // 310.
        SCOPED_TRACE(c.existing * 100 + c.index);
        PdsArray* a = PdsArrayInsertArray(&arr, 0);
        for (int i = 0; i < c.existing; ++i)
            PdsArrayPutNumber(a, i, static_cast<float>(i));
        // 99 cannot be confused with the existing values, which are 0 to 2 at most.
        CPdsObject& value = file.new_number(99.0f);
        ASSERT_TRUE(PdsArrayInsert(a, c.index, value.handle()));
        EXPECT_EQ(PdsArrayGetNumObjects(a), c.existing + 1);
        EXPECT_EQ(PdsArrayGet(a, c.inserted_at), value.handle());
        EXPECT_EQ(PdsArrayGetInteger(a, c.inserted_at), 99);
    }
}

TEST_F(PdsArrayTest, NewContainersBelongToTheArray)
{
    // Index 100 is far past the 11 elements, so the dictionary is appended at index 11.
    PdsDictionary* dict = PdsArrayInsertDict(&arr, 100);
    ASSERT_NE(dict, nullptr);
    const int last = PdsArrayGetNumObjects(&arr) - 1;
    EXPECT_EQ(PdsArrayGetDictionary(&arr, last), dict);
    EXPECT_EQ(PdsDictionaryGetNumKeys(dict), 0);
    EXPECT_EQ(PdsObjectGetDoc(dict), file.doc());
    // Inserting in front moves the dictionary up by one, so its position has to be checked before
    // this line.
    PdsArray* inner = PdsArrayInsertArray(&arr, 0);
    EXPECT_EQ(PdsArrayGetArray(&arr, 0), inner);
    EXPECT_EQ(PdsArrayGetNumObjects(inner), 0);
}

TEST_F(PdsArrayTest, RemoveNthShiftsTheRest)
{
    const int count = PdsArrayGetNumObjects(&arr);
    ASSERT_TRUE(PdsArrayRemoveNth(&arr, 0));
    EXPECT_EQ(PdsArrayGetNumObjects(&arr), count - 1);
    // The old element 1 is now at index 0.
    EXPECT_FLOAT_EQ(PdsArrayGetNumber(&arr, 0), -2.5f);
}

TEST_F(PdsArrayTest, MissingArgumentsAreMalformed)
{
    // Index 0 is valid in these calls, which leaves the null argument as the only cause of
    // failure.
    EXPECT_FALSE(PdsArrayPut(&arr, 0, nullptr));
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdsArrayInsert(&arr, 0, nullptr));
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdsArrayPutName(&arr, 0, nullptr));
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdsArrayPutString(&arr, 0, nullptr));
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    // Element 0 is still 7, so the failed calls neither replaced it nor pushed it along.
    EXPECT_FLOAT_EQ(PdsArrayGetNumber(&arr, 0), 7.0f);
}

} // namespace

} // namespace pds_array_test
