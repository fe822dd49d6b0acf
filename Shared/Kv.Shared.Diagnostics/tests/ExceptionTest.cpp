/*
 * Checks how the exception types keep their parts and turn them into text. The first test compares
 * the separate fields with the composed what() text; the second covers ToString, both on an
 * exception object and on an exception_ptr that may hold something else or nothing.
 */
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Kestrova::Shared::Diagnostics {
namespace exception_test {

namespace {

TEST(ExceptionTest, FieldsStaySeparateAndWhatShowsThemTogether)
{
    const ArgumentOutOfRangeException e("index", 7, "Must be greater than zero.");
    EXPECT_EQ(e.Message(), "Must be greater than zero.");
    EXPECT_EQ(e.ParamName(), "index");
    EXPECT_EQ(e.ActualValue().toInt(), 7);
    // The parameter name follows the message on the same line, while the actual value gets a line
    // of its own.
    EXPECT_STREQ(e.what(), "Must be greater than zero. (Parameter 'index')\nActual value was 7.");

    const ArgumentNullException null("action");
    // No default message is invented, so what() consists of the parameter part alone, without a
    // leading space.
    EXPECT_TRUE(null.Message().isNull());
    EXPECT_STREQ(null.what(), "(Parameter 'action')");

    const ObjectDisposedException disposed("Document", "Gone.");
    EXPECT_EQ(disposed.ObjectName(), "Document");
    EXPECT_STREQ(disposed.what(), "Gone.\nObject name: 'Document'.");
}

TEST(ExceptionTest, TextFormNamesTheKindAndFollowsInnerErrors)
{
    const auto inner = std::make_exception_ptr(std::runtime_error("disk full"));
    const InvalidOperationException e("Unable to save.", inner);
    // The inner error is appended after an arrow, with its own type name, even though it is a
    // standard exception.
    EXPECT_EQ(e.ToString(),
              "Kestrova::Shared::Diagnostics::InvalidOperationException: Unable to save. ---> "
              "std::runtime_error: disk full");
    EXPECT_EQ(Exception::ToString(std::make_exception_ptr(ArgumentException("Bad.", "x"))),
              "Kestrova::Shared::Diagnostics::ArgumentException: Bad. (Parameter 'x')");
    // A thrown int has no message to read, so a fixed text stands in; a null pointer gives empty
    // text.
    EXPECT_EQ(Exception::ToString(std::make_exception_ptr(42)), "Unknown error");
    EXPECT_TRUE(Exception::ToString(nullptr).isEmpty());
}

} // namespace

} // namespace exception_test
} // namespace Kestrova::Shared::Diagnostics
