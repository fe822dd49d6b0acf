// A null element of an array is an object of kind null; only an index
// outside the array is not found.
#include "PdsTestDocument.h"

#include "api/pdf_api_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace null_array_element_test {

namespace {

class NullArrayElementTest : public testing::Test {
protected:
    PdsTestDocument file{make_registry_pdf({
        "<< /Type /Catalog /Read 2 0 R >>",
        "[1 null (s) null]",
    })};
};

// Each row: the array, the index and what Get answers.
struct Row {
    const char* name;
    int index;
    PdfObjectType kind; // kPdsUnknown: no object
    int error;
};

TEST_F(NullArrayElementTest, NullElementsReadFromAFileAndPaddedByAPutAreNullObjects)
{
    CPdsArray& read = file.array(2);
    // Three elements, then 1.5 put at 5: nulls fill 3 and 4.
    CPdsArray& padded = file.new_array();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PdsArrayPutNumber(&padded, i, static_cast<float>(i)));
    ASSERT_TRUE(PdsArrayPutNumber(&padded, 5, 1.5f));
    ASSERT_EQ(PdsArrayGetNumObjects(&padded), 6);

    struct Case {
        CPdsArray* array;
        Row row;
    };
    const Case cases[] = {
        {&read, {"written null", 1, kPdsNull, kPdfErrorNone}},
        {&read, {"last written null", 3, kPdsNull, kPdfErrorNone}},
        {&read, {"string beside nulls", 2, kPdsString, kPdfErrorNone}},
        {&read, {"past the end", 4, kPdsUnknown, kPdfErrorIndexOutOfBounds}},
        {&read, {"negative", -1, kPdsUnknown, kPdfErrorIndexOutOfBounds}},
        {&padded, {"first padding null", 3, kPdsNull, kPdfErrorNone}},
        {&padded, {"second padding null", 4, kPdsNull, kPdfErrorNone}},
        {&padded, {"the put number", 5, kPdsNumber, kPdfErrorNone}},
        {&padded, {"past the padded end", 6, kPdsUnknown, kPdfErrorIndexOutOfBounds}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.name);
        PdsObject* element = PdsArrayGet(c.array, c.row.index);
        EXPECT_EQ(api_error_code(), c.row.error);
        if (c.row.kind == kPdsUnknown) {
            EXPECT_EQ(element, nullptr);
            continue;
        }
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(PdsObjectGetObjectType(element), c.row.kind);
        // The same element gives the same handle each time.
        EXPECT_EQ(PdsArrayGet(c.array, c.row.index), element);
        if (c.row.kind == kPdsNull) {
            // A null is no container: the typed getters have nothing.
            EXPECT_EQ(PdsArrayGetDictionary(c.array, c.row.index), nullptr);
            EXPECT_EQ(PdsArrayGetArray(c.array, c.row.index), nullptr);
            EXPECT_EQ(PdsArrayGetNumber(c.array, c.row.index), 0.0f);
            EXPECT_EQ(api_error_code(), kPdfErrorNone);
        }
    }
}

TEST_F(NullArrayElementTest, GetStringCountsTheBytesOfStringsNamesAndNumbersAndNothingOfANull)
{
    CPdsArray& read = file.array(2);
    char buffer[8] = {};
    struct Case {
        const char* name;
        int index;
        int full; // the count with no buffer
        int with_two; // the count with a buffer of two
    };
    const Case cases[] = {
        {"number", 0, 1, 1},
        {"null", 1, 0, 0},
        {"string", 2, 1, 1},
        {"past the end", 4, 0, 0},
        {"negative", -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PdsArrayGetString(&read, c.index, nullptr, 0), c.full);
        EXPECT_EQ(PdsArrayGetString(&read, c.index, buffer, 2), c.with_two);
        EXPECT_EQ(api_error_code(), kPdfErrorNone);
    }
    ASSERT_TRUE(PdsArrayPutName(&read, 1, u"LongName"));
    EXPECT_EQ(PdsArrayGetString(&read, 1, nullptr, 0), 8);
    // The smaller of the element's length and the buffer's.
    EXPECT_EQ(PdsArrayGetString(&read, 1, buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "Lon");
}

TEST_F(NullArrayElementTest, ANullElementReplacedByAPutIsTheNewObject)
{
    CPdsArray& read = file.array(2);
    PdsObject* null_element = PdsArrayGet(&read, 1);
    ASSERT_NE(null_element, nullptr);
    ASSERT_TRUE(PdsArrayPutNumber(&read, 1, 4.0f));
    PdsObject* number = PdsArrayGet(&read, 1);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(PdsObjectGetObjectType(number), kPdsNumber);
    // The other null is still one.
    EXPECT_EQ(PdsObjectGetObjectType(PdsArrayGet(&read, 3)), kPdsNull);
}

} // namespace

} // namespace null_array_element_test
