/*
 * Checks that failures surface as kit::Error, whether they start in MuPDF or in the kit's own
 * checks, and which details the exception carries. Tests that read those details call inside a try
 * block with FAIL() after the call, so a normal return also fails the test; where the type is
 * enough, EXPECT_THROW is used.
 */
#include "kit_document.h"
#include "kit_error.h"

#include <gtest/gtest.h>

#include <string>

namespace kit_error_test {

namespace {

TEST(KitErrorTest, AMuPdfFailureCarriesWhereAndWhat)
{
    try {
        kit::Document::open("/nonexistent/kit/file.pdf");
        FAIL() << "no error";
    } catch (const kit::Error& error) {
        EXPECT_EQ(error.code(), FZ_ERROR_GENERIC);
        EXPECT_EQ(error.file(), "pdfsdk/kit/kit_document.cpp");
        EXPECT_EQ(error.function(), "open");
        EXPECT_GT(error.line(), 0);
        // Compared as literal text, so renaming an argument of the failing call breaks this line.
        EXPECT_EQ(error.expression(), "pdf_open_document(ctx, name)");
        EXPECT_NE(error.message().find("cannot open"), std::string::npos) << error.message();
        EXPECT_NE(std::string(error.what()).find(error.message()), std::string::npos);
    }
}

TEST(KitErrorTest, TheKitsOwnFailuresHaveTheirCodes)
{
    kit::Document doc = kit::Document::create();
    try {
        doc.page(0);
        FAIL() << "no error";
    } catch (const kit::Error& error) {
        EXPECT_EQ(error.code(), kit::Error::kArgument);
        EXPECT_EQ(error.function(), "page");
    }
    doc.close();
    try {
        // After close() the handle still answers, with kState instead of kArgument.
        doc.page_count();
        FAIL() << "no error";
    } catch (const kit::Error& error) {
        EXPECT_EQ(error.code(), kit::Error::kState);
    }
}

TEST(KitErrorTest, GarbageIsRefusedNotCrashedOn)
{
    const std::string junk = "this is not a PDF at all, only text";
    EXPECT_THROW(kit::Document::open_bytes(std::vector<unsigned char>(junk.begin(), junk.end())), kit::Error);
    EXPECT_THROW(kit::Document::open_bytes({}), kit::Error);
}

} // namespace

} // namespace kit_error_test
