/*
 * Checks that the messages of nested exceptions are joined with arrows from the outermost inwards,
 * and that an exception with nothing inside gives its message alone.
 */
#include "Kv.App/Extensions/ExceptionExtensions.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Kestrova {
namespace exception_extensions_test {

namespace {

using Shared::Diagnostics::Exception;
using Shared::Diagnostics::InvalidOperationException;

TEST(ExceptionExtensionsTest, NestedMessagesAreJoinedFromTheOutermost)
{
    const auto innermost = std::make_exception_ptr(std::runtime_error("disk full"));
    // The chain is built from the inside out because each exception takes its inner one
    // ready-made. It ends in a plain std::runtime_error, so the walk must cope with foreign types
    // too.
    const auto middle = std::make_exception_ptr(InvalidOperationException("Unable to save", innermost));
    const auto outer = std::make_exception_ptr(Exception("Failed to bootstrap app!", middle));
    EXPECT_EQ(ExceptionExtensions::RecursivelyConcatenateExceptionMessages(outer),
              "Failed to bootstrap app! -> Unable to save -> disk full");
    EXPECT_EQ(ExceptionExtensions::RecursivelyConcatenateExceptionMessages(innermost), "disk full");
}

} // namespace

} // namespace exception_extensions_test
} // namespace Kestrova
