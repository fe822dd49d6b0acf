/*
 * Checks how PdfException forms its message from code, function and line, that making one records
 * it as the API's last error, and that a copy keeps every field.
 */
#include "api/pdf_api_frame.h"
#include "api/pdf_exception.h"

#include <gtest/gtest.h>

#include <string>

namespace pdf_exception_test {

namespace {

struct MessageCase {
    int code;
    const char* function;
    int line;
    const char* message;
};

class PdfExceptionMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(PdfExceptionMessageTest, FormsCodeFunctionAndLine)
{
    const MessageCase& c = GetParam();
    const PdfException e("pdfsdk/src/x.cpp", c.function, c.line, c.code);
    // The file name is given but appears in no expected message; each one ends in a newline.
    EXPECT_STREQ(e.what(), c.message);
    EXPECT_EQ(e.get_error_code(), c.code);
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfExceptionMessageTest,
    testing::Values(
        MessageCase{600, "CPdfFormField::get_widget_export_value", 143,
                    "Error: 600, CPdfFormField::get_widget_export_value, 143\n"},
        MessageCase{-5, "find_node", 12, "Error: -5, find_node, 12\n"},
        MessageCase{241, "CPdfFont::f", 1, "Error: 241, CPdfFont::f, 1\n"}));

TEST(PdfExceptionTest, RecordsTheLastErrorWhenMade)
{
    // Sets a known state first, so an error left by another test can't satisfy the checks. Making
    // the exception is enough, with no throw, and its code 3 comes out as kPdfErrorMalformedInput.
    set_api_error(0, "No error");
    const PdfException e("file.cpp", "find_node", 59, 3);
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(api_error_message(), e.what());
}

TEST(PdfExceptionTest, ACopyCarriesEveryField)
{
    const PdfException e("pdfsdk/src/a.cpp", "CPdfDoc::AcquirePage", 7, 9);
    const PdfException copy = e; // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy.file(), "pdfsdk/src/a.cpp");
    EXPECT_EQ(copy.function(), "CPdfDoc::AcquirePage");
    EXPECT_EQ(copy.line(), 7);
    EXPECT_EQ(copy.get_error_code(), 9);
    EXPECT_STREQ(copy.what(), e.what());
}

} // namespace

} // namespace pdf_exception_test
